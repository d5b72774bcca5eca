// The console's text and typing, driven with real key events on a text area: output
// colors and line breaks, type-ahead, queued lines, end of input, history and
// editing inside the typed fragment. Runs offscreen; reads run on a helper thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "console/consoleeditor.h"
#include "console/consolestreambufqt.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "textlook.h"
#include "widgets/gtextarea.h"

using corvanecpplib::ConsoleEditor;

namespace {

// Waits (without a fixed sleep) until cond holds; false after 5 seconds.
using testsupport::waitUntil;

// Each test gets its own text area, an editor bound to it and at most one pending read. Key events
// run on the GUI thread, while startRead() and finishRead() bracket a readLine() on another
// thread, because that call blocks until a line, the end of input or a shutdown arrives.
class ConsoleEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        area = std::make_unique<GTextArea>();
        editor = std::make_unique<ConsoleEditor>(*area, ConsoleEditor::WindowHooks{});
        GThread::runOnQtGuiThread([this]() {
            area->getWidget()->resize(400, 300);
            area->getWidget()->show();
        });
    }

    // The order matters. shutdown() releases a read that is still waiting, so that wait() can
    // return, and the editor goes before the area it was built on. reader is not valid when no
    // read was started or when finishRead() has already taken its result.
    void TearDown() override {
        editor->shutdown();
        if (reader.valid()) {
            reader.wait();
        }
        editor.reset();
        area.reset();
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        GThread::runOnQtGuiThread([this, k, mods]() {
            QTest::keyClick(area->getInternalWidget(), static_cast<Qt::Key>(k), mods);
        });
    }

    // The text is captured by reference, which relies on runOnQtGuiThread() returning only after
    // the lambda has run. The same holds for the tests that fill a local variable on the GUI
    // thread and compare it right afterwards.
    void type(const std::string& text) {
        GThread::runOnQtGuiThread([this, &text]() {
            QTest::keyClicks(area->getInternalWidget(), QString::fromStdString(text));
        });
    }

    // Starts a read on a helper thread and waits until it is waiting for input.
    void startRead() {
        // launch::async forces a thread of its own; a deferred call would not begin before get(),
        // and the wait below would time out. An earlier read must have been finished first, since
        // assigning over a pending future from std::async blocks until it is done.
        reader = std::async(std::launch::async, [this]() { return editor->readLine(); });
        ASSERT_TRUE(waitUntil([this]() { return editor->isReadingInput(); }));
    }

    // get() leaves reader invalid, so TearDown() does not wait for it again and the next
    // startRead() can store a new read.
    std::string finishRead() {
        EXPECT_EQ(reader.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        return reader.get();
    }

    // After a text that ends in a line break this is the empty line behind the break, not the last
    // line with characters in it.
    std::string lastLine() const { return area->getLines().back(); }

    testsupport::TextLook lookAt(int position) const {
        return testsupport::textLookAt(*area, position);
    }

    std::unique_ptr<GTextArea> area;
    std::unique_ptr<ConsoleEditor> editor;
    std::future<std::string> reader;
};

