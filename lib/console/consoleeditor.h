// ConsoleEditor: the console's text and typing. It appends the program's output to
// a text area (standard error in the error color), keeps the line the user is typing
// as an editable fragment at the end, hands entered lines to readLine, and applies
// the console's key rules. The console window owns one and adds the window around it.
//
// Threads: print and readLine run on the program thread; key and mouse handling and
// every text-area change run on the GUI thread. Printed text is recorded at once and
// shown by the GUI thread in batches, before any later GUI work (reads included). Locks are taken
// in the order inputLock, then queueLock; outputMutex guards allOutput and every append or clear.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "collections/queue.h"
#include "collections/vector.h"
#include "console/consoletarget.h"

class GTextArea;
class QKeyEvent;
class QMouseEvent;

namespace corvanecpplib {

class ConsoleEditor : public ConsoleTarget {
  public:
    // What the keys ask of the window around the editor; each may be left empty.
    struct WindowHooks {
        std::function<void()> save;
        std::function<void()> saveAs;  // with a name still to be chosen
        std::function<void()> close;
        std::function<void()> showAboutDialog;
        std::function<void()> toFront;
        std::function<void(int)> loadInputScript;
        std::function<void(const std::string&)> setFont;
        std::function<void()> clearConsole;
    };

    static constexpr const char* kTypedInputColor = "blue";
    static constexpr const char* kClearedLine =
        "==================== (console cleared) ====================";

    // Installs the editor's key and mouse handlers on textArea, which must outlive it.
    ConsoleEditor(GTextArea& textArea, WindowHooks hooks);
    ~ConsoleEditor() override;
    ConsoleEditor(const ConsoleEditor&) = delete;
    ConsoleEditor& operator=(const ConsoleEditor&) = delete;

    // ConsoleTarget: output and input for the stream buffers.
    void print(const std::string& text, bool isStderr) override;
    void println(bool isStderr) override;
    std::string readLine() override;
    bool isEndOfInput() const override;

    void println(const std::string& text, bool isStderr);

    // Queues the lines of an input script; readLine takes them before typed lines.
    void setInputScript(const Vector<std::string>& lines);

    void copy();
    void cut();
    void paste();
    void selectAll();
    // Empties the text when clearing is enabled, else prints the cleared line.
    void clearConsole();

    // Stops taking input and makes the text read-only. With keepReadersWaiting a
    // waiting readLine keeps waiting instead of returning "" (the process is about to
    // end, and a program woken now would only fail on its next read).
    void shutdown(bool keepReadersWaiting = false);
    bool isShutdown() const;
    bool isReadingInput() const;

    bool isClearEnabled() const;
    void setClearEnabled(bool enabled);
    bool isEcho() const;
    void setEcho(bool echo);
    // Empty means the default ("black" for output, "red" for errors).
    std::string getOutputColor() const;
    void setOutputColor(const std::string& color);  // recolors the text unless shut down
    std::string getErrorColor() const;
    void setErrorColor(const std::string& color);

    // Everything printed and every entered line with its newline, in order.
    std::string getAllOutput() const;
    Vector<std::string> getInputHistory() const;
    // Every line the program has read so far, typed or from a script, in order.
    Vector<std::string> getEnteredLines() const;
    std::string getInputBuffer() const;

    // The key and mouse rules; return true when the event is swallowed. Public so
    // that the window can hand over keys that reach it instead of the text area.
    bool handleKey(QKeyEvent* event);
    bool handleMouse(QMouseEvent* event, int clickCount);

  private:
    struct PendingText {
        std::string text;
        std::string color;
    };

    struct Fragment {
        int start;
        int end;
    };

    Fragment findFragment() const;
    bool cursorInFragment(const Fragment& fragment) const;
    bool selectionInFragment(const Fragment& fragment) const;
    bool handleControlKey(QKeyEvent* event);
    bool handleMovementKey(int key, bool shift);
    // Types printable text at the cursor inside the fragment, or at the end.
    void typeText(const QString& text);
    void enterLine();
    void deleteInFragment(bool backspace);
    void browseHistory(int step);
    void replaceInputLine(const QString& line);
    // Shows the output printed since the last call (GUI thread).
    void showPendingOutput();
    void appendOutput(const std::string& text, const std::string& color, bool bold);
    void changeFontSize(int delta);

    GTextArea& textArea_;
    WindowHooks hooks_;

    mutable std::mutex inputLock_;  // readingInput_, inputBuffer_, historyIndex_, the fragment
    bool readingInput_ = false;
    QString inputBuffer_;
    int historyIndex_ = -1;

    mutable std::mutex queueLock_;  // inputLines_, inputScript_, inputHistory_, enteredLines_
    std::condition_variable lineReady_;
    Queue<std::string> inputLines_;
    Queue<std::string> inputScript_;
    Vector<std::string> inputHistory_;
    Vector<std::string> enteredLines_;

    mutable std::mutex outputMutex_;  // allOutput_ and every append or clear
    std::ostringstream allOutput_;

    // Printed text not yet on screen, in order, runs of one color merged.
    std::mutex pendingMutex_;
    std::vector<PendingText> pending_;
    std::size_t pendingBytes_ = 0;
    bool flushScheduled_ = false;

    std::atomic<bool> shutdown_{false};
    std::atomic<bool> keepReadersWaiting_{false};
    std::atomic<bool> endOfInput_{false};
    std::atomic<bool> clearEnabled_{true};
    std::atomic<bool> echo_{false};
    std::string outputColor_;
    std::string errorColor_;
};

}  // namespace corvanecpplib
