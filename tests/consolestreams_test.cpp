// The console stream buffers against a fake console target, and the plain-console
// buffers (output limit, echoed input), the latter in child processes where they
// replace the process's own standard streams.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/consolestreambufqt.h"
#include "console/consoletarget.h"
#include "console/echoingstreambuf.h"
#include "console/limitedstreambuf.h"
#include "console/plainconsole.h"
#include "console/platform.h"
#include "errorcapture.h"
#include "testsupport.h"

namespace {

using corvanecpplib::ConsoleTarget;
using corvanecpplib::qtgui::ConsoleStreambufQt;

// Records every call in order: "out:<text>", "err:<text>", "out:\n" for a line
// break, "read". Lines to read are queued in advance.
class FakeConsole : public ConsoleTarget {
  public:
    // Both streams go into one list, which keeps their order relative to each other and to the
    // reads. Text is stored exactly as it was passed, so a line break the buffer failed to split
    // off would stay visible inside an entry.
    void print(const std::string& text, bool isStderr) override {
        calls.push_back(std::string(isStderr ? "err:" : "out:") + text);
    }
    void println(bool isStderr) override { print("\n", isStderr); }
    std::string readLine() override {
        // Noted before the queue is looked at, so a read that finds no more input is counted too.
        calls.push_back("read");
        if (buffer != nullptr) {
            // Taken while the buffer is inside its call to readLine, the one moment when it should
            // say it is blocked.
            blockedDuringRead.push_back(buffer->isBlocked());
        }
        // An empty string by itself is also what an empty line looks like. The flag is what tells
        // the two apart, so the caller has to ask isEndOfInput after the read.
        if (lines.empty()) {
            endOfInput = true;
            return "";
        }
        std::string line = lines.front();
        lines.pop_front();
        return line;
    }
    bool isEndOfInput() const override { return endOfInput; }

    std::vector<std::string> calls;
    // Queued without line breaks. The buffer has to supply them, or getline would run one line
    // into the next.
    std::deque<std::string> lines;
    bool endOfInput = false;
    // Not owned. It is set after construction because the buffer needs the console first, and it
    // stays null in tests that do not look at blocking.
    ConsoleStreambufQt* buffer = nullptr;  // when set, readLine notes isBlocked()
    std::vector<bool> blockedDuringRead;
};

using Calls = std::vector<std::string>;

TEST(ConsoleStreambufQt, OutputWaitsForAFlushAndIsCutAtLineEnds) {
    FakeConsole console;
    ConsoleStreambufQt buffer(console, false);
    std::ostream out(&buffer);
    out << "abc";
    EXPECT_EQ(Calls{}, console.calls);
    out << std::flush;
    EXPECT_EQ(Calls{"out:abc"}, console.calls);

    console.calls.clear();
    out << "x\ny" << std::flush;
    // The extra parentheses keep the commas between the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((Calls{"out:x", "out:\n", "out:y"}), console.calls);

    console.calls.clear();
    out << "\n\nz" << std::endl;
    // An empty line still gives a print of empty text before its break. The break written by endl
    // ends the z line, and nothing is left after it, so no further empty print follows.
    EXPECT_EQ((Calls{"out:", "out:\n", "out:", "out:\n", "out:z", "out:\n"}), console.calls);
}

TEST(ConsoleStreambufQt, ErrorBufferSpeaksForStandardError) {
    FakeConsole console;
    ConsoleStreambufQt buffer(console, true);
    std::ostream err(&buffer);
    err << "bad\nworse" << std::flush;
    EXPECT_EQ((Calls{"err:bad", "err:\n", "err:worse"}), console.calls);
}

TEST(ConsoleStreambufQt, AFullBufferPassesOnItsFirst4096Characters) {
    FakeConsole console;
    ConsoleStreambufQt buffer(console, false);
    std::ostream out(&buffer);
    out << std::string(5000, 'z');
    // No flush was asked for: the full buffer alone sends 4096 of the 5000 characters. No line
    // break is added at the cut, and the remaining 904 wait for the flush.
    EXPECT_EQ(Calls{"out:" + std::string(4096, 'z')}, console.calls);
    out << std::flush;
    EXPECT_EQ((Calls{"out:" + std::string(4096, 'z'), "out:" + std::string(904, 'z')}),
              console.calls);
}

TEST(ConsoleStreambufQt, AReadFlushesTheTiedOutputFirstAndServesWholeLines) {
    FakeConsole console;
    ConsoleStreambufQt buffer(console, false);
    console.buffer = &buffer;
    console.lines = {"12 apples", "second line"};
    std::ostream out(&buffer);
    std::istream in(&buffer);
    // A tied stream is flushed before the input stream reads. This is what puts the question in
    // front of the first read although nothing flushes it explicitly.
    in.tie(&out);
    out << "How many? ";
    int count = 0;
    std::string rest;
    in >> count;
    // The number ended at the blank, so the rest of that line is still buffered and is served
    // without asking the console again.
    std::getline(in, rest);
    EXPECT_EQ(12, count);
    EXPECT_EQ(" apples", rest);
    std::string second;
    std::getline(in, second);
    EXPECT_EQ("second line", second);
    // Three extractions needed two reads, one for each line typed.
    EXPECT_EQ((Calls{"out:How many? ", "read", "read"}), console.calls);
    EXPECT_EQ((std::vector<bool>{true, true}), console.blockedDuringRead);
    EXPECT_FALSE(buffer.isBlocked());
}

TEST(ConsoleStreambufQt, EndOfInputReachesTheReaderAsEndOfFile) {
    FakeConsole console;
    ConsoleStreambufQt buffer(console, false);
    console.lines = {"last"};
    std::istream in(&buffer);
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ("last", line);
    // The queue is empty now. If the buffer took the empty string from readLine at face value,
    // this would succeed with an empty line and a loop over the input would not end.
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.eof());
}

