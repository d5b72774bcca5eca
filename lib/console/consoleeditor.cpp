/*
 * Carries text between the program's thread and a text area on the GUI thread. Printed text waits
 * in pending_ until showPendingOutput draws it. Typed keys edit inputBuffer_ and its copy on
 * screen together; Enter moves the line to inputLines_, where readLine waits for it. Where locks
 * nest, inputLock_ is taken first, then queueLock_ or outputMutex_; the reverse order could
 * deadlock.
 */
#include "console/consoleeditor.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <utility>

#include "graphics/gcolor.h"
#include "graphics/gfont.h"
#include "system/gthread.h"
#include "widgets/gtextarea.h"

namespace corvanecpplib {
namespace {

const char* const kDefaultOutputColor = "black";
const char* const kDefaultErrorColor = "red";
const char* const kDefaultFont = "Monospace-12";
// Sizes are in points, and both limits can themselves be reached.
const int kMaxFontSize = 255;
// Output waiting for the GUI thread beyond this makes the printing thread wait, so
// a program printing without end cannot outrun the window.
constexpr std::size_t kMaxPendingBytes = 1 << 18;
const int kMinFontSize = 4;
// How often a waiting read looks at its queues when nothing wakes it earlier.
constexpr std::chrono::milliseconds kReadPollInterval(20);

// Turns "\r\n" and a lone "\r" into "\n", so "a\r\nb\rc" becomes "a\nb\nc". The index skips the
// "\n" of a pair so that it is not counted twice.
std::string withLineBreaksNormalized(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

void echoToProcess(const std::string& text, bool isStderr) {
    FILE* target = isStderr ? stderr : stdout;
    FILE* other = isStderr ? stdout : stderr;
    // Flushing the other stream first keeps normal and error text in the order they were printed
    // when both go to the same terminal.
    std::fflush(other);
    std::fflush(target);
    // Passed through "%s" so that percent signs in the program's text are printed and not read as
    // formats.
    std::fprintf(target, "%s", text.c_str());
    if (text.find('\n') != std::string::npos) {
        std::fflush(stdout);
        std::fflush(stderr);
    }
}

// Keys left to the text area's own handling: handleKey returns false for them.
bool isPassingKey(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_SysReq:
        case Qt::Key_Print:
        case Qt::Key_Pause:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Menu:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            return true;
        default:
            return false;
    }
}

// Control characters that pass to the text area like the keys above.
bool isPassingCharacter(const QString& text) {
    if (text.size() != 1) {
        return false;
    }
    const ushort code = text.at(0).unicode();
    return code == 9 || code == 12 || code == 19 || code == 20 || code == 27;
}

}  // namespace

// The handlers capture this, so the destructor has to remove them; otherwise the text area could
// call into a destroyed editor. The text area must outlive the editor, which holds it by
// reference.
ConsoleEditor::ConsoleEditor(GTextArea& textArea, WindowHooks hooks)
    : textArea_(textArea), hooks_(std::move(hooks)) {
    textArea_.setKeyHandler([this](QKeyEvent* event) { return handleKey(event); });
    textArea_.setMouseHandler(
        [this](QMouseEvent* event, int clickCount) { return handleMouse(event, clickCount); });
}

ConsoleEditor::~ConsoleEditor() {
    textArea_.setKeyHandler(nullptr);
    textArea_.setMouseHandler(nullptr);
}

void ConsoleEditor::print(const std::string& text, bool isStderr) {
    if (echo_) {
        echoToProcess(text, isStderr);
    }
    const std::string shown = withLineBreaksNormalized(text);
    // The colour is fetched before outputMutex_ is locked below, because the getters lock that
    // same non-recursive mutex.
    const std::string color = isStderr ? getErrorColor() : getOutputColor();
    {
        std::lock_guard<std::mutex> lock(outputMutex_);
        allOutput_ << shown;
    }
    bool scheduleFlush = false;
    bool tooMuchPending = false;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // Neighbouring pieces of one colour are joined, so a loop printing single characters gives
        // one entry to draw instead of thousands.
        if (!pending_.empty() && pending_.back().color == color) {
            pending_.back().text += shown;
        } else {
            pending_.push_back({shown, color});
        }
        pendingBytes_ += shown.size();
        tooMuchPending = pendingBytes_ > kMaxPendingBytes;
        // Only the first print since the last drain queues a flush; later ones add to the text
        // that flush will pick up.
        scheduleFlush = !flushScheduled_;
        flushScheduled_ = true;
    }
    // Work queued for the GUI thread runs in order, so whatever is queued later (a
    // read, a clear, a query of the text) finds this text on screen.
    if (tooMuchPending) {
        GThread::runOnQtGuiThread([this]() { showPendingOutput(); });
    } else if (scheduleFlush) {
        GThread::runOnQtGuiThreadAsync([this]() { showPendingOutput(); });
    }
}

