/*
 * Shows either a surface as a colour map or a line of text in its place, and tells listeners which
 * point the mouse is on. datos and aviso each clear what the other set, so one of the two is on
 * show at a time. paintEvent hands over to pintar, while mouseMoveEvent turns the pixel back into
 * input values through the plot frame for the current widget size.
 */
#include "canvas/lienzo_mapa.h"

#include "canvas/tema_vistas.h"
#include "plots/grafico_mapa.h"

#include <QMouseEvent>
#include <QPainter>

LienzoMapa::LienzoMapa(QWidget* padre) : QWidget(padre) {
    setMinimumSize(300, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    // Qt no longer erases the background before a paint, so pintar has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LienzoMapa::datos(datos_grafico::Superficie superficie) {
    Datos = std::move(superficie);
    Aviso.clear();
    update();
}

void LienzoMapa::aviso(const QString& texto) {
    Aviso = texto;
    Datos = {};
    update();
}

void LienzoMapa::pintar(QPainter& pintor, const QSizeF& tamano) const {
    const paleta::Tema tema = TemaVistas::instancia().tema();
    if (Aviso.isEmpty() && !Datos.z.empty()) {
        grafico_mapa::pintarMapa(pintor, tamano, Datos, tema);
        return;
    }
    const paleta::ColoresTema colores = paleta::coloresDe(tema);
    pintor.fillRect(QRectF(QPointF(0, 0), tamano), colores.fondo);
    pintor.setPen(colores.texto);
    pintor.drawText(QRectF(QPointF(0, 0), tamano).adjusted(20, 20, -20, -20),
                    Qt::AlignCenter | Qt::TextWordWrap, Aviso);
}

void LienzoMapa::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintar(pintor, size());
}

void LienzoMapa::mouseMoveEvent(QMouseEvent* evento) {
    const QRectF area = grafico::marcoMapa(size()).area;
    const QPointF p = evento->position();
    // While a notice is shown Datos is empty, so every move counts as outside.
    if (Datos.z.empty() || !area.contains(p)) {
        emit fueraDelArea();
        return;
    }
    emit puntoSenalado(grafico::valorX(area, grafico_mapa::rangoX(Datos), p.x()),
                       grafico::valorY(area, grafico_mapa::rangoY(Datos), p.y()));
}

void LienzoMapa::leaveEvent(QEvent*) { emit fueraDelArea(); }
