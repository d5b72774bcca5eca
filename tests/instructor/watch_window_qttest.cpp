// A watched disaster search replayed in the real map window, driven with Qt's key
// events as a person drives it: the rings of the covered stack and the stockpiles at
// a mid-search step, the same pixels and texts when a step is reached again from
// the other side, and each key moving the replay as it should.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "disaster/settledcoverage.h"
#include "graphics/gcanvas.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/calltreewindow.h"
#include "watch/coveragewatch.h"
#include "watch/replay.h"
#include "watch/replaysettings.h"
#include "watch/watchmode.h"

namespace {

const std::string kTopOfStack = "#6090FF";
const std::string kLowerOnStack = "#263966";
const std::string kStockpile = "#FFCF60";
const std::string kUnmarked = "#404040";

// line-of-three.dst: A (0, 0), B (1, 0), C (2, 0). In the 962 by 700 window the row
// spans the 842 pixels inside the 60-pixel margins and sits on the centre line of
// the 580 high drawing area: x = 60 + X * 421, y = 60 + 290.
const double kRowY = 350;
double centreX(const std::string& city) {
    return 60 + (city[0] - 'A') * 421.0;
}

std::string colorAt(const QImage& image, double x, double y) {
    const QRgb rgb = image.pixel(static_cast<int>(x), static_cast<int>(y));
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}

// Inside the ring (radii 20 to 30) and inside the disc, clear of the label.
std::string ringColor(const QImage& image, const std::string& city) {
    return colorAt(image, centreX(city), kRowY - 26);
}
std::string discColor(const QImage& image, const std::string& city) {
    return colorAt(image, centreX(city), kRowY - 14);
}

// Every text shown on the canvas, top to bottom and left to right: the call stack
// panel, the city labels and the status line. (Their drawing order changes as
// cities go on and off the stack; what a person reads does not.)
std::vector<std::string> canvasTexts() {
    std::vector<std::tuple<double, double, std::string>> placed;
    GThread::runOnQtGuiThread([&placed] {
        GCanvas* const canvas = visualizerWindow()->getCanvas();
        for (int i = 0; i < canvas->getElementCount(); ++i) {
            const auto* text = dynamic_cast<const GText*>(canvas->getElement(i));
            if (text != nullptr && text->isVisible() && !text->getText().empty()) {
                placed.emplace_back(text->getY(), text->getX(), text->getText());
            }
        }
    });
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> texts;
    for (const auto& entry : placed) {
        texts.push_back(std::get<2>(entry));
    }
    return texts;
}

// The status line's text ("Step 4 of 6, ..."), empty when no replay shows one.
std::string statusLine() {
    for (const std::string& text : canvasTexts()) {
        if (text.rfind("Step ", 0) == 0) {
            return text;
        }
    }
    return "";
}

bool atStep(int step) {
    return statusLine().rfind("Step " + std::to_string(step) + " of ", 0) == 0;
}

QSize frameSize() {
    QSize size;
    GThread::runOnQtGuiThread([&size] { size = visualizerWindow()->getWidget()->size(); });
    return size;
}

// The left edges of the call stack panel's lines ("cover ...") on the canvas.
std::vector<double> callLineLefts() {
    std::vector<double> lefts;
    GThread::runOnQtGuiThread([&lefts] {
        GCanvas* const canvas = visualizerWindow()->getCanvas();
        for (int i = 0; i < canvas->getElementCount(); ++i) {
            const auto* text = dynamic_cast<const GText*>(canvas->getElement(i));
            if (text != nullptr && text->getText().rfind("cover ", 0) == 0) {
                lefts.push_back(text->getX());
            }
        }
    });
    return lefts;
}

void press(Qt::Key key) {
    GThread::runOnQtGuiThread(
        [key] { QTest::keyClick(visualizerWindow()->getCanvas()->getWidget(), key); });
}

// Replays the search of line-of-three.dst for two stockpiles on a thread of its
// own, the way the driver runs it; the test is the person at the keyboard. Its six
// steps: push A, place A, push C, place B, pop C, pop A.
// The speed a person chooses is written to the settings file of the temporary
// folder: these tests keep theirs in a folder of their own.
void keepSettingsApart() {
    static const testsupport::ScratchDir folder("watch-window-settings");
    ::setenv("TMPDIR", folder.path().c_str(), 1);
}

// Replays start playing at once; these tests step through one key by key from a
// replay that waits at step 0, except where they say otherwise.
class WatchedLineOfThree : public ::testing::Test {
  protected:
    void SetUp() override { start(false); }