void ConsoleEditor::showPendingOutput() {
    std::vector<PendingText> texts;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // Swapping the list out keeps pendingMutex_ held briefly, so other threads can go on
        // queueing while the text is drawn.
        texts.swap(pending_);
        pendingBytes_ = 0;
        flushScheduled_ = false;
    }
    // Happens when a print with too much pending has already drained the text that an earlier
    // queued flush was meant for.
    if (texts.empty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(outputMutex_);
    textArea_.setEventsEnabled(false);
    for (const PendingText& text : texts) {
        textArea_.appendFormattedText(text.text, text.color, false);
    }
    textArea_.moveCursorToEnd();
    textArea_.scrollToBottom();
    textArea_.setEventsEnabled(true);
}

void ConsoleEditor::println(bool isStderr) {
    print("\n", isStderr);
}

void ConsoleEditor::println(const std::string& text, bool isStderr) {
    print(text + "\n", isStderr);
}

// Returns the next line for the program, taking script lines before typed ones. An empty result
// can be an empty line, the end of input or a shutdown; isEndOfInput and isShutdown tell these
// apart.
std::string ConsoleEditor::readLine() {
    std::string line;
    if (shutdown_ && !keepReadersWaiting_) {
        return line;
    }
    GThread::runOnQtGuiThread([this]() {
        textArea_.moveCursorToEnd();
        textArea_.scrollToBottom();
        if (hooks_.toFront) {
            hooks_.toFront();
        }
        textArea_.requestFocus();
    });
    {
        std::lock_guard<std::mutex> lock(inputLock_);
        // From here on keys can edit inside the unfinished line. Text typed earlier was collected
        // in inputBuffer_ and is still there.
        readingInput_ = true;
    }
    std::unique_lock<std::mutex> queue(queueLock_);
    // After a shutdown that keeps readers waiting, the loop goes on, so the program stays inside
    // its read instead of running on with empty lines.
    while (!(shutdown_ && !keepReadersWaiting_) && !endOfInput_) {
        if (!inputScript_.isEmpty()) {
            line = inputScript_.dequeue();
            enteredLines_.add(line);
            // Queued without waiting, because queueLock_ is held here: the GUI thread may be in
            // enterLine waiting for that lock, and waiting for it in turn would deadlock. The line
            // is captured by value since the work runs later. Typed lines need no such step, as
            // they are on screen already.
            GThread::runOnQtGuiThreadAsync([this, line]() {
                std::lock_guard<std::mutex> lock(outputMutex_);
                allOutput_ << line << '\n';
                appendOutput(line + "\n", kTypedInputColor, true);
            });
            break;
        }
        if (!inputLines_.isEmpty()) {
            line = inputLines_.dequeue();
            enteredLines_.add(line);
            break;
        }
        // Releases queueLock_ while it waits, so enterLine can add a line. shutdown and Ctrl+D set
        // their flags without this lock, so their wake-up can fall between the loop's test and the
        // wait; the timeout limits that delay to about 20 ms.
        lineReady_.wait_for(queue, kReadPollInterval);
    }
    // Released before inputLock_ is taken, since enterLine locks the two in the opposite order.
    queue.unlock();
    {
        std::lock_guard<std::mutex> lock(inputLock_);
        readingInput_ = false;
    }
    textArea_.scrollToBottom();
    if (echo_) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }
    return line;
}

bool ConsoleEditor::isEndOfInput() const {
    return endOfInput_;
}

void ConsoleEditor::setInputScript(const Vector<std::string>& lines) {
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        // A new script replaces whatever was left unread of the previous one.
        inputScript_.clear();
        for (const std::string& line : lines) {
            inputScript_.enqueue(line);
        }
    }
    lineReady_.notify_all();
}

void ConsoleEditor::copy() {
    // Any text on screen may be copied, also after shutdown. An empty selection leaves the
    // clipboard as it was.
    const std::string selected = textArea_.getSelectedText();
    if (selected.empty()) {
        return;
    }
    GThread::runOnQtGuiThread(
        [&selected]() { QGuiApplication::clipboard()->setText(QString::fromStdString(selected)); });
}

