#include "widgets/gfontchooser.h"

#include <QFontDatabase>
#include <QFontDialog>

#include "graphics/gfont.h"
#include "system/gthread.h"

namespace {

// The dialog shows the style whose name the font carries; a font made from a font
// string carries none, and the dialog would then show the family's first style
// (an oblique one for some families). Name the installed style that matches.
QFont withStyleName(QFont font) {
    const QFontDatabase database;
    for (const QString& style : database.styles(font.family())) {
        const QFont installed = database.font(font.family(), style, font.pointSize());
        if (installed.bold() == font.bold() &&
            (installed.style() != QFont::StyleNormal) == font.italic()) {
            font.setStyleName(style);
            break;
        }
    }
    return font;
}

}  // namespace

std::string GFontChooser::showDialog(QWidget* parent, const std::string& title,
                                     const std::string& initialFont) {
    std::string chosen;
    GThread::runOnQtGuiThread([&]() {
        QFontDialog dialog(withStyleName(GFont::toQFont(initialFont)), parent);
        if (!title.empty()) {
            dialog.setWindowTitle(QString::fromStdString(title));
        }
        if (dialog.exec() == QDialog::Accepted) {
            chosen = GFont::toFontString(dialog.selectedFont());
        }
    });
    return chosen;
}
