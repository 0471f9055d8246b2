#pragma once

#include "canvas/geometria_analisis.h"

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

// One black plot panel of the analysis dialogs: a light red frame, a white
// plot area, white labels and the curves drawn so far. It keeps what it shows
// so a repaint draws the same picture again; coordinates are those of the
// panel layouts. At its default size the canvas covers just the panel; given
// more room it stretches the panel to fill it (geometria_analisis::escalaPanel).
class LienzoPanel : public QWidget {
    Q_OBJECT
public:
    struct Texto {
        geometria_analisis::Rectangulo rectangulo;
        QString texto;
        int alineacion; // Qt::Alignment flags
        QColor color;
    };
    struct Trazo {
        QColor color;
        QVector<QPoint> puntos; // a polyline; two points make a straight mark
        // The same points before rounding to the layout's pixels, when known:
        // an enlarged panel draws these, so the curve does not show the steps
        // of the small one.
        QVector<QPointF> exactos = {};
        bool operator==(const Trazo& otro) const
        {
            return color == otro.color && puntos == otro.puntos;
        }
    };

    // bordeSuperior: whether the plot area's top edge is drawn.
    LienzoPanel(const geometria_analisis::Rectangulo& exterior,
                const geometria_analisis::Rectangulo& area, bool bordeSuperior,
                QWidget* padre = nullptr);

    // The empty panel with these labels: curves and note are gone.
    void vaciar(const QVector<Texto>& textos);
    // Draws a curve over what the panel shows; drawing the very same curve
    // again changes nothing.
    void dibujar(const Trazo& trazo);
    // A line of text shown in the plot area instead of a curve that cannot be drawn.
    void aviso(const QString& texto);

    const QVector<Texto>& textos() const { return Textos; }
    const QVector<Trazo>& trazos() const { return Trazos; }
    const QString& aviso() const { return Aviso; }

    // The values the plot area spans, for the round ticks an enlarged panel
    // adds along its axes; without them it shows only its own labels.
    void rangos(double xMinimo, double xMaximo, double yMinimo, double yMaximo);
    // Panels at least this much larger than their layout have room for ticks.
    static constexpr double kEscalaConMarcas = 1.5;

    static constexpr int kMargen = 2;
    geometria_analisis::EscalaPanel escala() const;
    const geometria_analisis::Rectangulo& area() const { return Area; }
    // Draws the panel at any size: the screen, exported pictures.
    void pintar(QPainter& pintor, const QSizeF& tamano) const;
    QSize sizeHint() const override;

signals:
    // The mouse over the plot area, in the layout's coordinates.
    void senalado(QPointF dibujo);
    void fueraDelArea();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    geometria_analisis::Rectangulo Exterior;
    geometria_analisis::Rectangulo Area;
    bool BordeSuperior;
    QVector<Texto> Textos;
    QVector<Trazo> Trazos;
    QString Aviso;
    bool ConRangos = false;
    double XMinimo = 0, XMaximo = 1, YMinimo = 0, YMaximo = 1;

    void pintarMarcas(QPainter& pintor, const geometria_analisis::EscalaPanel& e,
                      const QColor& color) const;
};