// The "\r\n" after a counts as one break and the lone "\r" after b as another, which gives three
// lines. The recorded output holds "\n" for both forms.
TEST_F(ConsoleEditorTest, CarriageReturnsAndLineFeedsEndLines) {
    editor->print("a\r\nb\rc", false);
    EXPECT_EQ(area->getLines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(editor->getAllOutput(), "a\nb\nc");
}

// The same through an output stream, whose buffer cuts lines before the editor
// sees them; a "\r\n" split by a flush is still one line break.
TEST(ConsoleEditorStream, CarriageReturnsAndLineFeedsEndLinesThroughTheStream) {
    const struct {
        // A line feed joins only the carriage return directly before it. In "a\r" then "\r\nb" the
        // first return ends the line a, and the second return with its line feed ends an empty
        // line, hence "a\n\nb".
        std::vector<std::string> pieces;  // each flushed in turn
        std::string allOutput;
    } cases[] = {
        {{"a\r\nb\rc"}, "a\nb\nc"},
        {{"read\r\n", "next\n"}, "read\nnext\n"},  // a CR LF line printed with endl
        {{"a\r", "\nb"}, "a\nb"},
        {{"a\r", "\r\nb"}, "a\n\nb"},
        {{"\r\n\r\n"}, "\n\n"},
    };
    for (const auto& c : cases) {
        // A fresh editor for each case keeps the output of earlier ones out of getAllOutput().
        // Destruction runs in reverse order, so the stream goes before its buffer, and the buffer
        // before the editor and the area.
        GTextArea area;
        ConsoleEditor editor(area, ConsoleEditor::WindowHooks{});
        corvanecpplib::qtgui::ConsoleStreambufQt buffer(editor, false);
        std::ostream out(&buffer);
        for (const std::string& piece : c.pieces) {
            out << piece << std::flush;
        }
        EXPECT_EQ(c.allOutput, editor.getAllOutput()) << c.pieces.front();
    }
    GTextArea area;
    ConsoleEditor editor(area, ConsoleEditor::WindowHooks{});
    corvanecpplib::qtgui::ConsoleStreambufQt buffer(editor, false);
    std::ostream out(&buffer);
    out << "a\r\nb\rc" << std::flush;
    EXPECT_EQ(area.getLines(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ConsoleEditorTest, OutputErrorAndTypedInputHaveTheirColors) {
    editor->print("out\n", false);
    editor->print("err\n", true);
    type("in");
    const struct {
        // Positions count line breaks as characters: "out\n" fills 0 to 3 and "err\n" 4 to 7, so
        // the typed text starts at 8.
        int position;
        QColor color;
        bool bold;
    } cases[] = {
        {0, QColor(Qt::black), false},  // o
        {4, QColor(Qt::red), false},    // e
        {8, QColor(Qt::blue), true},    // i
    };
    for (const auto& c : cases) {
        const testsupport::TextLook look = lookAt(c.position);
        EXPECT_EQ(look.color, c.color) << "at " << c.position;
        EXPECT_EQ(look.bold, c.bold) << "at " << c.position;
    }

    // And on screen: the second line carries red pixels, the first none.
    QImage shot;
    // Widgets may be painted only on the GUI thread, so the picture is grabbed there and handed
    // back through the captured reference.
    GThread::runOnQtGuiThread([this, &shot]() {
        QWidget* viewport = area->getInternalWidget()->viewport();
        shot = viewport->grab().toImage();
    });
    // An empty picture gives a line height of 0. The range for the second line is then empty too,
    // its count is 0, and the last check fails instead of passing unnoticed.
    const int lineHeight =
        shot.height() > 0 ? QFontMetrics(area->getInternalWidget()->font()).lineSpacing() : 0;
    // Counts rows from top up to but not including bottom, clamped to the picture, so a range
    // reaching past an edge never asks for a pixel outside it.
    auto redPixelsInRows = [&shot](int top, int bottom) {
        int count = 0;
        for (int y = std::max(0, top); y < std::min(bottom, shot.height()); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor px = shot.pixelColor(x, y);
                // The limits are loose because smoothed letter edges blend with the background:
                // (200, 60, 60) still counts as red. White fails on green and blue, while black
                // and blue text fail on red.
                count += px.red() > 150 && px.green() < 90 && px.blue() < 90;
            }
        }
        return count;
    };
    const int margin = 4;  // the document's own margin above the first line
    EXPECT_EQ(redPixelsInRows(0, margin + lineHeight), 0);
    EXPECT_GT(redPixelsInRows(margin + lineHeight, margin + 2 * lineHeight), 0);
}

// The typed text follows the prompt on the same line, but the input buffer holds only the typed
// part. Enter moves that part to the queue even though no read is waiting, and its echo with a
// line break joins the recorded output.
TEST_F(ConsoleEditorTest, TypingAheadShowsAtTheEndAndEnterQueuesTheLine) {
    editor->print("Enter your choice: ", false);
    type("42");
    EXPECT_EQ(lastLine(), "Enter your choice: 42");
    EXPECT_EQ(editor->getInputBuffer(), "42");
    key(Qt::Key_Return);
    EXPECT_EQ(editor->getInputBuffer(), "");
    // The read finds the queued line at once, without anyone typing.
    EXPECT_EQ(editor->readLine(), "42");
    EXPECT_EQ(editor->getAllOutput(), "Enter your choice: 42\n");
}

TEST_F(ConsoleEditorTest, EnterQueuesLinesInOrderForLaterReads) {
    type("first");
    key(Qt::Key_Enter);
    type("second");
    key(Qt::Key_Return);
    // Enter with nothing typed queues an empty line, which the third read returns and which counts
    // in the history as well. The three line breaks leave four lines on screen, the last one
    // behind the final break.
    key(Qt::Key_Return);
    EXPECT_EQ(editor->readLine(), "first");
    EXPECT_EQ(editor->readLine(), "second");
    EXPECT_EQ(editor->readLine(), "");
    EXPECT_EQ(area->getLines(), (std::vector<std::string>{"first", "second", "", ""}));
    EXPECT_EQ(editor->getInputHistory().size(), 3);
}

TEST_F(ConsoleEditorTest, ControlDOnAnEmptyLineEndsTheRead) {
    startRead();
    key(Qt::Key_D, Qt::ControlModifier);
    // An entered empty line also reads as "", so the result alone does not show that the input has
    // ended; isEndOfInput() does.
    EXPECT_EQ(finishRead(), "");
    EXPECT_TRUE(editor->isEndOfInput());
    // Every later read reports end of input at once.
    EXPECT_EQ(editor->readLine(), "");
}

TEST_F(ConsoleEditorTest, ControlDAfterTypedCharactersDoesNothing) {
    startRead();
    type("ab");
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(editor->isEndOfInput());
    // The timeout is the expected outcome here: the read must still be waiting after Control-D,
    // with "ab" kept for the Enter that follows.
    EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_EQ(lastLine(), "ab");
    key(Qt::Key_Return);
    EXPECT_EQ(finishRead(), "ab");
}

TEST_F(ConsoleEditorTest, HistoryUpUpUpDown) {
    // Two complete reads put "first" and then "second" into the history before the walk through it
    // starts.
    for (const char* line : {"first", "second"}) {
        startRead();
        type(line);
        key(Qt::Key_Return);
        EXPECT_EQ(finishRead(), line);
    }
    editor->print("> ", false);
    startRead();
    // An empty line lies beyond both ends of the history. The third Up passes the oldest entry and
    // shows "", and Down from there returns to "first". The second Down past the newest entry does
    // not move further away, so a single Up brings back "second".
    const struct {
        int key;
        const char* shown;
    } steps[] = {
        {Qt::Key_Up, "second"},   {Qt::Key_Up, "first"},  {Qt::Key_Up, ""}, {Qt::Key_Down, "first"},
        {Qt::Key_Down, "second"}, {Qt::Key_Down, ""},      // past the newest entry
        {Qt::Key_Down, ""},       {Qt::Key_Up, "second"},  // back at the newest at once
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(editor->getInputBuffer(), step.shown);
        // Recalling an entry replaces only the typed fragment; the prompt in front of it has to
        // survive each step.
        EXPECT_EQ(lastLine(), std::string("> ") + step.shown);
    }
    key(Qt::Key_Return);
    EXPECT_EQ(finishRead(), "second");
}

TEST_F(ConsoleEditorTest, EditingStaysInsideTheTypedFragment) {
    // Each case starts with the cursor behind "abcd". Two Lefts put it between b and c, so
    // Backspace removes b and leaves "acd". Six Lefts are two more than there are letters, yet x
    // lands before a and not inside the prompt. Home and two Rights put y behind b.
    const struct {
        const char* name;
        std::vector<int> keys;
        const char* typedAfter;
        const char* line;
    } cases[] = {
        {"backspace between b and c", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace}, "", "acd"},
        {"backspace at the fragment start", {Qt::Key_Home, Qt::Key_Backspace}, "", "abcd"},
        {"delete at the fragment start", {Qt::Key_Home, Qt::Key_Delete}, "", "bcd"},
        {"delete at the end takes the last", {Qt::Key_Delete}, "", "abc"},
        {"left stops at the fragment start",
         {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
         "x",
         "xabcd"},
        {"right stops at the fragment end",
         {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right},
         "y",
         "abycd"},
        {"end returns to the fragment end", {Qt::Key_Home, Qt::Key_End}, "z", "abcdz"},
    };
    for (const auto& c : cases) {
        // The Enter that ended the previous case also ended its line, so this prompt starts a new
        // one and lastLine() shows the current case alone.
        editor->print("prompt> ", false);
        startRead();
        type("abcd");
        for (int k : c.keys) {
            key(k);
        }
        type(c.typedAfter);
        EXPECT_EQ(lastLine(), std::string("prompt> ") + c.line) << c.name;
        key(Qt::Key_Return);
        EXPECT_EQ(finishRead(), c.line) << c.name;
    }
}

// The old keyboards' copy and paste: Ctrl+Insert copies like Ctrl+C, Shift+Insert pastes like
// Ctrl+V. Insert alone toggles overwrite in other editors, which this one has not, so it must
// leave the line as it is.
TEST_F(ConsoleEditorTest, InsertKeysCopyAndPasteAndInsertAloneDoesNothing) {
    editor->print("copied", false);
    // Select all takes what the area shows, so the printed text has to be there before the keys
    // are sent.
    ASSERT_TRUE(waitUntil([this]() { return area->getText() == "copied"; }));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QString clipboard;
    GThread::runOnQtGuiThread([&clipboard]() { clipboard = QGuiApplication::clipboard()->text(); });
    EXPECT_EQ(clipboard.toStdString(), "copied");

    GThread::runOnQtGuiThread([]() { QGuiApplication::clipboard()->setText("pasted"); });
    // The line break puts the input on a line of its own, so that lastLine() is "ab" without
    // "copied" before it.
    editor->print("\n", false);
    startRead();
    type("ab");
    key(Qt::Key_Insert);
    EXPECT_EQ(lastLine(), "ab");
    // The paste goes in at the cursor, behind "ab", and becomes part of the typed line that the
    // read returns.
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(lastLine(), "abpasted");
    key(Qt::Key_Return);
    EXPECT_EQ(finishRead(), "abpasted");
}

// With no read waiting and nothing typed there is no fragment to edit, and printed output must not
// be open to either key.
TEST_F(ConsoleEditorTest, BackspaceOutsideAReadChangesNothing) {
    editor->print("output", false);
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    EXPECT_EQ(area->getText(), "output");
}

TEST_F(ConsoleEditorTest, ClearEmptiesTheTextOnlyWhenEnabled) {
    // With clearing disabled the text stays and this line is printed below it instead, so it also
    // enters the recorded output.
    const std::string cleared = ConsoleEditor::kClearedLine;
    const struct {
        bool enabled;
        std::string typed;  // before the clear, during a read
        std::string text;
    } cases[] = {
        {true, "", ""},
        {false, "", "keep\n" + cleared + "\n"},
        // Characters typed but not entered stay on screen as they stay in the line.
        {true, "ab", "ab"},
    };
    for (const auto& c : cases) {
        // This empties only the area between cases. The editor keeps its record across all three,
        // which is why the final check lists the output of each case in turn.
        area->setText("");
        editor->setClearEnabled(c.enabled);
        editor->print("keep\n", false);
        startRead();
        type(c.typed);
        key(Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(area->getText(), c.text) << "clearing enabled: " << c.enabled;
        // Typing goes on where it was before the clear: with "ab" already there, the read returns
        // "abc".
        type("c");
        key(Qt::Key_Return);
        EXPECT_EQ(finishRead(), c.typed + "c") << "typed before the clear: " << c.typed;
    }
    // The record of everything printed is never cleared.
    EXPECT_EQ(editor->getAllOutput(), "keep\nc\nkeep\n" + cleared + "\nc\nkeep\nabc\n");
}

TEST_F(ConsoleEditorTest, AfterShutdownInputIsIgnoredAndReadsReturnAtOnce) {
    editor->print("done\n", false);
    // TearDown() calls shutdown() again, so a second call must do no harm.
    editor->shutdown();
    type("late");
    key(Qt::Key_Return);
    EXPECT_EQ(area->getText(), "done\n");
    EXPECT_EQ(editor->getInputHistory().size(), 0);
    // This read runs on the test's own thread, where nothing could wake it; it has to return
    // without waiting.
    EXPECT_EQ(editor->readLine(), "");
    EXPECT_FALSE(area->isEditable());
}

TEST_F(ConsoleEditorTest, ShutdownEndsAWaitingRead) {
    startRead();
    editor->shutdown();
    EXPECT_EQ(finishRead(), "");
}

TEST_F(ConsoleEditorTest, ScriptLinesComeFirstAndShowAsTypedInput) {
    type("typed");
    key(Qt::Key_Return);
    // The typed line is already queued at this point, yet the script line is read before it.
    editor->setInputScript(Vector<std::string>{"scripted"});
    EXPECT_EQ(editor->readLine(), "scripted");
    EXPECT_EQ(editor->readLine(), "typed");
    ASSERT_TRUE(
        waitUntil([this]() { return area->getText().find("scripted\n") != std::string::npos; }));
    // Script lines are not history.
    EXPECT_EQ(editor->getInputHistory(), Vector<std::string>{"typed"});
}

}  // namespace
