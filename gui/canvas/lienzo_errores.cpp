/*
 * Keeps two error series over the epochs and repaints after every change. vaciar builds the plot
 * with its titles and exactly two empty series, and anadir relies on their positions: 0 for
 * training, 1 for checking. Each anadir appends the new values, works out both axis ranges again
 * from the stored data and asks for a repaint, which paintEvent does from a trimmed copy.
 */
#include "canvas/lienzo_errores.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

LienzoErrores::LienzoErrores(QWidget* padre) : QWidget(padre) {
    setMinimumSize(360, 220);
    vaciar();
}

void LienzoErrores::vaciar() {
    Grafico = GraficoXY{};
    Grafico.titulo = QStringLiteral("Root mean square error");
    Grafico.nombreX = QStringLiteral("Epoch");
    Grafico.nombreY = QStringLiteral("Error");
    Grafico.series = {SerieXY{QStringLiteral("Training"), {}, {}},
                      SerieXY{QStringLiteral("Checking"), {}, {}}};
    update();
}

void LienzoErrores::anadir(int epoca, double entrenamiento, double comprobacion) {
    Grafico.series[0].x.push_back(static_cast<float>(epoca));
    Grafico.series[0].y.push_back(static_cast<float>(entrenamiento));
    if (!std::isnan(comprobacion)) {
        Grafico.series[1].x.push_back(static_cast<float>(epoca));
        Grafico.series[1].y.push_back(static_cast<float>(comprobacion));
    }
    // The axis spans the errors seen, not down to 0: learning often moves the
    // error by a tenth, which a scale from 0 would flatten.
    float bajo = std::numeric_limits<float>::infinity(), alto = 0.0f;
    for (const SerieXY& s : Grafico.series)
        for (float y : s.y)
            if (std::isfinite(y)) {
                bajo = std::min(bajo, y);
                alto = std::max(alto, y);
            }
    // Errors from 0.2 to 0.3 get a margin of 0.005, so the axis runs from 0.195 to 0.305. A single
    // error of 0.2 has no spread, so 5% of its own height keeps the axis from collapsing.
    const double margen = alto > bajo ? 0.05 * (alto - bajo) : 0.05 * alto + 1e-12;
    Grafico.x = {1.0, std::max(2.0, static_cast<double>(epoca))};
    Grafico.y = alto > 0.0f ? grafico::Rango{std::max(0.0, bajo - margen), alto + margen}
                            : grafico::Rango{0.0, 1.0};
    update();
}

void LienzoErrores::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Without checking data there is no checking curve to name.
    GraficoXY visible = Grafico;
    // Only the copy loses its empty series, because anadir still indexes both in Grafico.
    visible.series.erase(std::remove_if(visible.series.begin(), visible.series.end(),
                                        [](const SerieXY& s) { return s.y.empty(); }),
                         visible.series.end());
    pintarGraficoXY(pintor, size(), visible, paleta::Tema::Claro);
}
