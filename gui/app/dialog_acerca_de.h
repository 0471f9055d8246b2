#pragma once
// The about box: the program's picture and credits.

#include <QDialog>

class QPushButton;

// The about box: the program's picture and credits, and an OK button.
class DialogAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit DialogAcercaDe(QWidget* padre = nullptr);

    QPushButton* botonImagen() const { return BotonImagen; }
    QPushButton* botonOk() const { return BotonOk; }

private:
    QPushButton* BotonImagen;
    QPushButton* BotonOk;
};