    void start(bool playing) {
        keepSettingsApart();
        std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
        map = loadDisasterTest(in);
        nameDisasterMap("line-of-three");
        drawDisasterMap(map);
        frameBefore = frameSize();
        setWatchingEnabled(true);
        setReplaysStartPlaying(playing);
        search = std::thread([this] {
            ready = searchCoverageWatched(map, 2, found);
            returned = true;
        });
        // A replay that plays may be past step 0 by the time it is looked at.
        ASSERT_TRUE(testsupport::waitUntil(
            [playing] { return playing ? !statusLine().empty() : atStep(0); }));
    }

    void TearDown() override {
        if (search.joinable()) {
            finish();
        }
        setWatchingEnabled(false);
        setReplaysStartPlaying(true);
    }

    // Ends the replay with Escape and waits for the search to return; failing
    // that, ends it by closing the window.
    void finish() {
        press(Qt::Key_Escape);
        if (!testsupport::waitUntil([this] { return returned.load(); })) {
            ADD_FAILURE() << "Escape did not end the replay";
            GThread::runOnQtGuiThread([] { visualizerWindow()->close(); });
        }
        search.join();
    }

    DisasterTest map;
    QSize frameBefore;
    std::thread search;
    bool ready = false;
    std::atomic<bool> returned{false};
    Set<std::string> found;
};

TEST_F(WatchedLineOfThree, MidSearchFrameShowsTheStackRingsAndStockpiles) {
    for (int step = 1; step <= 4; ++step) {
        press(Qt::Key_Right);
        ASSERT_TRUE(testsupport::waitUntil([step] { return atStep(step); })) << step;
    }
    // After push A, place A, push C, place B: C is being covered on top of A, and
    // A and B hold stockpiles.
    const QImage image = grabMapWindow();
    EXPECT_EQ(ringColor(image, "C"), kTopOfStack);
    EXPECT_EQ(ringColor(image, "A"), kLowerOnStack);
    EXPECT_EQ(ringColor(image, "B"), kUnmarked);
    EXPECT_EQ(discColor(image, "A"), kStockpile);
    EXPECT_EQ(discColor(image, "B"), kStockpile);
    EXPECT_EQ(statusLine(), "Step 4 of 6, depth 2, covering C, 0 stockpiles left");
    const std::vector<std::string> texts = canvasTexts();
    // Each call names the stockpile it is trying and counts it: the innermost
    // call's number left is the status line's.
    const std::vector<std::string> calls = {"cover C: trying B, 0 stockpiles left",
                                            "cover A: trying A, 1 stockpile left"};
    EXPECT_NE(std::search(texts.begin(), texts.end(), calls.begin(), calls.end()), texts.end());

    finish();
    EXPECT_TRUE(ready);
}

TEST_F(WatchedLineOfThree, CallStackStandsBesideTheMapWhileTheReplayRuns) {
    for (int step = 1; step <= 4; ++step) {
        press(Qt::Key_Right);
        ASSERT_TRUE(testsupport::waitUntil([step] { return atStep(step); })) << step;
    }
    // The window is 640 pixels wider, the strip right of the 962-wide map is black,
    // and both call lines stand in it; the map keeps its place (C's ring).
    EXPECT_EQ(frameSize(), QSize(frameBefore.width() + 640, frameBefore.height()));
    const QImage image = grabMapWindow();
    ASSERT_EQ(image.width(), 962 + 640);
    EXPECT_EQ(colorAt(image, 962 + 320, 640), "#000000");
    EXPECT_EQ(colorAt(image, 962 + 2, 350), "#000000");
    EXPECT_EQ(ringColor(image, "C"), kTopOfStack);
    const std::vector<double> lefts = callLineLefts();
    ASSERT_EQ(lefts.size(), 2);
    for (const double left : lefts) {
        EXPECT_GE(left, 962);
    }

    // When the replay ends the window and its drawing have their own size again.
    finish();
    EXPECT_EQ(frameSize(), frameBefore);
    EXPECT_EQ(grabMapWindow().width(), 962);
}

TEST_F(WatchedLineOfThree, StepReachedAgainFromEitherSideLooksTheSame) {
    // Step k forward from the start, on to the last step, then back to step k.
    for (int k = 1; k <= 5; ++k) {
        press(Qt::Key_Home);
        ASSERT_TRUE(testsupport::waitUntil([] { return atStep(0); })) << "step " << k;
        for (int step = 1; step <= k; ++step) {
            press(Qt::Key_Right);
            ASSERT_TRUE(testsupport::waitUntil([step] { return atStep(step); })) << "step " << k;
        }
        const QImage forward = grabMapWindow();
        const std::vector<std::string> forwardTexts = canvasTexts();
        press(Qt::Key_End);
        ASSERT_TRUE(testsupport::waitUntil([] { return atStep(6); })) << "step " << k;
        for (int step = 5; step >= k; --step) {
            press(Qt::Key_Left);
            ASSERT_TRUE(testsupport::waitUntil([step] { return atStep(step); })) << "step " << k;
        }
        EXPECT_TRUE(grabMapWindow() == forward) << "step " << k;
        EXPECT_EQ(canvasTexts(), forwardTexts) << "step " << k;
    }
}

TEST_F(WatchedLineOfThree, KeysMoveTheReplay) {
    // N and B step like the arrows; End and Home jump to the ends.
    const struct {
        Qt::Key key;
        int step;
    } moves[] = {
        {Qt::Key_N, 1},    {Qt::Key_Right, 2}, {Qt::Key_N, 3},
        {Qt::Key_B, 2},    {Qt::Key_Left, 1},  {Qt::Key_End, 6},
        {Qt::Key_Left, 5}, {Qt::Key_Home, 0},  {Qt::Key_Left, 0},
    };
    for (const auto& move : moves) {
        press(move.key);
        const int step = move.step;
        ASSERT_TRUE(testsupport::waitUntil([step] { return atStep(step); }))
            << "after key " << move.key << ": " << statusLine();
    }
    // Space pauses. At the slowest speed (- pressed more times than there are
    // speeds) a playing replay moves on every half second; paused, it must stay put
    // for two seconds.
    press(Qt::Key_Home);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(0); }));
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Minus);
    }
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(1); }));
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(1) || atStep(2); }));
    const std::string paused = statusLine();
    EXPECT_FALSE(testsupport::waitUntil([&paused] { return statusLine() != paused; }, 2))
        << "paused at " << paused << ", moved on to " << statusLine();

    // Escape ends the replay at the final state: the search returns its answer and
    // the status line and panel leave the window.
    finish();
    EXPECT_TRUE(ready);
    EXPECT_EQ(found.size(), 2);
    EXPECT_EQ(statusLine(), "");
}

