#include "widgets/gcolorchooser.h"

#include <QColorDialog>

#include "graphics/gcolor.h"
#include "system/gthread.h"

std::string GColorChooser::showDialog(QWidget* parent, const std::string& title,
                                      const std::string& initialColor) {
    // Converted here, so that a colour text that is not a colour raises on the
    // caller's thread.
    const QColor initial =
        initialColor.empty() ? QColor(Qt::white) : GColor::toQColor(initialColor);
    std::string chosen;
    GThread::runOnQtGuiThread([&]() {
        QColorDialog dialog(initial, parent);
        if (!title.empty()) {
            dialog.setWindowTitle(QString::fromStdString(title));
        }
        if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid()) {
            chosen = GColor::convertQColorToColor(dialog.selectedColor());
        }
    });
    return chosen;
}
