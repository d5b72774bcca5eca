/*
 * Forwards text operations to a QTextEdit, running each piece of toolkit work as a lambda on the
 * GUI thread while the caller waits. That wait is what lets the lambdas capture arguments and
 * results by reference. Positions from callers are clamped before they reach a QTextCursor, and
 * edits go through cursors on the document, so they also work while the widget is read-only.
 * Events travel the other way: the widget offers each key or mouse event to its owner, and
 * QTextEdit handles it only if the owner declines. The color texts and the context menu flag are
 * also kept as members, which their getters read without a thread hop.
 */
#include "widgets/gtextarea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "graphics/gcolor.h"
#include "graphics/gfont.h"
#include "system/gthread.h"

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Sets the weight as well as the color, so text inserted with this format takes neither from the
// character before it.
QTextCharFormat formatFor(const std::string& color, bool bold) {
    QTextCharFormat format;
    format.setForeground(GColor::toQColor(color));
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// characterCount includes the closing paragraph mark, so "abc" counts 4 and the valid cursor
// positions are 0 to 3: -5 becomes 0 and 10 becomes 3. Without this, QTextCursor::setPosition
// would refuse an out-of-range position and leave the cursor where it was. It reads the document,
// so call it on the GUI thread.
int clampPosition(const QTextEdit* edit, int position) {
    const int last = edit->document()->characterCount() - 1;  // the final paragraph mark
    return std::clamp(position, 0, std::max(0, last));
}

// Runs func on the GUI thread and hands back its result.
template <typename Result, typename Func>
Result onGui(Func func) {
    // The lambda writes into this local through a reference, which is valid only because
    // runOnQtGuiThread returns after the lambda has finished. Result must be default-constructible
    // and assignable.
    Result result{};
    GThread::runOnQtGuiThread([&result, &func]() { result = func(); });
    return result;
}

}  // namespace

_Internal_QTextEdit::_Internal_QTextEdit(GTextArea* owner, QWidget* parent)
    : QTextEdit(parent), owner_(owner) {
    setObjectName(QStringLiteral("_Internal_QTextEdit"));
}

// Clears the back pointer that the event overrides test first, so a widget that lives on in a
// window no longer reaches its former GTextArea.
void _Internal_QTextEdit::detach() {
    owner_ = nullptr;
}

QSize _Internal_QTextEdit::sizeHint() const {
    return preferredSizeHint(QTextEdit::sizeHint());
}

// Presses and releases both go to handleKey, so a handler that cares about the difference must
// look at the event's type.
void _Internal_QTextEdit::keyPressEvent(QKeyEvent* event) {
    if (owner_ == nullptr || !owner_->handleKey(event)) {
        QTextEdit::keyPressEvent(event);
    }
}

void _Internal_QTextEdit::keyReleaseEvent(QKeyEvent* event) {
    if (owner_ == nullptr || !owner_->handleKey(event)) {
        QTextEdit::keyReleaseEvent(event);
    }
}

void _Internal_QTextEdit::mousePressEvent(QMouseEvent* event) {
    if (owner_ == nullptr || !owner_->handleMouse(event, 1)) {
        QTextEdit::mousePressEvent(event);
    }
}

// A release reports a click count of 1, the same as a press; only the event's type separates them.
void _Internal_QTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (owner_ == nullptr || !owner_->handleMouse(event, 1)) {
        QTextEdit::mouseReleaseEvent(event);
    }
}

// The toolkit sends this in place of the second press, so a double click reaches the handler as
// press 1, release 1, double click 2, release 1.
void _Internal_QTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (owner_ == nullptr || !owner_->handleMouse(event, 2)) {
        QTextEdit::mouseDoubleClickEvent(event);
    }
}

GTextArea::GTextArea(const std::string& text) {
    GThread::runOnQtGuiThread([this, &text]() {
        // Created without a parent, so the destructor must delete it unless it has been placed in
        // a window by then.
        widget_ = new _Internal_QTextEdit(this);
        widget_->setAcceptRichText(false);
        widget_->setTabChangesFocus(false);
        widget_->setLineWrapMode(QTextEdit::WidgetWidth);
        widget_->setPlainText(toQString(text));
    });
    // Applies the member defaults to the new widget. The argument is the member itself, so the
    // assignment inside is a harmless self-assignment.
    setTextColor(textColor_);
    setBackground(background_);
}

GTextArea::~GTextArea() {
    GThread::runOnQtGuiThread([this]() {
        // Must come first: a widget with a parent is not deleted here and could still receive
        // events after this object is gone.
        widget_->detach();
        // A widget placed in a window belongs to the window; a loose one to us.
        if (widget_->parent() == nullptr) {
            delete widget_;
        }
    });
}

std::string GTextArea::getText() const {
    return onGui<std::string>([this]() { return widget_->toPlainText().toStdString(); });
}

void GTextArea::setText(const std::string& text) {
    GThread::runOnQtGuiThread([this, &text]() { widget_->setPlainText(toQString(text)); });
}

