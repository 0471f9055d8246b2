/*
 * Works out which rules of an inference engine fire for given inputs and shows them as horizontal
 * bars. The static activaciones() builds the sorted list, mostrar() stores it and asks for a new
 * layout and repaint, and pintar() and csv() both read that stored list. The widget never calls
 * the engine while painting, so it shows the last list given until mostrar() is called again.
 */
#include "canvas/lista_activacion.h"

#include "canvas/tema_vistas.h"
#include "plots/grafico.h"

#include "inference/maquina_inferencia.h"

#include <QPainter>
#include <algorithm>

QVector<ListaActivacion::Activacion> ListaActivacion::activaciones(
    const brumiax::MaquinaInferencia& motor, const float* entra) {
    QVector<Activacion> lista;
    // The inputs are centred once before the loop, as each rule is tested against the same centred
    // values.
    brumiax::EntradasCentradas centradas;
    centradas.centrar(motor.entradas(), entra);
    for (int r = 0; r < motor.numeroReglas(); ++r) {
        if (motor.activarRegla(r, centradas) == 0) continue;
        // The degree is read from the plain inputs, not the centred ones. A rule that passes
        // activarRegla can still come out at zero, so it needs this second test to stay off the
        // list.
        const float grado = motor.pertenenciaAntecedente(r, entra);
        if (grado > 0.0f) lista.append({r, grado});
    }
    // Rules were appended by rising number, and a stable sort keeps that order among equal
    // degrees; std::sort would not promise it.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Activacion& a, const Activacion& b) { return a.grado > b.grado; });
    return lista;
}

ListaActivacion::ListaActivacion(QWidget* padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, qOverload<>(&QWidget::update));
}

void ListaActivacion::mostrar(QVector<Activacion> lista) {
    Lista = std::move(lista);
    // The height hint depends on the number of rows, so the layout must be told as well: three
    // rules ask for 3 * 18 + 4 = 58 pixels.
    updateGeometry();
    update();
}

QSize ListaActivacion::sizeHint() const {
    // An empty list still asks for one row, 22 pixels, which holds the message pintar() writes in
    // its place.
    return QSize(280, std::max(1, int(Lista.size())) * kAltoFila + 4);
}

QString ListaActivacion::csv() const {
    QString texto = QStringLiteral("rule,degree\n");
    for (const Activacion& a : Lista)
        texto += QStringLiteral("%1,%2\n").arg(a.regla + 1).arg(grafico::numeroExacto(a.grado));
    return texto;
}

void ListaActivacion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, size());
}

void ListaActivacion::pintar(QPainter& p, const QSizeF& tamano) const {
    const paleta::Tema tema = TemaVistas::instancia().tema();
    const paleta::ColoresTema colores = paleta::coloresDe(tema);
    const QRect rect(QPoint(0, 0), tamano.toSize());
    p.fillRect(rect, colores.fondo);
    QFont letra = font();
    letra.setPixelSize(11);
    p.setFont(letra);
    const int rotulo = 70, numero = 60;
    // At the hinted width of 280 the bar gets 280 - 70 - 60 - 12 = 138 pixels. Below a width of
    // 162 it stays at 20 and the number column runs past the right edge.
    const int barra = std::max(20, rect.width() - rotulo - numero - 12);
    if (Lista.isEmpty()) {
        p.setPen(colores.texto);
        p.drawText(rect.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("No rule fires for these inputs."));
        return;
    }
    for (int i = 0; i < Lista.size(); ++i) {
        const int y = 2 + i * kAltoFila;
        const Activacion& a = Lista[i];
        p.setPen(colores.texto);
        p.drawText(QRect(6, y, rotulo - 6, kAltoFila), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Rule %1").arg(a.regla + 1));
        // Adding 0.5 before the cut to int rounds to the nearest pixel: 0.25 of 138 is 34.5 and
        // gives 35.
        const int largo = int(std::clamp(double(a.grado), 0.0, 1.0) * barra + 0.5);
        p.fillRect(QRect(rotulo, y + 3, largo, kAltoFila - 6), paleta::colorSerie(1, tema));
        // The frame spans the full scale and comes after the fill, which would otherwise cover its
        // edge.
        p.setPen(colores.rejilla);
        p.drawRect(QRect(rotulo, y + 3, barra, kAltoFila - 6));
        p.setPen(colores.texto);
        p.drawText(QRect(rotulo + barra + 6, y, numero, kAltoFila),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(double(a.grado), 'f', 4));
    }
}