// Cuts only from the line being typed during a read; a selection that reaches into printed text is
// left alone.
void ConsoleEditor::cut() {
    GThread::runOnQtGuiThread([this]() {
        std::lock_guard<std::mutex> lock(inputLock_);
        if (!readingInput_ || shutdown_) {
            return;
        }
        const Fragment fragment = findFragment();
        const int start = textArea_.getSelectionStart();
        const int end = textArea_.getSelectionEnd();
        if (start == end || !selectionInFragment(fragment)) {
            return;
        }
        // Screen positions become buffer positions by subtracting the fragment's start: with the
        // fragment at 10 and 12 to 14 selected, two characters go from buffer index 2. Buffer and
        // screen must lose the same characters, or findFragment no longer finds the line.
        const QString removed = inputBuffer_.mid(start - fragment.start, end - start);
        inputBuffer_.remove(start - fragment.start, end - start);
        textArea_.removeText(start, end);
        QGuiApplication::clipboard()->setText(removed);
    });
}

void ConsoleEditor::paste() {
    GThread::runOnQtGuiThread([this]() {
        if (shutdown_) {
            return;
        }
        // Drops the selection so that pasted text is inserted rather than replacing what was
        // selected.
        textArea_.clearSelection();
        {
            // Held only for this test, because typeText and enterLine below lock inputLock_
            // themselves.
            std::lock_guard<std::mutex> lock(inputLock_);
            if (!cursorInFragment(findFragment())) {
                textArea_.moveCursorToEnd();
            }
        }
        // Runs of printable characters are typed in one step each; "\n" is Enter.
        const QString text = QGuiApplication::clipboard()->text();
        QString run;
        for (const QChar ch : text) {
            // Pasting "ab\ncd" enters "ab" and leaves "cd" unfinished. Other unprintable
            // characters are dropped, so "\r\n" counts as one Enter and tabs vanish.
            if (ch == '\n') {
                typeText(run);
                run.clear();
                enterLine();
            } else if (ch.isPrint()) {
                run += ch;
            }
        }
        typeText(run);
    });
}

void ConsoleEditor::selectAll() {
    textArea_.selectAll();
}

void ConsoleEditor::clearConsole() {
    // With clearing turned off, the notice is printed into the console and the text stays.
    if (!clearEnabled_) {
        print(std::string(kClearedLine) + "\n", false);
        return;
    }
    std::fprintf(stdout, "%s\n", kClearedLine);
    std::fflush(stdout);
    GThread::runOnQtGuiThread([this]() {
        // Characters typed but not yet entered stay on screen, as they stay in the
        // line the program will receive.
        std::lock_guard<std::mutex> input(inputLock_);
        std::lock_guard<std::mutex> lock(outputMutex_);
        // Empties the screen only; allOutput_ is kept, so getAllOutput still returns what was
        // shown before.
        textArea_.setText("");
        if (!inputBuffer_.isEmpty()) {
            textArea_.appendFormattedText(inputBuffer_.toStdString(), kTypedInputColor, true);
            textArea_.moveCursorToEnd();
        }
    });
}

void ConsoleEditor::shutdown(bool keepReadersWaiting) {
    // Set before shutdown_, so that a reader that sees the shutdown also finds out whether it
    // should go on waiting.
    keepReadersWaiting_ = keepReadersWaiting;
    shutdown_ = true;
    lineReady_.notify_all();
    textArea_.setEditable(false);
}

bool ConsoleEditor::isShutdown() const {
    return shutdown_;
}

bool ConsoleEditor::isReadingInput() const {
    std::lock_guard<std::mutex> lock(inputLock_);
    return readingInput_;
}

bool ConsoleEditor::isClearEnabled() const {
    return clearEnabled_;
}

void ConsoleEditor::setClearEnabled(bool enabled) {
    clearEnabled_ = enabled;
}

bool ConsoleEditor::isEcho() const {
    return echo_;
}

void ConsoleEditor::setEcho(bool echo) {
    echo_ = echo;
}

std::string ConsoleEditor::getOutputColor() const {
    std::lock_guard<std::mutex> lock(outputMutex_);
    return outputColor_.empty() ? kDefaultOutputColor : outputColor_;
}

// Recolours text already shown as well as setting the colour of later output. An empty colour
// restores the default, worked out here because getOutputColor would lock outputMutex_ again.
void ConsoleEditor::setOutputColor(const std::string& color) {
    GThread::runOnQtGuiThread([this, &color]() {
        std::lock_guard<std::mutex> lock(outputMutex_);
        outputColor_ = color;
        const std::string shown = color.empty() ? kDefaultOutputColor : color;
        textArea_.setTextColor(shown);
        if (!shutdown_) {
            textArea_.recolorText(shown);
        }
        textArea_.moveCursorToEnd();
    });
}

