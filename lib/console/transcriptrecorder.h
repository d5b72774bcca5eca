// TranscriptRecorder: while it lives, everything the program writes to std::cout and
// std::cerr, and every line it reads from std::cin, is also kept, in the order it
// happened, in one transcript: the text a console window would show. Output still
// reaches the original streams unchanged. Used to compare a run in the terminal
// with an expected-output file.
//
//     TranscriptRecorder recorder;
//     runProgram();
//     std::string shown = recorder.text();
#pragma once

#include <memory>
#include <mutex>
#include <streambuf>
#include <string>

class TranscriptRecorder {
  public:
    TranscriptRecorder();
    ~TranscriptRecorder();  // gives the three streams their own buffers back
    TranscriptRecorder(const TranscriptRecorder&) = delete;
    TranscriptRecorder& operator=(const TranscriptRecorder&) = delete;

    std::string text() const;

    // The shared, locked record; the stream buffers append to it.
    class Log {
      public:
        void append(const char* text, std::size_t length);
        std::string text() const;

      private:
        mutable std::mutex lock_;
        std::string text_;
    };

  private:
    Log log_;
    std::unique_ptr<std::streambuf> out_;
    std::unique_ptr<std::streambuf> err_;
    std::unique_ptr<std::streambuf> in_;
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
    std::streambuf* savedIn_;
};
