/*
 * Checks that a recorder placed on the standard streams keeps one transcript of output, errors and
 * the input read, while text still reaches the streams underneath. StandardStreams first swaps in
 * string buffers and the recorder is then built on top of them, so the recorder must go before
 * StandardStreams does. Each test compares the transcript with what was read and printed.
 */
#include "console/transcriptrecorder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// Points the three standard streams at string streams for the test's duration.
class StandardStreams {
  public:
    // The string streams are declared before the saved pointers, so their buffers exist when these
    // initialisers swap them in.
    explicit StandardStreams(const std::string& input)
        : in_(input),
          oldIn_(std::cin.rdbuf(in_.rdbuf())),
          oldOut_(std::cout.rdbuf(out_.rdbuf())),
          oldErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~StandardStreams() {
        std::cin.rdbuf(oldIn_);
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }
    std::streambuf* inBuffer() { return in_.rdbuf(); }
    std::streambuf* outBuffer() { return out_.rdbuf(); }

  private:
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldIn_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

}  // namespace

TEST(TranscriptRecorder, KeepsOutputErrorsAndInputInTheOrderTheyHappened) {
    StandardStreams streams("first answer\nsecond\nunread\n");
    std::string transcript;
    {
        TranscriptRecorder recorder;
        std::string line;
        std::cout << "Name? " << std::flush;
        std::getline(std::cin, line);
        EXPECT_EQ(line, "first answer");
        std::cerr << "Warning: " << 42 << std::endl;
        std::cout << "Again? ";
        std::getline(std::cin, line);
        EXPECT_EQ(line, "second");
        std::cout << "done\n";
        transcript = recorder.text();
    }
    // Answers appear here although nothing printed them; the unread third line does not.
    EXPECT_EQ(transcript, "Name? first answer\nWarning: 42\nAgain? second\ndone\n");
    // The output still reached the original streams, and nothing more was read.
    EXPECT_EQ(streams.out(), "Name? Again? done\n");
    EXPECT_EQ(streams.err(), "Warning: 42\n");
    // The recorder went with its block, so the streams must be back on their earlier buffers.
    EXPECT_EQ(std::cin.rdbuf(), streams.inBuffer());
    EXPECT_EQ(std::cout.rdbuf(), streams.outBuffer());
    std::string rest;
    std::getline(std::cin, rest);
    EXPECT_EQ(rest, "unread");
}

TEST(TranscriptRecorder, RecordsALastLineWithoutNewlineAndEndOfInput) {
    StandardStreams streams("7");
    TranscriptRecorder recorder;
    std::string line;
    EXPECT_TRUE(static_cast<bool>(std::getline(std::cin, line)));
    EXPECT_EQ(line, "7");
    EXPECT_FALSE(static_cast<bool>(std::getline(std::cin, line)));
    // cin is shared by the whole process, and its end and fail flags would outlast this test.
    std::cin.clear();
    EXPECT_EQ(recorder.text(), "7");
}
