#pragma once
// The graph band of the variable editors: the sets of a variable and their handles.

#include <QString>
#include <QWidget>
#include <functional>

namespace geometria_variable {
struct Escala;
}

struct ColoresPanel;

namespace brumiax {
class Variable;
}

// The graph band of the variable editors: every set of a variable over its
// range with the selected set's handles and, for inputs, the fuzzifier with
// its evaluation points. Mouse positions are reported in the same drawing
// coordinates the plots use.
class LienzoVariable : public QWidget {
    Q_OBJECT
public:
    // The drawing coordinates of the canvas's top-left pixel.
    static QPoint origen();

    LienzoVariable(bool conDifusor, QWidget* padre = nullptr);

    // What to draw; nullptr draws the empty frame.
    void mostrar(const brumiax::Variable* variable, int numeroConjunto);
    bool conDifusor() const { return ConDifusor; }
    const brumiax::Variable* variable() const { return Variable_; }
    // Draws the canvas at any size: the screen and exported pictures.
    void pintar(QPainter& p, const QSizeF& tamano) const;

    // The canvas pixel of a drawing coordinate, and back, on the canvas of
    // the default size.
    static QPoint aLienzo(QPoint dibujo) { return dibujo - origen(); }
    static QPoint aDibujo(QPoint lienzo) { return lienzo + origen(); }
    static QSize tamanoPorDefecto(bool conDifusor);
    // The same on the canvas as it is now: given more room than its default
    // size, it draws the same picture larger, centred.
    QPoint enLienzo(QPoint dibujo) const;
    QPoint enDibujo(QPointF lienzo) const;
    QSize sizeHint() const override { return tamanoPorDefecto(ConDifusor); }

    // The abscissa at a drawing position and every set's degree there (the
    // fuzzifier's over its panel), computed exactly; empty off the plots.
    QString lecturaEn(QPointF dibujo) const;
    // What the mouse reads now.
    const QString& lectura() const { return Lectura; }

signals:
    void pulsado(QPoint dibujo);
    void movido(QPoint dibujo);
    void soltado(QPoint dibujo);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    void pintarVariable(QPainter& p, const ColoresPanel& colores, double escala) const;
    void pintarPuntosArrastre(QPainter& p) const;
    void pintarDifusor(QPainter& p, const ColoresPanel& colores, double escala) const;
    // A membership curve: the layout's polyline at the default size, a finer
    // one when drawn `escala` times larger.
    void pintarCurva(QPainter& p, const geometria_variable::Escala& e,
                     const std::function<float(float)>& f, float a, float d, double escala) const;

    bool ConDifusor;
    const brumiax::Variable* Variable_ = nullptr;
    int NumeroConjunto = 0;
    QString Lectura;
};
