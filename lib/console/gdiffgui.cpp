/*
 * Opens windows that show two texts with numbered lines side by side and their differences
 * underneath. showDialog builds each GDiffGui on the GUI thread and hands it to a list that keeps
 * it, which is why the raw pointers in callbacks and from getLastDialog stay usable. The
 * constructor works out the differences, creates and fills the three text areas, and lastly calls
 * layOut, which needs those areas to exist. After that the window runs on signals: a scroll in one
 * upper area is passed to the other, and Escape hides the window.
 */
#include "console/gdiffgui.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "collections/vector.h"
#include "console/gconsolewindow.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "util/difftext.h"
#include "util/stringutils.h"
#include "widgets/ginteractor.h"
#include "widgets/gtextarea.h"

namespace {

// Every comparison window stays (hidden once closed) until the process ends, as
// its window does; only the GUI thread touches this list.
std::vector<std::unique_ptr<GDiffGui>>& openDialogs() {
    // Allocated once and never deleted, so no widget destructor runs during static destruction,
    // when the Qt application may already be gone.
    static auto* dialogs = new std::vector<std::unique_ptr<GDiffGui>>();
    return *dialogs;
}

// Falls back to the default font so that a comparison can also be opened while there is no console
// window.
std::string consoleFont() {
    return GConsoleWindow::exists() ? GConsoleWindow::instance()->getFont()
                                    : GConsoleWindow::getDefaultFont();
}

// Joins a Qt splitter and the library's widget base in one object, so SplitterPane can return the
// same pointer from getWidget and getInternalWidget. Qt's own size hint is handed to
// preferredSizeHint, which has the last word.
class InternalSplitter : public QSplitter, public _Internal_QWidget {
  public:
    explicit InternalSplitter(Qt::Orientation orientation) : QSplitter(orientation) {}
    QSize sizeHint() const override { return preferredSizeHint(QSplitter::sizeHint()); }
};

}  // namespace

// The splitters as an interactor, so the window's "Center" region can hold them.
class GDiffGui::SplitterPane : public GInteractor {
  public:
    SplitterPane(QWidget* left, QWidget* right, QWidget* bottom)
        : vertical_(new InternalSplitter(Qt::Vertical)) {
        // The two texts share an inner horizontal splitter, which becomes the upper half of the
        // vertical one; the differences are the lower half. Adding a widget to a splitter also
        // makes the splitter its Qt parent.
        auto* horizontal = new QSplitter(Qt::Horizontal, vertical_);
        horizontal->addWidget(left);
        horizontal->addWidget(right);
        horizontal->setStretchFactor(0, 1);
        horizontal->setStretchFactor(1, 1);
        // QSplitter shares out the available space in proportion to these sizes, so equal values
        // mean equal halves whatever the real width. The equal stretch factors divide later size
        // changes evenly too.
        horizontal->setSizes({1, 1});
        vertical_->addWidget(horizontal);
        vertical_->addWidget(bottom);
        vertical_->setStretchFactor(0, 1);
        vertical_->setStretchFactor(1, 1);
        vertical_->setSizes({1, 1});
    }
    QWidget* getWidget() const override { return vertical_; }
    _Internal_QWidget* getInternalWidget() const override { return vertical_; }
    std::string getType() const override { return "GDiffGui"; }

  private:
    InternalSplitter* vertical_;  // owned by the window once added to its region
};

GDiffGui::GDiffGui(const std::string& name1, const std::string& text1, const std::string& name2,
                   const std::string& text2, int flags)
    : name1_(name1), text1_(text1), name2_(name2), text2_(text2), flags_(flags) {
    const std::string differences = diffText(text1_, text2_, flags_);
    window_ = std::make_unique<GWindow>(800, 600, false);
    window_->setTitle(WINDOW_TITLE);
    // Closing only hides the window, so its widgets, and the lambdas that use them, remain valid
    // afterwards.
    window_->setCloseOperation(GWindow::CLOSE_HIDE);

    const std::string font = consoleFont();
    left_ = std::make_unique<GTextArea>();
    right_ = std::make_unique<GTextArea>();
    differences_ = std::make_unique<GTextArea>();
    for (GTextArea* area : {left_.get(), right_.get(), differences_.get()}) {
        area->setEditable(false);
        area->setLineWrap(false);
        area->setFont(font);
    }
    fillNumbered(*left_, name1_, text1_);
    fillNumbered(*right_, name2_, text2_);
    fillDifferences(differences);
    layOut();
}

GDiffGui::~GDiffGui() = default;