// The search's calls, A > A>C > B>done (steps 1-6, 3-5 and 4), stand in one column
// of the Call Tree window at zoom 1: box centres at x 58 and y 23, 77 and 131. The
// window follows the replay, and a click or a key there moves the map's replay.
TEST_F(WatchedLineOfThree, TheCallTreeBesideTheMapMovesTheReplayWhenClicked) {
    GWindow* const tree = corvanecpplib::callTreeWindow();
    // The window is shown from the GUI thread once the replay is placed: a loaded
    // machine (the sanitizer builds on two busy cores) may take a while.
    ASSERT_TRUE(testsupport::waitUntil([tree] { return tree->isVisible(); }, 30));
    const auto inTree = [tree](const std::function<void(QWidget*)>& act) {
        GThread::runOnQtGuiThread([tree, &act] { act(tree->getCanvas()->getWidget()); });
    };
    inTree([](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(58, 131)); });
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(4); })) << statusLine();
    inTree([](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); });  // to A>C, made at step 3
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(3); })) << statusLine();
    inTree([](QWidget* w) { QTest::keyClick(w, Qt::Key_Right); });  // the replay's own key
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(4); })) << statusLine();
    // The tree follows the map's replay: at step 5 B>done has returned, green.
    press(Qt::Key_Right);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(5); }));
    const auto pixel = [tree] {
        QImage image;
        GThread::runOnQtGuiThread(
            [tree, &image] { image = tree->getCanvas()->getWidget()->grab().toImage(); });
        return image.pixel(30, 131) | 0xFF000000;
    };
    EXPECT_TRUE(testsupport::waitUntil([&pixel] { return pixel() == qRgb(0x2E, 0xA0, 0x43); }));
}

