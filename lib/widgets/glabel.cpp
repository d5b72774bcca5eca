/*
 * Keeps a label's text in a field and mirrors it to a Qt label and, once getGText has run, to a
 * text shape. The widget is created, changed and deleted on the GUI thread.
 */
#include "widgets/glabel.h"

#include "graphics/gtext.h"
#include "system/gthread.h"

_Internal_QLabel::_Internal_QLabel(QWidget* parent) : QLabel(parent) {}

QSize _Internal_QLabel::sizeHint() const {
    return preferredSizeHint(QLabel::sizeHint());
}

GLabel::GLabel(const std::string& text) : text_(text) {
    GThread::runOnQtGuiThread([this]() {
        widget_ = new _Internal_QLabel();
        widget_->setObjectName(QString::fromLatin1("_Internal_QLabel_") + QString::number(getID()));
        widget_->setText(QString::fromStdString(text_));
    });
}

GLabel::~GLabel() {
    // The QPointer is null if Qt already deleted the widget, for instance along with its parent,
    // and deleting null does nothing.
    GThread::runOnQtGuiThread([this]() { delete widget_.data(); });
}

std::string GLabel::getText() const {
    return text_;
}

void GLabel::setText(const std::string& text) {
    text_ = text;
    GThread::runOnQtGuiThread([this, &text]() {
        if (widget_ != nullptr) {
            widget_->setText(QString::fromStdString(text));
        }
    });
    if (gtext_ != nullptr) {
        gtext_->setText(text);
    }
}

GText* GLabel::getGText() {
    if (gtext_ == nullptr) {
        gtext_ = std::make_unique<GText>(text_);
    }
    // The label keeps ownership, so the pointer is valid only while the label lives.
    return gtext_.get();
}

QWidget* GLabel::getWidget() const {
    return widget_.data();
}

_Internal_QWidget* GLabel::getInternalWidget() const {
    return widget_.data();
}
