#pragma once
// The start-up picture, shown for a few seconds before the frame.

#include <QDialog>

class QTimer;

// The start-up picture: a borderless popup that closes itself after five
// seconds, or earlier on Enter or Escape.
class TDialogInicial : public QDialog {
    Q_OBJECT
public:
    static constexpr int Duracion = 5000;  // milliseconds

    explicit TDialogInicial(QWidget* padre = nullptr);

    QTimer* temporizador() const { return Temporizador; }

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QTimer* Temporizador;
};
