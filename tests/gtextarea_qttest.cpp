// The text area on its own, as the console and a side-by-side comparison use it:
// colored appends, ranges, the last occurrence within a line, read-only mode,
// wrapping, scrolling, and handlers that swallow events. Runs offscreen.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "system/gthread.h"
#include "textlook.h"
#include "widgets/gtextarea.h"

namespace {

// Gives each test a fresh text area that is already sized and shown, because gtest builds a new
// fixture object per test. The tests call GTextArea directly but go through
// GThread::runOnQtGuiThread wherever they touch the Qt widget underneath, since Qt allows widgets
// to be used from its GUI thread alone.
class GTextAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        area = std::make_unique<GTextArea>();
        GThread::runOnQtGuiThread([this]() {
            // The scrolling tests rely on this size: their text has to be wider than 300 pixels or
            // taller than 120.
            area->getWidget()->resize(300, 120);
            area->getWidget()->show();
        });
    }

    QColor colorAt(int position) const { return testsupport::textLookAt(*area, position).color; }

    std::unique_ptr<GTextArea> area;
};

TEST_F(GTextAreaTest, NumberedLinesInTwoColors) {
    area->setEditable(false);
    area->setLineWrap(false);
    for (const char* line : {"alpha", "beta"}) {
        // An empty area counts as one empty line, so the size before an append is the number of
        // the line about to be written: 1 for alpha, then 2 once its line break has opened the
        // next.
        const int number = static_cast<int>(area->getLines().size());
        area->appendFormattedText(std::to_string(number) + "  ", "#888888");
        area->appendFormattedText(std::string(line) + "\n", "black");
    }
    EXPECT_EQ(area->getLines(), (std::vector<std::string>{"1  alpha", "2  beta", ""}));
    EXPECT_EQ(area->getLineStarts(), (std::vector<int>{0, 9, 17}));
    EXPECT_EQ(colorAt(0), QColor(0x88, 0x88, 0x88));
    EXPECT_EQ(colorAt(3), QColor(Qt::black));
    EXPECT_EQ(colorAt(9), QColor(0x88, 0x88, 0x88));
}

TEST_F(GTextAreaTest, RangesAreClampedToTheText) {
    const struct {
        const char* name;
        int start;
        int end;
        const char* left;
    } cases[] = {
        {"middle", 1, 3, "ade"},
        {"start before the text", -5, 2, "cde"},
        {"end after the text", 3, 99, "abc"},
        {"empty range", 2, 2, "abcde"},
    };
    for (const auto& c : cases) {
        area->setText("abcde");
        // The end is exclusive: 1 to 3 takes out b and c. Bounds outside the text are pulled in,
        // so -5 to 2 removes a and b.
        area->removeText(c.start, c.end);
        EXPECT_EQ(area->getText(), c.left) << c.name;
    }
    area->setText("ab");
    area->insertText(99, "c", "red", true);
    EXPECT_EQ(area->getText(), "abc");
    EXPECT_EQ(colorAt(2), QColor(Qt::red));
}

TEST_F(GTextAreaTest, FindLastInLineWalksFromTheLastLine) {
    area->setText("x = 1\nabc abc\nab\n");
    const struct {
        const char* text;
        int position;
    } cases[] = {
        {"abc", 10},                  // the later one on the second line
        {"ab", 14},                   // the third line wins over the second
        {"x = 1", 0}, {"c\nab", -1},  // never across a line break
        {"zzz", -1},  {"", -1},
    };
    for (const auto& c : cases) {
        // Positions count from the start of the whole text: the second line begins at 6, so its
        // later abc is at 10. "c\nab" does occur at 12 but spans a break, so it gives -1.
        EXPECT_EQ(area->findLastInLine(c.text), c.position) << '"' << c.text << '"';
    }
}

TEST_F(GTextAreaTest, ReadOnlyTextIgnoresTyping) {
    area->setText("fixed");
    area->setEditable(false);
    GThread::runOnQtGuiThread([this]() { QTest::keyClicks(area->getInternalWidget(), "xyz"); });
    EXPECT_EQ(area->getText(), "fixed");
    area->setEditable(true);
    // Without this, "fixed!" would depend on where setText left the cursor.
    area->moveCursorToEnd();
    GThread::runOnQtGuiThread([this]() { QTest::keyClicks(area->getInternalWidget(), "!"); });
    EXPECT_EQ(area->getText(), "fixed!");
}

TEST_F(GTextAreaTest, WithoutWrappingALongLineScrollsSideways) {
    // There is no space to break at, so wrapping has to split the run of letters itself to bring
    // the horizontal maximum to 0.
    const std::string longLine(300, 'w');
    area->setText(longLine);
    const struct {
        bool wrap;
        bool scrollsSideways;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        area->setLineWrap(c.wrap);
        int horizontalMax = 0;
        GThread::runOnQtGuiThread([this, &horizontalMax]() {
            horizontalMax = area->getInternalWidget()->horizontalScrollBar()->maximum();
        });
        EXPECT_EQ(horizontalMax > 0, c.scrollsSideways) << "wrap " << c.wrap;
    }
}

TEST_F(GTextAreaTest, ScrollValueIsClampedAndBottomIsTheMaximum) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    area->setText(text);
    const int maximum = area->getScrollMaximum();
    // With a maximum of 0 the clamping checks below would prove nothing.
    ASSERT_GT(maximum, 0);
    area->setScrollValue(maximum + 500);
    EXPECT_EQ(area->getScrollValue(), maximum);
    area->setScrollValue(-3);
    EXPECT_EQ(area->getScrollValue(), 0);
    area->scrollToBottom();
    EXPECT_EQ(area->getScrollValue(), maximum);
}

TEST_F(GTextAreaTest, HandlersSwallowEventsOnlyWhileEventsAreEnabled) {
    int seen = 0;
    area->setKeyHandler([&seen](QKeyEvent* event) {
        // keyClicks sends a press and a release per character, so the type check keeps the count
        // at 2 for "ab". Returning true swallows the event.
        seen += event->type() == QEvent::KeyPress;
        return true;
    });
    GThread::runOnQtGuiThread([this]() { QTest::keyClicks(area->getInternalWidget(), "ab"); });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(area->getText(), "");
    area->setEventsEnabled(false);
    GThread::runOnQtGuiThread([this]() { QTest::keyClicks(area->getInternalWidget(), "c"); });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(area->getText(), "c");
}

TEST_F(GTextAreaTest, SelectionAndItsText) {
    area->setText("one\ntwo");
    area->select(2, 5);
    EXPECT_EQ(area->getSelectionStart(), 2);
    EXPECT_EQ(area->getSelectionEnd(), 5);
    // Positions 2, 3 and 4 are e, the line break and t. QTextCursor itself reports a break as
    // U+2029; callers here get a plain line feed.
    EXPECT_EQ(area->getSelectedText(), "e\nt");
    area->clearSelection();
    EXPECT_EQ(area->getSelectedText(), "");
}

}  // namespace