void GDiffGui::fillNumbered(GTextArea& area, const std::string& title, const std::string& text) {
    // A final newline ends the last line; it does not start a numbered one.
    const Vector<std::string> lines = stringSplit(title + ":\n" + text, '\n');
    const int width = static_cast<int>(std::to_string(lines.size()).size());
    for (int index = 0; index < lines.size(); ++index) {
        const std::string number = index == 0 ? "" : std::to_string(index);
        area.appendFormattedText(padLeft(number, width) + "  ", LINE_NUMBER_COLOR);
        // The last line gets no newline, as that would show an empty line without a number below
        // it.
        area.appendText(lines[index] + (index + 1 < lines.size() ? "\n" : ""));
    }
    // Go back to the top, so that both texts start at their first line whatever the appending did
    // to the view.
    area.setCursorPosition(0);
    area.setScrollValue(0);
}

// Colours are chosen by the start of each line, so these two prefixes, with both blanks in
// "STUDENT  >", must match what diffText writes. The heading and all other lines keep the plain
// colour.
void GDiffGui::fillDifferences(const std::string& differences) {
    const Vector<std::string> lines = stringSplit("Differences:\n" + differences, '\n');
    for (int index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const std::string text = line + (index + 1 < lines.size() ? "\n" : "");
        if (startsWith(line, "EXPECTED <")) {
            differences_->appendFormattedText(text, EXPECTED_COLOR);
        } else if (startsWith(line, "STUDENT  >")) {
            differences_->appendFormattedText(text, STUDENT_COLOR);
        } else {
            differences_->appendText(text);
        }
    }
    differences_->setCursorPosition(0);
    differences_->setScrollValue(0);
}

void GDiffGui::layOut() {
    pane_ = std::make_unique<SplitterPane>(left_->getWidget(), right_->getWidget(),
                                           differences_->getWidget());
    window_->addToRegion(pane_.get(), "Center");

    QMainWindow* mainWindow = window_->getWidget();
    auto closeOnEscape = [this](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress || event->key() != Qt::Key_Escape) {
            return false;
        }
        window_->close();
        return true;
    };
    for (GTextArea* area : {left_.get(), right_.get(), differences_.get()}) {
        area->setKeyHandler(closeOnEscape);
    }
    // The key handlers above serve the text areas; this shortcut covers Escape when the focus is
    // elsewhere in the window. mainWindow is its parent and so deletes it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), mainWindow);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, mainWindow, [this]() { window_->close(); });

    // static_cast checks nothing at run time: this relies on the widget of a GTextArea being a
    // QTextEdit.
    auto* leftEdit = static_cast<QTextEdit*>(left_->getWidget());
    auto* rightEdit = static_cast<QTextEdit*>(right_->getWidget());
    QObject::connect(leftEdit->verticalScrollBar(), &QScrollBar::valueChanged, mainWindow,
                     [this]() { syncScrollBars(true); });
    QObject::connect(rightEdit->verticalScrollBar(), &QScrollBar::valueChanged, mainWindow,
                     [this]() { syncScrollBars(false); });

    window_->center();
    window_->setVisible(true);
}

void GDiffGui::syncScrollBars(bool leftToRight) {
    GTextArea* from = leftToRight ? left_.get() : right_.get();
    GTextArea* to = leftToRight ? right_.get() : left_.get();
    // The positions are read when the task runs, not when the signal fires. Setting a bar makes it
    // fire its own sync in the other direction, and the comparison ends that exchange: if the left
    // moves to 30, the right is set to 30, and the sync back finds 30 on both sides and does
    // nothing.
    GThread::runOnQtGuiThreadAsync([from, to]() {
        const int value = std::max(0, std::min(from->getScrollValue(), to->getScrollMaximum()));
        if (to->getScrollValue() != value) {
            to->setScrollValue(value);
        }
    });
}

void GDiffGui::showDialog(const std::string& name1, const std::string& text1,
                          const std::string& name2, const std::string& text2, int flags,
                          bool /*showCheckBoxes*/) {
    // The lambda holds references to the caller's arguments, so this relies on runOnQtGuiThread
    // returning only after the lambda has run. Plain new is used because std::make_unique cannot
    // reach the private constructor.
    GThread::runOnQtGuiThread([&]() {
        openDialogs().push_back(
            std::unique_ptr<GDiffGui>(new GDiffGui(name1, text1, name2, text2, flags)));
    });
}

// The list keeps ownership, so the caller must not delete the result. A window that has been
// closed still counts, as closing does not take it off the list.
GDiffGui* GDiffGui::getLastDialog() {
    GDiffGui* last = nullptr;
    GThread::runOnQtGuiThread([&last]() {
        if (!openDialogs().empty()) {
            last = openDialogs().back().get();
        }
    });
    return last;
}