TEST(ConsoleStreambufQt, LinesUpTo4094CharactersAreReadWholeLongerOnesRaise) {
    const std::string tooLong = "ConsoleStreambuf::underflow: String too long";
    struct Case {
        std::size_t length;
        bool fits;
    };
    // The lengths lie on both sides of the limit: 4094 is the longest that fits and 4095 the
    // shortest that is refused. Zero covers an empty line, which must not look like the end of
    // input.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{4093, true}, Case{4094, true},
                          Case{4095, false}, Case{20000, false}}) {
        SCOPED_TRACE(c.length);
        FakeConsole console;
        ConsoleStreambufQt buffer(console, false);
        const std::string typed(c.length, 'q');
        console.lines = {typed, "after"};
        std::istream in(&buffer);
        // With badbit in the mask the buffer's own exception reaches the reader.
        in.exceptions(std::ios::badbit);
        std::string line;
        const std::string message = errorMessageOf([&] { std::getline(in, line); });
        if (c.fits) {
            EXPECT_EQ("<no error>", message);
            EXPECT_EQ(typed, line);
            // Shows that the long line was consumed completely, with its break, and left nothing
            // in front of the next one.
            std::getline(in, line);
            EXPECT_EQ("after", line);
        } else {
            EXPECT_EQ(tooLong, message);
            // The flag has to be reset on the way out through the exception as well, or the buffer
            // would go on claiming to wait for input.
            EXPECT_FALSE(buffer.isBlocked());
        }
    }
}

TEST(LimitedStreambuf, PassesCharactersOnUpToTheLimitAndCountsThem) {
    std::ostringstream target;
    plainconsole::LimitedStreambuf limited(target.rdbuf(), 10);
    std::ostream out(&limited);
    // The three pieces make 4 + 4 + 2 = 10 characters, exactly the limit, which is still allowed.
    // A number counts by its printed digits.
    out << "0123" << 4567 << "89" << std::flush;
    EXPECT_EQ("0123456789", target.str());
    EXPECT_EQ(10, limited.getCount());
}

TEST(PlatformOutputLimit, RejectsALimitThatIsNotPositive) {
    // Zero is refused as well, so it cannot serve as a way to switch the limit off.
    for (int limit : {0, -1, -1000}) {
        EXPECT_EQ("Platform::setConsoleOutputLimit: limit must be a positive integer",
                  errorMessageOf([limit] { Platform::setConsoleOutputLimit(limit); }))
            << limit;
    }
}

