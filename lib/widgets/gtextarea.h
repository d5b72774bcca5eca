// GTextArea: a multi-line text widget for showing (and, where allowed, editing)
// text in several colors. Every operation may be called from any thread; it runs on
// the GUI thread and returns when done. Positions count characters from the start of
// the text (line breaks count one each).
//
//     GTextArea area;
//     area.setEditable(false);
//     area.appendFormattedText("ok\n", "black");
//     area.appendFormattedText("failed\n", "red", /* bold */ true);
//     area.scrollToBottom();
//     window.addToRegion(&area, GWindow::REGION_CENTER);
//
// Key and mouse handlers see the toolkit's events before the widget does; a handler
// that returns true swallows the event, so the widget's own handling does not run.
// While event delivery is off (setEventsEnabled(false)) the handlers are not called.
#pragma once

#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "widgets/ginteractor.h"

class GTextArea;
class QKeyEvent;
class QMouseEvent;

// The toolkit widget behind a GTextArea: hands key and mouse events to its owner's
// handlers first.
class _Internal_QTextEdit : public QTextEdit, public _Internal_QWidget {
    Q_OBJECT

  public:
    explicit _Internal_QTextEdit(GTextArea* owner, QWidget* parent = nullptr);

    // Forgets the owner; afterwards events go straight to the widget.
    void detach();

    QSize sizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    GTextArea* owner_;
};

class GTextArea : public GInteractor {
  public:
    // Returns true to swallow the event. The mouse handler gets the click count (1
    // for a single press or a release, 2 for a double click).
    using KeyHandler = std::function<bool(QKeyEvent* event)>;
    using MouseHandler = std::function<bool(QMouseEvent* event, int clickCount)>;

    explicit GTextArea(const std::string& text = "");
    ~GTextArea() override;
    GTextArea(const GTextArea&) = delete;
    GTextArea& operator=(const GTextArea&) = delete;

    // Whole text, as plain text with "\n" between lines.
    std::string getText() const;
    void setText(const std::string& text);
    int getTextLength() const;

    // Appends at the end in the text color, or in the given color (and bold) when a
    // color is given. The cursor is left where it was unless it was at the end.
    void appendText(const std::string& text);
    void appendFormattedText(const std::string& text, const std::string& color, bool bold = false);
    // Inserts at position (clamped to the text) in the given color, or in the format
    // of the character before when color is empty.
    void insertText(int position, const std::string& text, const std::string& color = "",
                    bool bold = false);
    // Removes the characters in [start, end) (clamped to the text).
    void removeText(int start, int end);
    // Gives every character the color, in one edit.
    void recolorText(const std::string& color);

    // The text's lines (the document's blocks), first to last.
    std::vector<std::string> getLines() const;
    // The start position of each line, in the same order as getLines.
    std::vector<int> getLineStarts() const;
    // The position of the last occurrence of text that lies within one line, found
    // by walking the lines from the last; -1 when there is none or text is empty.
    int findLastInLine(const std::string& text) const;

    int getCursorPosition() const;
    // Moves the cursor; with keepAnchor the selection extends from the old anchor.
    void setCursorPosition(int position, bool keepAnchor = false);
    void moveCursorToEnd();
    // The selection is [start, end); start == end when nothing is selected.
    int getSelectionStart() const;
    int getSelectionEnd() const;
    std::string getSelectedText() const;
    void select(int start, int end);
    void selectAll();
    void clearSelection();

    void scrollToBottom();
    int getScrollValue() const;
    int getScrollMaximum() const;
    void setScrollValue(int value);

    bool isEditable() const;
    void setEditable(bool editable);
    // Wrapping at the widget's width, or none (then a horizontal scroll bar shows).
    bool isLineWrap() const;
    void setLineWrap(bool wrap);
    // The color of text appended without a color of its own.
    std::string getTextColor() const;
    void setTextColor(const std::string& color);
    std::string getBackground() const;
    void setBackground(const std::string& color);
    void setContextMenuEnabled(bool enabled);
    bool isContextMenuEnabled() const;
    // With false (the default here) Tab is typed into the text instead of moving the focus.
    void setTabChangesFocus(bool changesFocus);

    // The handlers are called only while events are enabled (GObservable).
    void setKeyHandler(KeyHandler handler);
    void setMouseHandler(MouseHandler handler);

    QWidget* getWidget() const override;
    _Internal_QTextEdit* getInternalWidget() const override;
    std::string getType() const override { return "GTextArea"; }

  private:
    friend class _Internal_QTextEdit;
    bool handleKey(QKeyEvent* event);
    bool handleMouse(QMouseEvent* event, int clickCount);

    _Internal_QTextEdit* widget_ = nullptr;  // owned by the toolkit once parented
    std::string textColor_ = "black";
    std::string background_ = "white";
    bool contextMenuEnabled_ = true;
    KeyHandler keyHandler_;
    MouseHandler mouseHandler_;
};
