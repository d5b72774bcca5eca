// How a character of a text area looks (its colour and weight), read from the document as the
// user sees it. Each call runs on the GUI thread and may be made from any thread.
#pragma once

#include <QColor>
#include <string>

class GTextArea;
class QTextEdit;

namespace testsupport {

struct TextLook {
    QColor color;
    bool bold = false;
};

// The character at `position` (0 is the first) of the text.
TextLook textLookAt(const GTextArea& area, int position);
TextLook textLookAt(QTextEdit& edit, int position);

// The character `offset` after the start of the first occurrence of `part`; a part that is
// not in the text fails the calling test and gives an invalid colour.
TextLook textLookOf(const GTextArea& area, const std::string& part, int offset = 0);
TextLook textLookOf(QTextEdit& edit, const std::string& part, int offset = 0);

}  // namespace testsupport
