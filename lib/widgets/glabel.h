// GLabel: a line of text shown as a widget, for example in a side region of a window.
//
//     GLabel status("Ready");
//     window.addToRegion(&status, "South");
//     status.setText("Done");
//
// A label can also stand for a text shape: once getGText has made it, adding the
// label to a window's center region draws that shape on the window's canvas instead
// of putting a widget over the canvas. The shape belongs to the label and follows its
// text.
#pragma once

#include <QLabel>
#include <QPointer>
#include <memory>
#include <string>

#include "widgets/ginteractor.h"

class GText;
class GLabel;

// The Qt side of a GLabel.
class _Internal_QLabel : public QLabel, public _Internal_QWidget {
    Q_OBJECT

  public:
    explicit _Internal_QLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

class GLabel : public GInteractor {
  public:
    explicit GLabel(const std::string& text = "");
    ~GLabel() override;

    std::string getText() const;
    // Changes the widget's text and, when it exists, the text shape's.
    void setText(const std::string& text);

    // The label as a text shape with the label's text, made on the first call.
    GText* getGText();
    bool hasGText() const { return gtext_ != nullptr; }

    // GInteractor
    QWidget* getWidget() const override;
    _Internal_QWidget* getInternalWidget() const override;
    std::string getType() const override { return "GLabel"; }

  private:
    QPointer<_Internal_QLabel> widget_;  // deleted with us unless Qt deleted it first
    std::string text_;
    std::unique_ptr<GText> gtext_;
};
