#include "system/failurenote.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "system/failurereport.h"

namespace corvanecpplib {

namespace {

// The note's first line; an exception's text follows on the second.
const char* const kStackOverflow = "stack overflow";
const char* const kSignal = "signal ";
const char* const kException = "exception";

// The note file, unbuffered so that each write reaches the file at once. Opened
// once by the process that wants a note and never closed: the note is written as
// the process ends.
std::FILE* noteFile = nullptr;
bool noted = false;

// The decimal digits of a signal number, without the heap.
void writeNumber(int value) {
    char digits[16];
    int count = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && count < 15);
    if (value < 0) {
        std::fputc('-', noteFile);
    }
    while (count > 0) {
        std::fputc(digits[--count], noteFile);
    }
}

}  // namespace

bool setFailureNoteFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (noteFile != nullptr) {
        std::fclose(noteFile);
    }
    noteFile = file;
    noted = false;
    return true;
}

bool failureNoteWanted() {
    return noteFile != nullptr && !noted;
}

void noteFatalSignal(int signum) {
    if (noteFile == nullptr || noted) {
        return;
    }
    noted = true;
    if (signum == kStackOverflowSignal) {
        std::fputs(kStackOverflow, noteFile);
    } else {
        std::fputs(kSignal, noteFile);
        writeNumber(signum);
    }
    std::fputc('\n', noteFile);
}

void noteUncaughtException(const std::string& message) {
    if (noteFile == nullptr || noted) {
        return;
    }
    noted = true;
    std::string oneLine = message;
    for (char& c : oneLine) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::fputs(kException, noteFile);
    std::fputc('\n', noteFile);
    std::fputs(oneLine.c_str(), noteFile);
    std::fputc('\n', noteFile);
}

FailureNote readFailureNote(const std::string& path) {
    FailureNote note;
    std::ifstream in(path);
    std::string first;
    if (!std::getline(in, first)) {
        return note;
    }
    const std::string signal = kSignal;
    if (first == kStackOverflow) {
        note.kind = FailureNote::Kind::StackOverflow;
    } else if (first.compare(0, signal.size(), signal) == 0) {
        note.kind = FailureNote::Kind::Signal;
        note.signal = std::atoi(first.c_str() + signal.size());
    } else if (first == kException) {
        note.kind = FailureNote::Kind::Exception;
        std::getline(in, note.message);
    }
    return note;
}

}  // namespace corvanecpplib
