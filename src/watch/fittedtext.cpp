/*
 * Measures a text with its ending in the given font and shortens only the text until both fit.
 */
#include "watch/fittedtext.h"

#include <QFontMetrics>
#include <QString>

#include "graphics/gfont.h"

const std::string kCutMark = "...";

std::string fittedText(const std::string& text, const std::string& font, double width,
                       const std::string& ending) {
    const QFontMetrics metrics(GFont::toQFont(font));
    QString shown = QString::fromStdString(text);
    const QString end = QString::fromStdString(ending);
    if (metrics.horizontalAdvance(shown + end) <= width) {
        return text + ending;
    }
    const QString more = QString::fromStdString(kCutMark) + end;
    // Stops at an empty text, so a width too narrow for the mark and ending still gets both, wider
    // than asked.
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + more) > width) {
        shown.chop(1);
    }
    return (shown + more).toStdString();
}
