#pragma once
// The schematic picture of one set shape in the shape editors.

#include <QWidget>

class QPainter;

// The fixed schematic picture of a set shape, with its key points marked.
class DibujoForma : public QWidget {
    Q_OBJECT
public:
    explicit DibujoForma(int tipo, QWidget* padre = nullptr);
    int tipo() const { return Tipo; }
    static QSize tamanoPorDefecto();
    QSize sizeHint() const override { return tamanoPorDefecto(); }
    // Draws the picture at any size: the screen and exported pictures.
    void pintar(QPainter& p, const QSizeF& tamano) const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int Tipo;
};