std::string ConsoleEditor::getErrorColor() const {
    std::lock_guard<std::mutex> lock(outputMutex_);
    return errorColor_.empty() ? kDefaultErrorColor : errorColor_;
}

// Affects later prints only, since each printed piece keeps the colour it was queued with.
void ConsoleEditor::setErrorColor(const std::string& color) {
    std::lock_guard<std::mutex> lock(outputMutex_);
    errorColor_ = color;
}

// Holds printed text and completed input lines, with line breaks normalized. It can be ahead of
// the screen, as print records text here before the GUI thread draws it.
std::string ConsoleEditor::getAllOutput() const {
    std::lock_guard<std::mutex> lock(outputMutex_);
    return allOutput_.str();
}

// Lines finished with Enter, recorded at that moment even if the program never reads them. Script
// lines are not among them.
Vector<std::string> ConsoleEditor::getInputHistory() const {
    std::lock_guard<std::mutex> lock(queueLock_);
    return inputHistory_;
}

// Lines that readLine has handed to the program, from the script or the keyboard, in the order
// they were read.
Vector<std::string> ConsoleEditor::getEnteredLines() const {
    std::lock_guard<std::mutex> lock(queueLock_);
    return enteredLines_;
}

std::string ConsoleEditor::getInputBuffer() const {
    std::lock_guard<std::mutex> lock(inputLock_);
    return inputBuffer_.toStdString();
}

// Returns true when the key is dealt with here and false to let the text area handle it.
bool ConsoleEditor::handleKey(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return true;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Tested before shutdown_, so copying, saving, closing and font changes still work on a
    // console that has shut down. The result is true for every such key, which keeps the text
    // area's own shortcuts out.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier)) {
        handleControlKey(event);
        return true;
    }
    if (mods & Qt::AltModifier) {
        return true;
    }
    if (shutdown_) {
        return false;  // read-only by now: only moving and selecting remain
    }
    const bool shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterLine();
            return true;
        case Qt::Key_Delete:
            if (shift) {
                cut();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            deleteInFragment(key == Qt::Key_Backspace);
            return true;
        case Qt::Key_Insert:
            if (shift) {
                paste();
            }
            return true;
        case Qt::Key_F1:
            if (hooks_.showAboutDialog) {
                hooks_.showAboutDialog();
            }
            return true;
        default:
            break;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
        key == Qt::Key_Left || key == Qt::Key_Right) {
        return handleMovementKey(key, shift);
    }
    if (isPassingKey(key) || isPassingCharacter(event->text())) {
        return false;
    }
    const QString text = event->text();
    // A key without a printable character, such as an unused function key, is swallowed without
    // effect.
    if (text.size() == 1 && text.at(0).isPrint()) {
        typeText(text);
    }
    return true;
}

// Keeps the cursor within the unfinished line during a read. At other times, and for Up and Down
// outside that line, the text area moves the cursor as usual.
bool ConsoleEditor::handleMovementKey(int key, bool shift) {
    std::lock_guard<std::mutex> lock(inputLock_);
    if (!readingInput_) {
        return false;
    }
    const Fragment fragment = findFragment();
    const int cursor = textArea_.getCursorPosition();
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!cursorInFragment(fragment)) {
                return false;
            }
            browseHistory(key == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_Home:
            textArea_.setCursorPosition(fragment.start, shift);
            return true;
        case Qt::Key_End:
            textArea_.setCursorPosition(fragment.end, shift);
            return true;
        default: {
            // With the fragment from 10 to 15, Left is refused at 10 and Right at 15, so the
            // cursor cannot slip into the prompt.
            const bool refused =
                key == Qt::Key_Left ? cursor <= fragment.start : cursor >= fragment.end;
            if (refused && !shift) {
                textArea_.clearSelection();
            }
            return refused;
        }
    }
}

bool ConsoleEditor::handleMouse(QMouseEvent* event, int clickCount) {
    return event->type() == QEvent::MouseButtonRelease || clickCount > 1;
}

