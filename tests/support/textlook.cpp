/*
 * Reads a character's colour and weight from a QTextEdit's document. The GTextArea overloads pass
 * on their inner widget, and both lookups end in lookOnGuiThread, called from a lambda that is
 * handed to runOnQtGuiThread and writes its result into the caller's local variables.
 */
#include "textlook.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "system/gthread.h"
#include "widgets/gtextarea.h"

namespace testsupport {

namespace {

// A cursor's format is that of the character before it.
TextLook lookOnGuiThread(QTextEdit& edit, int position) {
    QTextCursor cursor(edit.document());
    // Position 0 puts the cursor at 1, just past the first character.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return {format.foreground().color(), format.fontWeight() >= QFont::Bold};
}

}  // namespace

TextLook textLookAt(QTextEdit& edit, int position) {
    TextLook look;
    GThread::runOnQtGuiThread([&]() { look = lookOnGuiThread(edit, position); });
    return look;
}

TextLook textLookAt(const GTextArea& area, int position) {
    return textLookAt(*area.getInternalWidget(), position);
}

TextLook textLookOf(QTextEdit& edit, const std::string& part, int offset) {
    TextLook look;
    bool found = false;
    GThread::runOnQtGuiThread([&]() {
        // The search ignores case, as QTextDocument::find does without flags.
        const QTextCursor at = edit.document()->find(QString::fromStdString(part));
        found = !at.isNull();
        if (found) {
            look = lookOnGuiThread(edit, at.selectionStart() + offset);
        }
    });
    EXPECT_TRUE(found) << "\"" << part << "\" is not in the text";
    return look;
}

TextLook textLookOf(const GTextArea& area, const std::string& part, int offset) {
    return textLookOf(*area.getInternalWidget(), part, offset);
}

}  // namespace testsupport
