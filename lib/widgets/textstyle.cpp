/*
 * Parses color and font texts leniently, falling back to defaults instead of reporting errors, and
 * writes the toolkit's objects back as text.
 */
#include "widgets/textstyle.h"

#include <QString>
#include <QStringList>

namespace textstyle {

QColor toQColor(const std::string& color) {
    // Dropping spaces and case lets "Light Blue" match the toolkit's name "lightblue".
    QString text = QString::fromStdString(color).trimmed().remove(' ').toLower();
    QColor result(text);
    return result.isValid() ? result : QColor(Qt::black);
}

std::string toColorString(const QColor& color) {
    // Alpha is written only when it matters: opaque red gives "#FF0000", red with alpha 128 gives
    // "#80FF0000".
    const QColor::NameFormat form = color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb;
    return color.name(form).toUpper().toStdString();
}

QFont toQFont(const std::string& font) {
    const QStringList parts = QString::fromStdString(font).trimmed().split('-');
    if (parts.isEmpty() || parts.first().trimmed().isEmpty()) {
        return QFont();
    }
    QString family = parts.first().trimmed();
    if (family == QLatin1String("*")) {
        family = QStringLiteral("SansSerif");
    }
    int size = 12;
    bool bold = false;
    bool italic = false;
    // Reads at most two parts after the family, in either order: "Serif-bold-14" and
    // "Serif-14-bold" both give bold at size 14. A missing size stays 12.
    for (int i = 1; i < parts.size() && i <= 2; ++i) {
        const QString part = parts[i].trimmed().toLower();
        bool isNumber = false;
        const int value = part.toInt(&isNumber);
        if (isNumber) {
            size = value;
        }
        bold = bold || part.contains(QLatin1String("bold"));
        italic = italic || part.contains(QLatin1String("italic"));
    }
    QFont result(family, size, bold ? QFont::Bold : QFont::Normal, italic);
    if (family.toLower().contains(QLatin1String("mono")) ||
        family.toLower().contains(QLatin1String("courier"))) {
        result.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    }
    return result;
}

std::string toFontString(const QFont& font) {
    std::string text = font.family().toStdString();
    const int weight = font.weight();
    const bool bold = weight == 63 || weight == 75 || weight == 81 || weight == 87;
    if (bold) {
        text += "-bold";
    }
    if (font.style() == QFont::StyleItalic || font.style() == QFont::StyleOblique) {
        // Bold has already written the hyphen, so both styles share one part, "-bolditalic". This
        // keeps the size within the two parts toQFont reads.
        text += bold ? "italic" : "-italic";
    }
    return text + "-" + std::to_string(font.pointSize());
}

}  // namespace textstyle