bool ConsoleEditor::handleControlKey(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    // Calling an empty std::function throws, so hooks that were not set are skipped.
    auto run = [](const std::function<void()>& hook) {
        if (hook) {
            hook();
        }
    };
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            changeFontSize(+1);
            return true;
        case Qt::Key_Minus:
            changeFontSize(-1);
            return true;
        case Qt::Key_0:
            if (hooks_.setFont) {
                hooks_.setFont(kDefaultFont);
            } else {
                textArea_.setFont(kDefaultFont);
            }
            return true;
        case Qt::Key_C:
        case Qt::Key_Insert:
            copy();
            return true;
        case Qt::Key_X:
            cut();
            return true;
        case Qt::Key_A:  // the Edit menu's Select All shortcut, which reaches the text first
            selectAll();
            return true;
        case Qt::Key_V:
            paste();
            return true;
        case Qt::Key_L:
            if (hooks_.clearConsole) {
                hooks_.clearConsole();
            } else {
                clearConsole();
            }
            return true;
        case Qt::Key_Q:
        case Qt::Key_W:
            run(hooks_.close);
            return true;
        case Qt::Key_S:
            run(shift ? hooks_.saveAs : hooks_.save);
            return true;
        case Qt::Key_D:
            // Meta+D also arrives here, but only Ctrl+D ends the input, and only on an empty line
            // as in a terminal. Once the flag is set, reads return an empty line without waiting.
            if (event->modifiers() & Qt::ControlModifier) {
                std::lock_guard<std::mutex> lock(inputLock_);
                if (!shutdown_ && inputBuffer_.isEmpty()) {
                    endOfInput_ = true;
                    lineReady_.notify_all();
                }
            }
            return true;
        default:
            if (key >= Qt::Key_1 && key <= Qt::Key_9 && hooks_.loadInputScript) {
                // The script number is the digit itself: Ctrl+3 gives 3. Ctrl+0 was taken above
                // for the default font.
                hooks_.loadInputScript(key - Qt::Key_0);
            }
            return true;
    }
}

// Locates the unfinished line on screen by searching for the buffer's text; end is exclusive. With
// "Name? bob" on screen and "bob" in the buffer, the result is {6, 9}. An empty buffer, or text
// that is not found, gives an empty fragment at the end of the text. The caller holds inputLock_.
ConsoleEditor::Fragment ConsoleEditor::findFragment() const {
    const int length = textArea_.getTextLength();
    if (inputBuffer_.isEmpty()) {
        return {length, length};
    }
    const int start = textArea_.findLastInLine(inputBuffer_.toStdString());
    if (start < 0) {
        return {length, length};
    }
    return {start, start + static_cast<int>(inputBuffer_.size())};
}

bool ConsoleEditor::cursorInFragment(const Fragment& fragment) const {
    if (inputBuffer_.isEmpty() && !readingInput_) {
        return false;
    }
    const int cursor = textArea_.getCursorPosition();
    // The end counts as inside, since typing there extends the line. During a read with nothing
    // typed yet, this makes the very end of the text a valid place.
    return cursor >= fragment.start && cursor <= fragment.end;
}

bool ConsoleEditor::selectionInFragment(const Fragment& fragment) const {
    return textArea_.getSelectionStart() >= fragment.start &&
           textArea_.getSelectionEnd() <= fragment.end;
}

void ConsoleEditor::typeText(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(inputLock_);
    const Fragment fragment = findFragment();
    // With "bob" starting at 6 and the cursor at 7, typing "l" inserts at buffer index 1, giving
    // "blob" and cursor 8. Outside the line, or with no read waiting, text goes to the end and is
    // kept for the next read.
    if (readingInput_ && cursorInFragment(fragment)) {
        int at = textArea_.getCursorPosition();
        const int selStart = textArea_.getSelectionStart();
        const int selEnd = textArea_.getSelectionEnd();
        if (selStart != selEnd && selectionInFragment(fragment)) {
            inputBuffer_.remove(selStart - fragment.start, selEnd - selStart);
            textArea_.removeText(selStart, selEnd);
            // Removing the selection shifted the text behind it, so the insertion point is now
            // where the selection began.
            at = selStart;
        }
        inputBuffer_.insert(at - fragment.start, text);
        textArea_.insertText(at, text.toStdString(), kTypedInputColor, true);
        textArea_.setCursorPosition(at + static_cast<int>(text.size()));
    } else {
        inputBuffer_.append(text);
        textArea_.appendFormattedText(text.toStdString(), kTypedInputColor, true);
        textArea_.moveCursorToEnd();
    }
}