TEST(PlatformOutputLimit, TheCharacterBeyondTheLimitRaisesSignal10Unprinted) {
    struct Case {
        const char* name;
        bool toStderr;
    };
    for (const Case& c : {Case{"cout", false}, Case{"cerr", true}}) {
        SCOPED_TRACE(c.name);
        const bool toStderr = c.toStderr;
        // The limit replaces the standard streams and ends the process by a signal, so it is tried
        // in a child.
        const testsupport::ChildResult result = testsupport::runInChild([toStderr] {
            Platform::setConsoleOutputLimit(10);
            std::ostream& stream = toStderr ? std::cerr : std::cout;
            stream << "01234" << std::flush;
            // Brings the count to exactly 10 and is not flushed. The A that follows is the
            // eleventh character and raises the signal.
            stream << "56789";
            stream << "ABC" << std::endl;
        });
        EXPECT_FALSE(result.exited);
        // For a process ended by a signal the status holds the number of that signal.
        EXPECT_EQ(10, result.status);
        EXPECT_EQ("0123456789", toStderr ? result.err : result.out);
        EXPECT_EQ("", toStderr ? result.out : result.err);
    }
}

TEST(PlatformOutputLimit, EachStreamIsCountedOnItsOwn) {
    const testsupport::ChildResult result = testsupport::runInChild([] {
        // Each text is six characters long and just fits. A shared count would reach 12 and end
        // the child.
        Platform::setConsoleOutputLimit(6);
        std::cout << "out:ok" << std::flush;
        std::cerr << "err:ok" << std::flush;
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ("out:ok", result.out);
    EXPECT_EQ("err:ok", result.err);
}

TEST(EchoingStreambuf, EchoesEachLineItServesWithItsLineBreak) {
    std::istringstream source("42\n  spaced words \nno newline at end");
    std::ostringstream echo;
    plainconsole::EchoingStreambuf buffer(source.rdbuf(), echo);
    std::istream in(&buffer);
    int n = 0;
    in >> n;
    EXPECT_EQ(42, n);
    // The line is echoed when it is fetched from the source, so its break is there although the
    // reader has taken no more than the digits.
    EXPECT_EQ("42\n", echo.str());
    std::string line;
    std::getline(in, line);  // the rest of "42"'s line
    std::getline(in, line);
    EXPECT_EQ("  spaced words ", line);
    std::getline(in, line);
    EXPECT_EQ("no newline at end", line);
    // The last line had no break in the source and still gets one in the echo.
    EXPECT_EQ("42\n  spaced words \nno newline at end\n", echo.str());
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_EQ("42\n  spaced words \nno newline at end\n", echo.str());
}

TEST(EchoingStreambuf, RefusesALineLongerThan4094Characters) {
    std::istringstream source(std::string(4094, 'a') + "\n" + std::string(4095, 'b') + "\n");
    std::ostringstream echo;
    plainconsole::EchoingStreambuf buffer(source.rdbuf(), echo);
    std::istream in(&buffer);
    in.exceptions(std::ios::badbit);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(std::string(4094, 'a'), line);
    EXPECT_EQ("EchoingStreambuf::underflow: String too long",
              errorMessageOf([&] { std::getline(in, line); }));
    // The refused line leaves no trace in the echo, not even its beginning.
    EXPECT_EQ(std::string(4094, 'a') + "\n", echo.str());
}

TEST(EchoingStreambuf, OutputIsOnlyCountedAndRaisesPastItsLimit) {
    std::istringstream source;
    std::ostringstream echo;
    plainconsole::EchoingStreambuf buffer(source.rdbuf(), echo, 8);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    out << "abc\ndef" << std::flush;  // line ends are not counted
    // Three letters on each line give 6, below the limit of 8. The xyz that follows would make 9
    // and raises the error.
    EXPECT_EQ(6, buffer.getOutputCount());
    EXPECT_EQ("excessive output printed", errorMessageOf([&] { out << "xyz" << std::flush; }));
    EXPECT_EQ("", echo.str());
}

TEST(PlainConsoleEcho, EchoesRedirectedInputUntilSwitchedOff) {
    const testsupport::ChildResult result = testsupport::runInChild(
        [] {
            plainconsole::setEchoInput(true);
            plainconsole::setEchoInput(true);  // a second "on" must not echo twice
            std::string line;
            std::getline(std::cin, line);
            std::cout << "[" << line << "]" << std::endl;
            plainconsole::setEchoInput(false);
            // Switching off must not lose input that is still waiting: this line was piped in
            // together with the first.
            std::getline(std::cin, line);
            std::cout << "[" << line << "]" << std::endl;
        },
        "42\nquiet\n");
    EXPECT_TRUE(result.exited);
    // The bare 42 is the echo and the bracketed one the program's own output. A second layer of
    // echoing would have shown 42 twice.
    EXPECT_EQ("42\n[42]\n[quiet]\n", result.out);
}

}  // namespace
