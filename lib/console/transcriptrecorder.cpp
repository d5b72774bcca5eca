#include "console/transcriptrecorder.h"

#include <iostream>

namespace {

// Passes every character straight on to the original buffer and records it. It
// keeps no buffer of its own, so the transcript has output and input in the order
// the program produced and consumed them.
class RecordingOutputBuffer : public std::streambuf {
  public:
    RecordingOutputBuffer(std::streambuf* target, TranscriptRecorder::Log& log)
        : target_(target), log_(log) {}

  protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::not_eof(ch);
        }
        const char c = traits_type::to_char_type(ch);
        log_.append(&c, 1);
        return target_->sputc(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        log_.append(s, static_cast<std::size_t>(n));
        return target_->sputn(s, n);
    }

    int sync() override { return target_->pubsync(); }

  private:
    std::streambuf* target_;
    TranscriptRecorder::Log& log_;
};

// Takes input from the original buffer a line at a time and records each line as
// the program receives it, like a console echoing what the user typed.
class RecordingInputBuffer : public std::streambuf {
  public:
    RecordingInputBuffer(std::streambuf* source, TranscriptRecorder::Log& log)
        : source_(source), log_(log) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        line_.clear();
        for (int_type ch = source_->sbumpc(); !traits_type::eq_int_type(ch, traits_type::eof());
             ch = source_->sbumpc()) {
            line_ += traits_type::to_char_type(ch);
            if (line_.back() == '\n') {
                break;
            }
        }
        if (line_.empty()) {
            return traits_type::eof();
        }
        log_.append(line_.data(), line_.size());
        setg(&line_[0], &line_[0], &line_[0] + line_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::streambuf* source_;
    TranscriptRecorder::Log& log_;
    std::string line_;
};

}  // namespace

void TranscriptRecorder::Log::append(const char* text, std::size_t length) {
    std::lock_guard<std::mutex> guard(lock_);
    text_.append(text, length);
}

std::string TranscriptRecorder::Log::text() const {
    std::lock_guard<std::mutex> guard(lock_);
    return text_;
}

TranscriptRecorder::TranscriptRecorder()
    : out_(std::make_unique<RecordingOutputBuffer>(std::cout.rdbuf(), log_)),
      err_(std::make_unique<RecordingOutputBuffer>(std::cerr.rdbuf(), log_)),
      in_(std::make_unique<RecordingInputBuffer>(std::cin.rdbuf(), log_)),
      savedOut_(std::cout.rdbuf(out_.get())),
      savedErr_(std::cerr.rdbuf(err_.get())),
      savedIn_(std::cin.rdbuf(in_.get())) {}

TranscriptRecorder::~TranscriptRecorder() {
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(savedOut_);
    std::cerr.rdbuf(savedErr_);
    std::cin.rdbuf(savedIn_);
}

std::string TranscriptRecorder::text() const {
    return log_.text();
}