// Escape at the last step ends the replay on its final state, and the Call Tree
// window shows the final call again though the tree was dragged off it: the root,
// A (steps 1-6), returned green, its box put back in the middle of the row
// (centre x 320 once 500 pixels off to the left, y 23 as before).
TEST_F(WatchedLineOfThree, EndedAtTheLastStepTheTreeShowsTheFinalCallAgain) {
    GWindow* const tree = corvanecpplib::callTreeWindow();
    // The window is shown from the GUI thread once the replay is placed: a loaded
    // machine (the sanitizer builds on two busy cores) may take a while.
    ASSERT_TRUE(testsupport::waitUntil([tree] { return tree->isVisible(); }, 30));
    const auto pixel = [tree](int x, int y) {
        QImage image;
        GThread::runOnQtGuiThread(
            [tree, &image] { image = tree->getCanvas()->getWidget()->grab().toImage(); });
        return image.pixel(x, y) | 0xFF000000;
    };
    const QRgb kSuccess = qRgb(0x2E, 0xA0, 0x43);
    press(Qt::Key_End);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(6); }));
    ASSERT_TRUE(testsupport::waitUntil([&pixel, kSuccess] { return pixel(30, 23) == kSuccess; }));
    // Dragged 500 pixels to the left, the root's box leaves the window.
    GThread::runOnQtGuiThread([tree] {
        QWidget* const w = tree->getCanvas()->getWidget();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(600, 300));
        for (int x = 550; x >= 100; x -= 50) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 300), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(100, 300));
    });
    ASSERT_TRUE(testsupport::waitUntil([&pixel, kSuccess] { return pixel(30, 23) != kSuccess; }));
    ASSERT_NE(pixel(292, 23), kSuccess);
    finish();
    EXPECT_EQ(statusLine(), "");
    EXPECT_TRUE(testsupport::waitUntil([&pixel, kSuccess] { return pixel(292, 23) == kSuccess; }));
}

// What a person did in the next file dialog: the name it offered, and whether a
// name was typed and Enter pressed.
struct FileDialogAnswer {
    std::mutex lock;
    std::string offered;
    bool answered = false;
};

// On the GUI thread, once a file dialog is open and active, notes the name in its
// file-name field and types `path` there in its place, as a person would; gives
// up after 20 s.
std::shared_ptr<FileDialogAnswer> answerNextFileDialog(const std::string& path) {
    auto answer = std::make_shared<FileDialogAnswer>();
    GThread::runOnQtGuiThread([answer, path] {
        auto* timer = new QTimer;
        auto waited = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, answer, path, waited] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                if (++*waited * 10 > 20000) {
                    timer->deleteLater();
                }
                return;
            }
            timer->stop();
            timer->deleteLater();
            auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (field == nullptr) {
                dialog->reject();
                return;
            }
            {
                std::lock_guard<std::mutex> guard(answer->lock);
                answer->offered = field->text().toStdString();
                answer->answered = true;
            }
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromStdString(path));
            QTest::keyClick(field, Qt::Key_Return);
        });
        timer->start(10);
    });
    return answer;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Save Call Tree..." in the Search menu offers the map's name and writes the shown