// Leaves out the closing paragraph mark: "ab\ncd" counts 6 in the document and gives 5. The unit
// is the toolkit's UTF-16 character, so this can differ from getText().size(), which counts UTF-8
// bytes: "é" is 1 here and 2 there.
int GTextArea::getTextLength() const {
    return onGui<int>([this]() { return widget_->document()->characterCount() - 1; });
}

void GTextArea::appendText(const std::string& text) {
    appendFormattedText(text, textColor_, false);
}

// Inserts right after the last character without starting a new line: "a" followed by "b" gives
// "ab", so callers put "\n" in the text themselves. The cursor is a separate one on the document,
// which leaves the user's selection alone.
void GTextArea::appendFormattedText(const std::string& text, const std::string& color, bool bold) {
    GThread::runOnQtGuiThread([this, &text, &color, bold]() {
        QTextCursor cursor(widget_->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(toQString(text), formatFor(color, bold));
    });
}

void GTextArea::insertText(int position, const std::string& text, const std::string& color,
                           bool bold) {
    GThread::runOnQtGuiThread([this, position, &text, &color, bold]() {
        QTextCursor cursor(widget_->document());
        cursor.setPosition(clampPosition(widget_, position));
        // Without a color the bold flag has no effect, since no format is built.
        if (color.empty()) {
            cursor.insertText(toQString(text));
        } else {
            cursor.insertText(toQString(text), formatFor(color, bold));
        }
    });
}

void GTextArea::removeText(int start, int end) {
    GThread::runOnQtGuiThread([this, start, end]() {
        QTextCursor cursor(widget_->document());
        cursor.setPosition(clampPosition(widget_, start));
        // Keeping the anchor at start selects everything between the two positions, in either
        // order: (5, 2) removes the same characters as (2, 5), and equal positions remove nothing.
        cursor.setPosition(clampPosition(widget_, end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

void GTextArea::recolorText(const std::string& color) {
    GThread::runOnQtGuiThread([this, &color]() {
        QTextCursor cursor(widget_->document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setForeground(GColor::toQColor(color));
        // Merging changes only the foreground, so bold text stays bold. textColor_ is not touched,
        // so later appendText calls still use the old color.
        cursor.mergeCharFormat(format);
    });
}

// A block ends at a line break, not where the widget wraps, so a long wrapped line is one entry.
// An empty document still has one empty block, and "a\n" gives "a" and "".
std::vector<std::string> GTextArea::getLines() const {
    return onGui<std::vector<std::string>>([this]() {
        std::vector<std::string> lines;
        for (QTextBlock block = widget_->document()->begin(); block.isValid();
             block = block.next()) {
            lines.push_back(block.text().toStdString());
        }
        return lines;
    });
}

// For "ab\ncd" the starts are 0 and 3, as the line break takes up position 2.
std::vector<int> GTextArea::getLineStarts() const {
    return onGui<std::vector<int>>([this]() {
        std::vector<int> starts;
        for (QTextBlock block = widget_->document()->begin(); block.isValid();
             block = block.next()) {
            starts.push_back(block.position());
        }
        return starts;
    });
}

int GTextArea::findLastInLine(const std::string& text) const {
    // An empty text would match at the end of the last line, so it is ruled out before the search.
    if (text.empty()) {
        return -1;
    }
    return onGui<int>([this, &text]() {
        const QString wanted = toQString(text);
        for (QTextBlock block = widget_->document()->lastBlock(); block.isValid();
             block = block.previous()) {
            // The index is relative to the block, so the block's position is added: in "ab\ncab"
            // the text "ab" is found at index 1 of the line starting at 3, giving 4. Block text
            // holds no line break, so a wanted text containing "\n" is never found.
            const int index = block.text().lastIndexOf(wanted);
            if (index >= 0) {
                return block.position() + index;
            }
        }
        return -1;
    });
}

int GTextArea::getCursorPosition() const {
    return onGui<int>([this]() { return widget_->textCursor().position(); });
}

void GTextArea::setCursorPosition(int position, bool keepAnchor) {
    GThread::runOnQtGuiThread([this, position, keepAnchor]() {
        // textCursor() returns a copy; the move takes effect only when setTextCursor hands it
        // back.
        QTextCursor cursor = widget_->textCursor();
        cursor.setPosition(clampPosition(widget_, position),
                           keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        widget_->setTextCursor(cursor);
    });
}

void GTextArea::moveCursorToEnd() {
    GThread::runOnQtGuiThread([this]() {
        QTextCursor cursor = widget_->textCursor();
        cursor.movePosition(QTextCursor::End);
        widget_->setTextCursor(cursor);
    });
}

// This is the lower end of the selection whichever way it was made; with no selection it equals
// the cursor position.
int GTextArea::getSelectionStart() const {
    return onGui<int>([this]() { return widget_->textCursor().selectionStart(); });
}

int GTextArea::getSelectionEnd() const {
    return onGui<int>([this]() { return widget_->textCursor().selectionEnd(); });
}

std::string GTextArea::getSelectedText() const {
    return onGui<std::string>([this]() {
        // The toolkit writes line breaks in a selection as paragraph separators.
        return widget_->textCursor()
            .selectedText()
            .replace(QChar::ParagraphSeparator, '\n')
            .toStdString();
    });
}

// The cursor ends up at end, even when end lies before start: select(5, 2) covers [2, 5) with the
// cursor at 2.
void GTextArea::select(int start, int end) {
    GThread::runOnQtGuiThread([this, start, end]() {
        QTextCursor cursor = widget_->textCursor();
        cursor.setPosition(clampPosition(widget_, start));
        cursor.setPosition(clampPosition(widget_, end), QTextCursor::KeepAnchor);
        widget_->setTextCursor(cursor);
    });
}

void GTextArea::selectAll() {
    GThread::runOnQtGuiThread([this]() { widget_->selectAll(); });
}

void GTextArea::clearSelection() {
    GThread::runOnQtGuiThread([this]() {
        QTextCursor cursor = widget_->textCursor();
        cursor.clearSelection();
        widget_->setTextCursor(cursor);
    });
}

void GTextArea::scrollToBottom() {
    GThread::runOnQtGuiThread([this]() {
        QScrollBar* bar = widget_->verticalScrollBar();
        // The maximum is the one at this moment, so call this again after appending more text.
        bar->setValue(bar->maximum());
    });
}

int GTextArea::getScrollValue() const {
    return onGui<int>([this]() { return widget_->verticalScrollBar()->value(); });
}

int GTextArea::getScrollMaximum() const {
    return onGui<int>([this]() { return widget_->verticalScrollBar()->maximum(); });
}

void GTextArea::setScrollValue(int value) {
    GThread::runOnQtGuiThread([this, value]() {
        QScrollBar* bar = widget_->verticalScrollBar();
        bar->setValue(std::clamp(value, 0, bar->maximum()));
    });
}

bool GTextArea::isEditable() const {
    return onGui<bool>([this]() { return !widget_->isReadOnly(); });
}

void GTextArea::setEditable(bool editable) {
    GThread::runOnQtGuiThread([this, editable]() { widget_->setReadOnly(!editable); });
}

bool GTextArea::isLineWrap() const {
    return onGui<bool>([this]() { return widget_->lineWrapMode() != QTextEdit::NoWrap; });
}

void GTextArea::setLineWrap(bool wrap) {
    GThread::runOnQtGuiThread([this, wrap]() {
        widget_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    });
}

std::string GTextArea::getTextColor() const {
    return textColor_;
}

// The palette colors characters that have no foreground of their own. Text added by appendText or
// with an explicit color keeps its color; recolorText changes that.
void GTextArea::setTextColor(const std::string& color) {
    textColor_ = color;
    GThread::runOnQtGuiThread([this, &color]() {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Text, GColor::toQColor(color));
        widget_->setPalette(palette);
        // Sets the color for text typed next; if something is selected, the toolkit applies it to
        // the selection too.
        widget_->setTextColor(GColor::toQColor(color));
    });
}

std::string GTextArea::getBackground() const {
    return background_;
}

void GTextArea::setBackground(const std::string& color) {
    background_ = color;
    GThread::runOnQtGuiThread([this, &color]() {
        // Starts from the current palette so that the text color set by setTextColor survives.
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Base, GColor::toQColor(color));
        widget_->setPalette(palette);
    });
}

void GTextArea::setContextMenuEnabled(bool enabled) {
    contextMenuEnabled_ = enabled;
    GThread::runOnQtGuiThread([this, enabled]() {
        // With NoContextMenu the toolkit passes the request on to the parent widget, which may
        // show a menu of its own.
        widget_->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    });
}

bool GTextArea::isContextMenuEnabled() const {
    return contextMenuEnabled_;
}

void GTextArea::setTabChangesFocus(bool changesFocus) {
    GThread::runOnQtGuiThread(
        [this, changesFocus]() { widget_->setTabChangesFocus(changesFocus); });
}

// Replaced on the GUI thread, where events are delivered, so an event cannot meet a half-assigned
// handler. An empty function removes the handler.
void GTextArea::setKeyHandler(KeyHandler handler) {
    GThread::runOnQtGuiThread([this, &handler]() { keyHandler_ = std::move(handler); });
}

void GTextArea::setMouseHandler(MouseHandler handler) {
    GThread::runOnQtGuiThread([this, &handler]() { mouseHandler_ = std::move(handler); });
}

QWidget* GTextArea::getWidget() const {
    return widget_;
}

_Internal_QTextEdit* GTextArea::getInternalWidget() const {
    return widget_;
}

bool GTextArea::handleKey(QKeyEvent* event) {
    // The order matters: calling an empty std::function throws, so it is tested before the call. A
    // false result lets QTextEdit handle the event.
    return eventsEnabled() && keyHandler_ && keyHandler_(event);
}

bool GTextArea::handleMouse(QMouseEvent* event, int clickCount) {
    return eventsEnabled() && mouseHandler_ && mouseHandler_(event, clickCount);
}
