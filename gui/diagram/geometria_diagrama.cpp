/*
 * Turns the counts and definition flags of a document into placed icons and texts, and maps a
 * point back to the icon under it. Everything is in fixed pixels from the canvas's top-left
 * corner. The functions keep no state, so the same data always gives the same picture. The icon
 * corners appear both in iconos() and in zonaEn(), and must be changed in both.
 */
#include "diagram/geometria_diagrama.h"

namespace geometria_diagrama {

namespace {

// Exclusive bounds on both axes, so an icon's border pixels open nothing.
bool dentro(QPoint p, int izquierda, int arriba) {
    // For the inputs icon at 110 the test accepts x from 111 to 141, leaving out columns 110 and
    // 142.
    return izquierda < p.x() && p.x() < izquierda + LadoIcono && arriba < p.y() &&
           p.y() < arriba + LadoIcono;
}

QString lineaEstado(const char* titulo, int definido, int numero) {
    const QString prefijo = QString::fromLatin1(titulo) + QStringLiteral(" : ");
    // Only the value 1 counts as defined: three defined inputs read "INPUTS : 3", and any other
    // flag value gives "INPUTS : ?" whatever the number.
    return definido == 1 ? prefijo + QString::number(numero) : prefijo + QStringLiteral("?");
}

}  // namespace

QRect caja(int izquierda, int arriba, int derecha, int abajo) {
    // QRect takes a width and height, so the edges are subtracted: caja(80, 5, 320, 125) is 240 by
    // 120 pixels.
    return QRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
}

QRect rectanguloFondo() { return caja(80, 5, 320, 125); }

// The first corner is repeated at the end because a polyline does not close itself.
QVector<QPoint> contornoFondo() { return {{80, 5}, {80, 125}, {320, 125}, {320, 5}, {80, 5}}; }

QVector<IconoColocado> iconos(const DatosDiagrama& datos) {
    const Icono entradas =
        datos.definicionEntradas == 1 ? Icono::UniversoDefinido : Icono::UniversoSinDefinir;
    const Icono salidas =
        datos.definicionSalidas == 1 ? Icono::UniversoDefinido : Icono::UniversoSinDefinir;
    const Icono reglas =
        datos.definicionReglas == 1 ? Icono::ReglasDefinidas : Icono::ReglasSinDefinir;
    // Icons in the row stand 40 pixels apart, which leaves 8 between them. The first arrow spans
    // 70 to 102 and the last 310 to 342, so they cross the panel edges at 80 and 320.
    return {
        {Icono::Flecha, {70, 50}}, {entradas, {110, 50}},      {Icono::Flecha, {150, 50}},
        {reglas, {190, 10}},       {Icono::Motor, {190, 50}},  {Icono::Flecha, {230, 50}},
        {salidas, {270, 50}},      {Icono::Flecha, {310, 50}},
    };
}

QVector<TextoColocado> textos(const DatosDiagrama& datos) {
    const int centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const int derecha = Qt::AlignRight | Qt::AlignVCenter;
    const int izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("inputs"), caja(90, 84, 160, 100), centro},
        {QStringLiteral("inference"), caja(170, 84, 240, 100), centro},
        {QStringLiteral("engine"), caja(165, 104, 245, 120), centro},
        {QStringLiteral("optputs"), caja(250, 84, 320, 100), centro},
        {QStringLiteral("rules"), caja(120, 10, 190, 30), derecha},
        {lineaEstado("INPUTS", datos.definicionEntradas, datos.numeroEntradas),
         caja(360, 20, 500, 40), izquierda},
        {lineaEstado("OUTPUTS", datos.definicionSalidas, datos.numeroSalidas),
         caja(360, 50, 500, 70), izquierda},
        {lineaEstado("RULES", datos.definicionReglas, datos.numeroReglas), caja(360, 80, 500, 100),
         izquierda},
        {QStringLiteral("Description : ") + datos.descripcion, caja(30, 140, 400, 160), centro},
    };
}

Zona zonaEn(QPoint punto, const DatosDiagrama& datos) {
    if (dentro(punto, 110, 50)) return Zona::Entradas;
    if (dentro(punto, 270, 50)) return Zona::Salidas;
    // With flags of 0 or 1 the product is 1 only when both are 1. Otherwise the point goes on to
    // the engine test, which it cannot pass because that icon starts lower, at y 50, and the
    // result is Ninguna.
    if (dentro(punto, 190, 10) && datos.definicionEntradas * datos.definicionSalidas == 1)
        return Zona::Reglas;
    if (dentro(punto, 190, 50)) return Zona::Motor;
    return Zona::Ninguna;
}

// Leaves 10 pixels beyond the furthest text edges, 500 to the right and 160 below.
QRect extension() { return caja(0, 0, 510, 170); }

QString recursoIcono(Icono icono) {
    switch (icono) {
        case Icono::Flecha: return QStringLiteral(":/icons/flecha.svg");
        case Icono::UniversoDefinido: return QStringLiteral(":/icons/universo.svg");
        case Icono::UniversoSinDefinir: return QStringLiteral(":/icons/universo_sin_definir.svg");
        case Icono::ReglasDefinidas: return QStringLiteral(":/icons/reglas.svg");
        case Icono::ReglasSinDefinir: return QStringLiteral(":/icons/reglas_sin_definir.svg");
        case Icono::Motor: return QStringLiteral(":/icons/motor.svg");
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return {};
}

}  // namespace geometria_diagrama