// tree under the name typed: the PNG, and the SVG with every call, A>C made at
// step 3 and B>done at step 4.
TEST_F(WatchedLineOfThree, SaveCallTreeWritesTheShownTreeUnderTheNameTyped) {
    const testsupport::ScratchDir folder("watch-save-tree");
    addSearchMenu(visualizerWindow());
    QPointer<QAction> item;
    GThread::runOnQtGuiThread(
        [&item] { item = visualizerWindow()->getMenuItem("Search", "Save Call Tree..."); });
    ASSERT_FALSE(item.isNull());
    const std::shared_ptr<FileDialogAnswer> answer =
        answerNextFileDialog(folder.path() + "/slides.png");
    // Chosen as a click chooses it, once the GUI thread is free again.
    GThread::runOnQtGuiThread([item] { QTimer::singleShot(0, item, &QAction::trigger); });
    const std::string png = folder.path() + "/slides-calls.png";
    const std::string svg = folder.path() + "/slides-calls.svg";
    ASSERT_TRUE(testsupport::waitUntil(
        [&svg] { return fileText(svg).find("</svg>") != std::string::npos; }, 20))
        << "no call tree written in " << folder.path();
    {
        std::lock_guard<std::mutex> guard(answer->lock);
        EXPECT_TRUE(answer->answered);
        EXPECT_EQ(answer->offered, "line-of-three-calls.png");
    }
    const std::string text = fileText(svg);
    EXPECT_NE(text.find("<title>step 3: A&gt;C"), std::string::npos) << text;
    EXPECT_NE(text.find("<title>step 4: B&gt;done"), std::string::npos) << text;
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

// Space plays on to the last step, which shows the answer and then ends the
// replay with no key pressed.
TEST_F(WatchedLineOfThree, PlayedToTheEndItShowsTheAnswerAndEndsByItself) {
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(6); }, 20));
    EXPECT_EQ(statusLine(),
              "Step 6 of 6, depth 0, 0 stockpiles left, the answer: stockpiles in A, B");
    ASSERT_TRUE(testsupport::waitUntil([this] { return returned.load(); }, 20))
        << "the replay did not end after its hold";
    search.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(statusLine(), "");
}

// The fewest stockpiles looked for as the driver does: 1 stockpile (B covers all
// three), then 0, which fails. The answer comes from the search before the last,
// so the last step shows B's stockpile though the last search placed none.
class WatchedMinimumOfLineOfThree : public WatchedLineOfThree {
  protected:
    void SetUp() override {
        keepSettingsApart();
        std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
        map = loadDisasterTest(in);
        nameDisasterMap("line-of-three");
        drawDisasterMap(map);
        setWatchingEnabled(true);
        setReplaysStartPlaying(false);
        search = std::thread([this] {
            WatchedCoverage watched(map);
            ready = watched.search(1, found);
            Set<std::string> none;
            ready = ready && !watched.search(0, none);
            watched.replay(found);
            returned = true;
        });
        ASSERT_TRUE(testsupport::waitUntil([] { return atStep(0); }));
    }
};

TEST_F(WatchedMinimumOfLineOfThree, TheLastStepShowsTheAnswerOfAnEarlierSearch) {
    press(Qt::Key_End);
    const std::string answer = ", the answer: stockpiles in B";
    ASSERT_TRUE(testsupport::waitUntil([&answer] {
        const std::string status = statusLine();
        return status.size() > answer.size() &&
               status.compare(status.size() - answer.size(), answer.size(), answer) == 0;
    })) << statusLine();
    const QImage image = grabMapWindow();
    EXPECT_EQ(discColor(image, "B"), kStockpile);
    EXPECT_NE(discColor(image, "A"), kStockpile);
    EXPECT_NE(discColor(image, "C"), kStockpile);
    finish();
    EXPECT_TRUE(ready);
    EXPECT_EQ(found.size(), 1);
}

