#pragma once
// One plot panel of the analysis dialogs, keeping what it shows for repaints and exports.

#include "canvas/geometria_analisis.h"

#include "plots/grafico_xy.h"

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

// One black plot panel of the analysis dialogs: a light red frame, a white
// plot area, white labels and the curves drawn so far. It keeps what it shows
// so a repaint draws the same picture again; coordinates are those of the
// panel layouts. At its default size the canvas covers just the panel; given
// more room it stretches the panel to fill it (geometria_analisis::escalaPanelLlena).
class LienzoPanel : public QWidget {
    Q_OBJECT
public:
    struct Texto {
        geometria_analisis::Rectangulo rectangulo;
        QString texto;
        int alineacion;  // Qt::Alignment flags
        QColor color;
        // The horizontal line the label names (layout y), which an enlarged
        // panel puts it beside; none for titles and range labels.
        std::optional<int> lineaY = std::nullopt;
        // The vertical line it names (layout x), where an enlarged panel ends it.
        std::optional<int> lineaX = std::nullopt;
    };
    // What a curve plots, when the panel is told: the hover read-out and the
    // CSV compute it exactly, and an enlarged panel draws it from the function
    // at its own resolution instead of the layout's pixels.
    struct Funcion {
        QString nombre;
        std::function<float(float)> f;
        float desde;  // the abscissae the curve spans
        float hasta;
    };
    struct Trazo {
        QColor color;
        QVector<QPoint> puntos;  // a polyline; two points make a straight mark
        // The same points before rounding to the layout's pixels, when known:
        // an enlarged panel draws these, so the curve does not show the steps
        // of the small one.
        QVector<QPointF> exactos = {};
        std::optional<Funcion> funcion = std::nullopt;
        bool operator==(const Trazo& otro) const {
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
    // The name of the abscissa, for the read-out and the CSV.
    void nombreEjeX(const QString& nombre) { NombreEjeX = nombre; }

    // The abscissa under a layout position and every curve's value there,
    // computed exactly: "x = value" lines, or empty when no curve is known
    // or the position is outside the plot area.
    QString lecturaEn(QPointF dibujo) const;
    // The text shown under the mouse now; empty when it is off the plot.
    const QString& lectura() const { return Lectura; }
    // The known curves at `puntos` evenly spaced abscissae over the range
    // (each exactly computed), for saving as CSV.
    GraficoXY grafico(int puntos) const;
    bool conFunciones() const;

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
    QString NombreEjeX = QStringLiteral("x");
    QString Lectura;
    // The curves of the Trazos with functions at the last enlarged size,
    // index for index; emptied whenever what they show changes.
    mutable QSize TamanoCurvasFinas;
    mutable QVector<QPolygonF> CurvasFinas;
    bool ConRangos = false;
    double XMinimo = 0, XMaximo = 1, YMinimo = 0, YMaximo = 1;

    void salir();
    // Trazo i, which has a function, sampled at the resolution of a canvas of size `tamano`.
    const QPolygonF& curvaFina(const geometria_analisis::EscalaPanel& e, QSize tamano,
                               qsizetype i) const;
    void pintarMarcas(QPainter& pintor, const geometria_analisis::EscalaPanel& e,
                      const QColor& color) const;
};
