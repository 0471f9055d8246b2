#pragma once
// The block diagram as plain data, so where things go is tested without painting.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

// The block diagram of a work window, as plain data: which pictures and texts
// go where, and which icon a point falls on. The canvas only paints this.
namespace geometria_diagrama {

// Picture numbers, as the program's icon resources are numbered.
enum class Icono {
    Flecha = 2,
    UniversoDefinido = 3,
    UniversoSinDefinir = 4,
    ReglasDefinidas = 6,
    ReglasSinDefinir = 7,
    Motor = 9,
};

enum class Zona { Ninguna, Entradas, Salidas, Reglas, Motor };

// What the diagram needs to know of the document.
struct DatosDiagrama {
    int definicionEntradas = 0;
    int definicionSalidas = 0;
    int definicionReglas = 0;
    int numeroEntradas = 0;
    int numeroSalidas = 0;
    int numeroReglas = 0;
    QString descripcion;
};

struct IconoColocado {
    Icono icono;
    QPoint esquina;  // top-left corner; every icon is 32 x 32
};

struct TextoColocado {
    QString texto;
    QRect caja;
    int alineacion;  // Qt::Alignment flags
};

constexpr int LadoIcono = 32;

// The light cyan panel; its outline runs along these edges.
QRect rectanguloFondo();
QVector<QPoint> contornoFondo();
constexpr int GrosorContorno = 3;

QVector<IconoColocado> iconos(const DatosDiagrama& datos);
QVector<TextoColocado> textos(const DatosDiagrama& datos);

// A box given by its left, top, right and bottom edges (right and bottom excluded).
QRect caja(int izquierda, int arriba, int derecha, int abajo);

// The icon a double click at punto opens; the rules icon only answers when
// both the inputs and the outputs are defined. Bounds are exclusive.
Zona zonaEn(QPoint punto, const DatosDiagrama& datos);

// The smallest canvas that holds the whole diagram.
QRect extension();

// Resource path of an icon's picture.
QString recursoIcono(Icono icono);

}  // namespace geometria_diagrama