// Yellowish pixels (the key line's colour, "#FFE080", and its anti-aliased edges)
// in a box of the image.
int yellowPixels(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (qRed(rgb) > 160 && qGreen(rgb) > 120 && qBlue(rgb) < qGreen(rgb) - 40) {
                ++count;
            }
        }
    }
    return count;
}

// What to press stands at the foot of the call strip, in its own colour, with the
// chapter's title above it, from the first step on.
TEST_F(WatchedLineOfThree, TheKeysAreNamedOnTheWindow) {
    const std::vector<std::string> texts = canvasTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Trying 2 stockpiles"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), kReplayKeys), texts.end());
    EXPECT_NE(kReplayKeys.find("Space"), std::string::npos);
    EXPECT_NE(kReplayKeys.find("Escape"), std::string::npos);
    // The line is drawn: yellow text in the black strip's last 20 pixel rows, and
    // none above the heading there.
    const QImage image = grabMapWindow();
    ASSERT_EQ(image.width(), 962 + 640);
    EXPECT_GT(yellowPixels(image, 962, 680, 962 + 640, 700), 50);
    EXPECT_EQ(yellowPixels(image, 962, 600, 962 + 640, 650), 0);
}

// Without a key pressed, a replay plays from its first step to its answer and ends.
class PlayingLineOfThree : public WatchedLineOfThree {
  protected:
    void SetUp() override { start(true); }
};

TEST_F(PlayingLineOfThree, PlaysAtOnceAndEndsWithNoKeyPressed) {
    ASSERT_TRUE(testsupport::waitUntil([] { return atStep(1) || atStep(2) || atStep(3); }, 20))
        << "it did not play on from step 0: " << statusLine();
    ASSERT_TRUE(testsupport::waitUntil([this] { return returned.load(); }, 30));
    search.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(found.size(), 2);
}

// Menu choice 3 watched on line-of-three.dst: the integer program settles the
// minimum (1), the search runs once at 1 for its set, and the binary search's
// counts 1 and 0 are answered from the program. The replay holds that one search
// (6 steps), headed by the line that says where the minimum came from.
TEST(WatchedMinimum, TheOneSearchRunIsHeadedAsTheIntegerProgramsMinimum) {
    keepSettingsApart();
    std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
    const DisasterTest map = loadDisasterTest(in);
    nameDisasterMap("line-of-three");
    drawDisasterMap(map);
    setWatchingEnabled(true);
    setReplaysStartPlaying(false);
    std::atomic<bool> returned{false};
    std::optional<int> minimum;
    std::vector<bool> verdicts;
    std::thread search([&] {
        WatchedCoverage watched(map);
        SettledCoverage settled(map.network, [&watched](int count, Set<std::string>& found,
                                                        CoverageObserver* interrupt) {
            return watched.search(count, found, interrupt);
        });
        minimum = settled.minimum();
        if (minimum) {
            watched.settledByProgram(*minimum);
        }
        Set<std::string> best;
        for (const int count : {1, 0}) {
            Set<std::string> found;
            verdicts.push_back(settled.search(count, found));
            if (verdicts.back()) {
                best = found;
            }
        }
        watched.replay(best);
        returned = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([] { return atStep(0); }, 30)) << statusLine();
    const std::vector<std::string> texts = canvasTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Trying 1 stockpile, the fewest by the integer program"),
              texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Trying 0 stockpiles"), texts.end());
    EXPECT_EQ(statusLine().rfind("Step 0 of 6,", 0), 0u) << statusLine();
    press(Qt::Key_Escape);
    if (!testsupport::waitUntil([&returned] { return returned.load(); }, 30)) {
        ADD_FAILURE() << "Escape did not end the replay";
        GThread::runOnQtGuiThread([] { visualizerWindow()->close(); });
    }
    search.join();
    setWatchingEnabled(false);
    setReplaysStartPlaying(true);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false}));
}

}  // namespace
