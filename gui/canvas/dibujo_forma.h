#pragma once

#include <QWidget>

// The fixed schematic picture of a set shape, with its key points marked.
class DibujoForma : public QWidget {
    Q_OBJECT
public:
    explicit DibujoForma(int tipo, QWidget* padre = nullptr);
    int tipo() const { return Tipo; }
    static QSize tamanoPorDefecto();
    QSize sizeHint() const override { return tamanoPorDefecto(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int Tipo;
};
