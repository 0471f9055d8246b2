#include "canvas/lienzo_errores.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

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
    float alto = 0.0f;
    for (const SerieXY& s : Grafico.series)
        for (float y : s.y) alto = std::max(alto, std::isfinite(y) ? y : 0.0f);
    Grafico.x = {1.0, std::max(2.0, static_cast<double>(epoca))};
    Grafico.y = {0.0, alto > 0.0f ? alto * 1.05 : 1.0};
    update();
}

void LienzoErrores::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Without checking data there is no checking curve to name.
    GraficoXY visible = Grafico;
    visible.series.erase(std::remove_if(visible.series.begin(), visible.series.end(),
                                        [](const SerieXY& s) { return s.y.empty(); }),
                         visible.series.end());
    pintarGraficoXY(pintor, size(), visible, paleta::Tema::Claro);
}
