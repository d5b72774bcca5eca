// GDiffGui: the "Compare Output" window. It shows an expected text and the
// student's text side by side, each line numbered, with their scroll bars kept in
// step, and below them the differences found by diffText: expected lines in green,
// student lines in red. Escape closes (hides) the window; every comparison opens a
// new one.
//
//     GDiffGui::showDialog("Expected Output", expected, "Your Output", actual);
#pragma once

#include <memory>
#include <string>

class GTextArea;
class GWindow;
class QSplitter;

class GDiffGui {
  public:
    static constexpr const char* WINDOW_TITLE = "Compare Output";
    static constexpr const char* LINE_NUMBER_COLOR = "#888888";
    static constexpr const char* EXPECTED_COLOR = "#009900";
    static constexpr const char* STUDENT_COLOR = "#bb0000";

    // Opens a new comparison window on the GUI thread; callable from any thread.
    // showCheckBoxes is accepted for compatibility and has no effect.
    static void showDialog(const std::string& name1, const std::string& text1,
                           const std::string& name2, const std::string& text2, int flags = 0,
                           bool showCheckBoxes = false);

    // Scrolls the other text area to this one's position: left to right when
    // leftToRight, else right to left. Clamped to the other bar's range.
    void syncScrollBars(bool leftToRight);

    GWindow* getWindow() const { return window_.get(); }
    GTextArea* getLeftArea() const { return left_.get(); }
    GTextArea* getRightArea() const { return right_.get(); }
    GTextArea* getDifferencesArea() const { return differences_.get(); }

    // The window most recently opened by showDialog, or null.
    static GDiffGui* getLastDialog();

    ~GDiffGui();
    GDiffGui(const GDiffGui&) = delete;
    GDiffGui& operator=(const GDiffGui&) = delete;

  private:
    GDiffGui(const std::string& name1, const std::string& text1, const std::string& name2,
             const std::string& text2, int flags);

    void fillNumbered(GTextArea& area, const std::string& title, const std::string& text);
    void fillDifferences(const std::string& differences);
    void layOut();

    std::string name1_;
    std::string text1_;
    std::string name2_;
    std::string text2_;
    int flags_;
    std::unique_ptr<GWindow> window_;
    std::unique_ptr<GTextArea> left_;
    std::unique_ptr<GTextArea> right_;
    std::unique_ptr<GTextArea> differences_;
    class SplitterPane;
    std::unique_ptr<SplitterPane> pane_;
};
