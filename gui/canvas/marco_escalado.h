#pragma once
// The place of a plot in its dialog's layout: it takes whatever room the
// layout gives and keeps the plot inside at its default size, where the
// layout used to put it, until the dialog is enlarged; then the plot grows
// with the dialog, keeping its proportions (geometria_analisis::colocacion)
// or, for a plot that may change them, filling the place in each direction
// (geometria_analisis::colocacionLlena).

#include <QWidget>

class MarcoEscalado : public QWidget {
    Q_OBJECT
public:
    enum class Proporciones { Fijas, Libres };
    MarcoEscalado(QWidget* lienzo, QSize porDefecto, Qt::Alignment alineacion,
                  Proporciones proporciones = Proporciones::Fijas, QWidget* padre = nullptr);
    QWidget* lienzo() const { return Lienzo; }
    QSize sizeHint() const override { return PorDefecto; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void colocar();

    QWidget* Lienzo;
    QSize PorDefecto;
    Qt::Alignment Alineacion;
    Proporciones Proporciones_;
};
