// GText: a line of text whose baseline starts at its location. Width and height come
// from the font's metrics and follow every change of text or font. Its type name is
// "GString".
//
//     GText label("Boston", 100, 50);
//     label.setFont("Serif-BOLD-14");
//     GText note("Boston", 100, 50, "Serif-BOLD-14");   // the same, measured once
//     window.add(&label);
#pragma once

#include <QFont>

#include "graphics/gobject.h"

class GText : public GObject {
  public:
    explicit GText(const std::string& text = "", double x = 0, double y = 0);
    // Made in the font at once ("Monospace-12"): measured once, where the
    // constructor above and setFont measure twice.
    GText(const std::string& text, double x, double y, const std::string& font);
    ~GText() override;

    void draw(QPainter* painter) override;
    // (x, y - ascent, width, height).
    GRectangle getBounds() const override;
    std::string getType() const override;
    using GObject::setFont;
    void setFont(const QFont& font) override;
    void setFont(const std::string& font) override;

    std::string getText() const;
    void setText(const std::string& text);
    double getFontAscent() const;
    double getFontDescent() const;

  protected:
    std::string toStringDetails() const override;

  private:
    // Takes the font and the metrics of text in it (computed on the GUI thread with
    // no lock held), then repaints.
    void applyTextAndFont(const std::string& text, const std::string& fontText);

    std::string text_;
    QFont qfont_;
    double ascent_ = 0;
    double descent_ = 0;
};
