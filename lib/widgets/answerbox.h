// _Internal_AnswerBox: the message box behind GOptionPane's dialogs. Unlike a plain
// QMessageBox, Escape and closing the window never pick an answer on their own:
// without an escape button set, they end the box with no button clicked.
#pragma once

#include <QMessageBox>

class _Internal_AnswerBox : public QMessageBox {
  public:
    explicit _Internal_AnswerBox(QWidget* parent);

    // The button that ended the box, or null when it was escaped or closed.
    QAbstractButton* answer() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool dismissed = false;
};
