// GFileChooser: the modal open-file and save-file dialogs, callable from any
// thread. The filter lists patterns separated by commas.
//
//     std::string name = GFileChooser::showOpenDialog(nullptr, "Open script", "", "*.txt, *.in");
//     if (!name.empty()) { ... }
#pragma once

#include <string>

class QWidget;

class GFileChooser {
  public:
    // The chosen existing file, or "" when cancelled.
    static std::string showOpenDialog(QWidget* parent, const std::string& title,
                                      const std::string& currentDir = "",
                                      const std::string& fileFilter = "");

    // The chosen file name, or "" when cancelled.
    static std::string showSaveDialog(QWidget* parent, const std::string& title,
                                      const std::string& currentDir = "",
                                      const std::string& fileFilter = "");

    // The toolkit's form of a filter: the comma-separated pieces, trimmed, joined by ";;".
    static std::string toToolkitFilter(const std::string& fileFilter);
};
