/*
 * Draws a line of text and keeps its measured size in step with it. The constructors, setText and
 * setFont all pass through applyTextAndFont, which measures first, stores text, font and metrics
 * together under the shape's lock, and then repaints. Drawing and getBounds use the stored values,
 * so neither measures again.
 */
#include "graphics/gtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <exception>

#include "graphics/gfont.h"
#include "system/gthread.h"

namespace {

const char* const kDefaultFont = "Dialog-13";

struct TextMetrics {
    QFont font;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
};

TextMetrics measure(const std::string& text, const std::string& fontText) {
    TextMetrics result;
    result.font = GFont::toQFont(fontText);
    const QFontMetrics metrics(result.font);
    result.width = metrics.horizontalAdvance(QString::fromStdString(text));
    result.height = metrics.height();
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    return result;
}

// Fonts are the GUI thread's business; measure there when it exists.
TextMetrics measureOnGuiThread(const std::string& text, const std::string& fontText) {
    if (!GThread::guiThreadExists()) {
        return measure(text, fontText);
    }
    // The lambda fills these two by reference, so reading them below relies on runOnQtGuiThread
    // returning only after the lambda has run.
    TextMetrics result;
    std::exception_ptr failure;
    // Nothing may be thrown into the GUI thread's event loop: carry it back here.
    GThread::runOnQtGuiThread([&] {
        try {
            result = measure(text, fontText);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

}  // namespace

GText::GText(const std::string& text, double x, double y) : GObject(x, y, 0, 0) {
    applyTextAndFont(text, kDefaultFont);
}

GText::GText(const std::string& text, double x, double y, const std::string& font)
    : GObject(x, y, 0, 0) {
    applyTextAndFont(text, font);
}

GText::~GText() {
    // Done while the object is still a GText: once the base destructor runs, virtual calls no
    // longer reach this class's draw and getBounds.
    detachFromParent();
}

void GText::applyTextAndFont(const std::string& text, const std::string& fontText) {
    // Measured with no lock held: the GUI thread may be painting this shape.
    const TextMetrics metrics = measureOnGuiThread(text, fontText);
    {
        Guard guard(lock_);
        text_ = text;
        fontText_ = fontText;
        qfont_ = metrics.font;
        width_ = metrics.width;
        height_ = metrics.height;
        ascent_ = metrics.ascent;
        descent_ = metrics.descent;
    }
    repaint();
}

void GText::draw(QPainter* painter) {
    Guard guard(lock_);
    paintPrepared(painter, [&] {
        painter->drawText(QPoint(static_cast<int>(x_), static_cast<int>(y_)),
                          QString::fromStdString(text_));
    });
}

GRectangle GText::getBounds() const {
    Guard guard(lock_);
    // y_ is the baseline, so the top lies one ascent higher: y 50 with ascent 12 gives a top of
    // 38.
    return GRectangle(x_, y_ - ascent_, width_, height_);
}

std::string GText::getType() const {
    return "GString";
}

void GText::setFont(const QFont& font) {
    setFont(GFont::toFontString(font));
}

void GText::setFont(const std::string& font) {
    // getText copies the text under its own short lock, so none is held while measuring.
    applyTextAndFont(getText(), font);
}

std::string GText::getText() const {
    Guard guard(lock_);
    return text_;
}

void GText::setText(const std::string& text) {
    applyTextAndFont(text, getFont());
}

double GText::getFontAscent() const {
    Guard guard(lock_);
    return ascent_;
}

double GText::getFontDescent() const {
    Guard guard(lock_);
    return descent_;
}

std::string GText::toStringDetails() const {
    // No Guard here, since getText takes the lock itself.
    return "text=\"" + getText() + "\"";
}
