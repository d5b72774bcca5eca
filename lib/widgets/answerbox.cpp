/*
 * Ends a message box that has no escape button without an answer: Escape and closing set
 * dismissed, which answer() checks before the clicked button.
 */
#include "widgets/answerbox.h"

#include <QCloseEvent>
#include <QKeyEvent>

_Internal_AnswerBox::_Internal_AnswerBox(QWidget* parent) : QMessageBox(parent) {}

QAbstractButton* _Internal_AnswerBox::answer() const {
    return dismissed ? nullptr : clickedButton();
}

void _Internal_AnswerBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel) && escapeButton() == nullptr) {
        dismissed = true;
        reject();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void _Internal_AnswerBox::closeEvent(QCloseEvent* event) {
    if (escapeButton() == nullptr) {
        dismissed = true;
        // Passes over QMessageBox's handler, which deals in escape buttons, and closes as a plain
        // dialog.
        QDialog::closeEvent(event);
        return;
    }
    QMessageBox::closeEvent(event);
}