// Takes the whole line wherever the cursor stands in it. No read needs to be waiting: the line
// stays queued for a later readLine.
void ConsoleEditor::enterLine() {
    if (shutdown_) {
        return;
    }
    std::lock_guard<std::mutex> input(inputLock_);
    const std::string line = inputBuffer_.toStdString();
    {
        std::lock_guard<std::mutex> queue(queueLock_);
        inputLines_.enqueue(line);
        inputHistory_.add(line);
        // One past the newest entry, so that the first Up shows the line just entered.
        historyIndex_ = inputHistory_.size();
    }
    lineReady_.notify_all();
    {
        std::lock_guard<std::mutex> output(outputMutex_);
        allOutput_ << line << '\n';
        // The characters are on screen already from typing, so only the line break is added.
        textArea_.appendFormattedText("\n", kTypedInputColor, false);
    }
    inputBuffer_.clear();
    textArea_.moveCursorToEnd();
}

void ConsoleEditor::deleteInFragment(bool backspace) {
    std::lock_guard<std::mutex> lock(inputLock_);
    if (!readingInput_ || inputBuffer_.isEmpty()) {
        return;
    }
    const Fragment fragment = findFragment();
    const int selStart = textArea_.getSelectionStart();
    const int selEnd = textArea_.getSelectionEnd();
    if (selStart != selEnd && selectionInFragment(fragment)) {
        inputBuffer_.remove(selStart - fragment.start, selEnd - selStart);
        textArea_.removeText(selStart, selEnd);
        return;
    }
    int at = textArea_.getCursorPosition();
    // With the fragment {6, 9}, Delete at 7 removes the character at 7, while at 8 or 9 it acts as
    // Backspace from 9 and removes the one at 8.
    if (!cursorInFragment(fragment) || (!backspace && at >= fragment.end - 1)) {
        // Outside the fragment, or on its last character: the last character goes.
        textArea_.setCursorPosition(fragment.end);
        at = fragment.end;
        backspace = true;
    }
    const int removeAt = backspace ? at - 1 : at;
    // Backspace at the start of the fragment would reach the character before it, which belongs to
    // printed text, so nothing is removed.
    if (removeAt < fragment.start || removeAt >= fragment.end) {
        return;
    }
    inputBuffer_.remove(removeAt - fragment.start, 1);
    textArea_.removeText(removeAt, removeAt + 1);
}

void ConsoleEditor::browseHistory(int step) {
    QString line;
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        const int size = inputHistory_.size();
        // The index may run one step past either end, and both ends show an empty line. With three
        // entries it starts at 3; Up gives 2, 1, 0 and then -1, where it stays. The caller holds
        // inputLock_, as the buffer is replaced below.
        historyIndex_ = std::max(-1, std::min(size, historyIndex_ + step));
        if (historyIndex_ >= 0 && historyIndex_ < size) {
            line = QString::fromStdString(inputHistory_[historyIndex_]);
        }
    }
    replaceInputLine(line);
}

void ConsoleEditor::replaceInputLine(const QString& line) {
    // Must come before inputBuffer_ changes, because the old text is what findFragment searches
    // for.
    const Fragment fragment = findFragment();
    textArea_.removeText(fragment.start, fragment.end);
    textArea_.insertText(fragment.start, line.toStdString(), kTypedInputColor, true);
    inputBuffer_ = line;
    textArea_.setCursorPosition(fragment.start + static_cast<int>(line.size()));
}

// Takes no lock itself: readLine's queued work calls it with outputMutex_ already held, and
// locking again would deadlock.
void ConsoleEditor::appendOutput(const std::string& text, const std::string& color, bool bold) {
    textArea_.setEventsEnabled(false);
    textArea_.appendFormattedText(text, color, bold);
    textArea_.moveCursorToEnd();
    textArea_.scrollToBottom();
    textArea_.setEventsEnabled(true);
}

void ConsoleEditor::changeFontSize(int delta) {
    QFont font = GFont::toQFont(textArea_.getFont());
    const int size = font.pointSize() + delta;
    // A step beyond the limits is ignored, so the font stays at 4 or 255. A font sized in pixels
    // reports a point size of -1 in Qt and is therefore left unchanged too.
    if (size > kMaxFontSize || size < kMinFontSize) {
        return;
    }
    font.setPointSize(size);
    const std::string fontText = GFont::toFontString(font);
    // The hook, when set, takes over applying the font; otherwise it goes straight to the text
    // area.
    if (hooks_.setFont) {
        hooks_.setFont(fontText);
    } else {
        textArea_.setFont(fontText);
    }
}

}  // namespace corvanecpplib
