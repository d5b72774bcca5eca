// GConsoleWindow: the one window that shows the program's standard output (black)
// and standard error (red) and takes its standard input, typed in bold blue. Once
// created it owns std::cin, std::cout and std::cerr until shutdown. Programs reach it
// through the console functions of "console/consoleapi.h"; the library creates it at
// start-up when console/console.h is included.
//
//     GConsoleWindow* console = GConsoleWindow::instance();
//     console->setFont("Monospace-14");
//     std::cout << "Name? ";              // shows when std::cin reads
//     std::getline(std::cin, name);       // waits for the user's Enter
//     console->shutdown();                // title gains " [completed]", window stays
//
// Every operation may be called from any thread; window work runs on the GUI thread.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "console/consoleeditor.h"
#include "console/consoletarget.h"
#include "graphics/gwindow.h"

class GTextArea;

namespace corvanecpplib {
namespace qtgui {
class ConsoleStreambufQt;
}
}  // namespace corvanecpplib

class GConsoleWindow : public GWindow, public corvanecpplib::ConsoleTarget {
  public:
    static constexpr const char* DEFAULT_WINDOW_TITLE = "Console";
    static constexpr const char* CONFIG_FILE_NAME = "cvl-jar-settings.txt";
    static constexpr const char* DEFAULT_FONT_FAMILY = "Monospace";
    static constexpr const char* DEFAULT_FONT_WEIGHT = "";
    static constexpr int DEFAULT_FONT_SIZE = 12;
    static constexpr const char* DEFAULT_BACKGROUND_COLOR = "white";
    static constexpr const char* DEFAULT_ERROR_COLOR = "red";
    static constexpr const char* DEFAULT_OUTPUT_COLOR = "black";
    static constexpr const char* USER_INPUT_COLOR = "blue";
    static constexpr const char* DEFAULT_ICON_FILENAME = "cvlicon-large.png";
    static constexpr const char* COMPLETED_SUFFIX = " [completed]";
    static constexpr const char* FAILED_SUFFIX = " [failed]";
    static constexpr const char* ABOUT_TITLE = "About Corvane C++ Library";
    static constexpr const char* LIBRARY_VERSION = "2018/12/28";

    // The window, created (with the application) on first call. Never destroyed.
    static GConsoleWindow* instance();
    // Whether instance() has created the window.
    static bool exists();
    // "Monospace-12": the default family, "-", the size, then "-" and the weight if any.
    static std::string getDefaultFont();

    ~GConsoleWindow() override;

    virtual void clearConsole();
    virtual void copy();
    virtual void cut();
    virtual void paste();
    virtual void selectAll();
    // Everything printed to either stream and every entered line, in order.
    virtual std::string getAllOutput() const;

    // Colors: empty means the default. The output color also recolors the text shown.
    std::string getBackground() const override;
    int getBackgroundInt() const override;
    virtual std::string getOutputColor() const;
    virtual int getOutputColorInt() const;
    virtual std::string getErrorColor() const;
    std::string getForeground() const override;
    int getForegroundInt() const override;
    virtual void setOutputColor(int rgb);
    virtual void setOutputColor(const std::string& color);
    void setForeground(int rgb) override;
    void setForeground(const std::string& color) override;
    virtual void setErrorColor(const std::string& color);
    void setBackground(int rgb) override;
    void setBackground(const std::string& color) override;

    std::string getFont() const override;
    void setFont(const QFont& font) override;
    void setFont(const std::string& font) override;

    virtual bool isClearEnabled() const;
    virtual void setClearEnabled(bool enabled);
    virtual bool isEcho() const;
    virtual void setEcho(bool echo);
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);

    // Reads the settings file: font and colours, and a remembered "watch" turns
    // watching searches on (never off: --watch stays on), unless no one can see the
    // windows (the offscreen platform), where a replay would wait for keys for ever.
    virtual void loadConfiguration();
    // Saves background, output color and font; with prompt the user confirms first.
    virtual void saveConfiguration(bool prompt = true);

    // Queues the lines of a file (or of the numbered script "input-<n>...txt") as input.
    virtual void loadInputScript(int number);
    virtual void loadInputScript(const std::string& filename);

    // ConsoleTarget: called by the console stream buffers on the program thread.
    void print(const std::string& text, bool isStderr = false) override;
    void println(bool isStderr = false) override;
    virtual void println(const std::string& text, bool isStderr = false);
    std::string readLine() override;
    bool isEndOfInput() const override;

    // Saves the whole text to the last file saved to (asking for one the first time).
    virtual void save();
    // An empty name asks with the save-file dialog; a cancelled dialog saves nothing.
    virtual void saveAs(const std::string& filename = "");

    virtual void setConsoleSize(double width, double height);
    void setSize(double width, double height) override;

    virtual void showAboutDialog();
    virtual void showColorDialog(bool background = false);
    virtual void showCompareOutputDialog();
    virtual void showFontDialog();
    virtual void showInputScriptDialog();
    virtual void showPrintDialog();
    virtual void compareOutput(const std::string& filename);
    // Record a test: every line the program has read so far (typed or fed by a
    // script) as an input script, and everything shown (getAllOutput) as its
    // expected output. An empty name asks with the save-file dialog, proposing the
    // next free "input-N.txt" / "expected-output-N.txt" in the working folder; a
    // cancelled dialog saves nothing. True when a file was written.
    virtual bool saveInputScript(const std::string& filename = "");
    virtual bool saveExpectedOutput(const std::string& filename = "");
    virtual void checkForUpdates();
    // Turns watching searches on or off for the next search and remembers it in the
    // settings file, leaving the file's other settings as they are there. The Options
    // menu's "Watch Searches" item shows it. Says so in a dialog when the file
    // cannot be written; watching is changed all the same.
    virtual void setWatchSearches(bool on);

    // Stops taking input and settings, gives the standard streams their earlier
    // buffers back, appends " [completed]" to the title once and makes the text
    // read-only. The window stays open. Safe to call more than once.
    virtual void shutdown();
    virtual bool isShutdown() const;
    // Shuts down, then closes like any window.
    void close() override;

    // The text area in the window's center.
    GTextArea* getTextArea() const { return textArea_.get(); }

  private:
    GConsoleWindow();

    void initMenuBar();
    // The Options menu's "Watch Searches" check box.
    void initWatchItem();
    void initWidgets();
    void redirectStreams();
    void restoreStreams();
    void shutdownFor(bool closingToExit);
    // Marks the window as failed and keeps it on screen while a failing thread holds
    // (see system/failurehold.h).
    void showFailure();

    std::unique_ptr<GTextArea> textArea_;
    std::unique_ptr<corvanecpplib::ConsoleEditor> editor_;
    std::string lastSaveFile_;
    int lastScriptNumber_ = 0;  // of the input script saved or played last; 0 before any
    std::string updateUrl_;

    std::unique_ptr<corvanecpplib::qtgui::ConsoleStreambufQt> outputBuffer_;
    std::unique_ptr<corvanecpplib::qtgui::ConsoleStreambufQt> errorBuffer_;
    std::streambuf* oldCin_ = nullptr;
    std::streambuf* oldCout_ = nullptr;
    std::streambuf* oldCerr_ = nullptr;
    int oldCinExceptions_ = 0;
};
