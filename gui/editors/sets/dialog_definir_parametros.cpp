/*
 * Edits the parameters of a shape in one of three forms: a row of fields, a table of points or a
 * table of coefficients. The constructor calls exactly one of the three builders, and the table
 * pointer that builder sets, or leaves null, later tells leerParametros which form to read. Each
 * builder lays the values out in stored order and the matching reader collects them in the same
 * order into a flat list. On OK, salir has that list judged as a whole, then the name, and
 * replaces the stored results only when both pass. The range is displayed and supplies starting
 * values for new points and for a missing constant.
 */
#include "editors/sets/dialog_definir_parametros.h"

#include "canvas/dibujo_forma.h"
#include "canvas/menu_exportar.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "membership/conjuntos_parametricos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTemaAyuda = temas_ayuda::FormasConjunto;
constexpr int kLargoCampo = 39;
constexpr int kLargoNombre = 99;

// For example 0.1f is written as 0.100000001, which reads back as the same float.
QString numero(float valor) {
    // Enough digits to give back the very float, so an untouched field keeps it.
    return QString::number(static_cast<double>(valor), 'g', 9);
}

// Rejects infinities and NaN, which toFloat would accept as text. `valor` is overwritten even when
// the result is false.
bool leer(const QString& texto, float& valor) {
    bool ok = false;
    valor = texto.trimmed().toFloat(&ok);
    return ok && std::isfinite(valor);
}

// Positions on the axis are named by their role; widths and slopes by theirs
// and by the letter MATLAB gives them.
const char* const kEtiquetas[][4] = {
    {"Width sigma", "Centre c", "", ""},
    {"Width a", "Slope b", "Centre c", ""},
    {"Slope a", "Crossover c", "", ""},
    {"Slope a1", "Crossover c1", "Slope a2", "Crossover c2"},
    {"Slope a1", "Crossover c1", "Slope a2", "Crossover c2"},
    {"Width sigma1", "Centre c1", "Width sigma2", "Centre c2"},
    {"Centre", "Width", "", ""},
    {"Inflection", "End", "", ""},
    {"Centre", "Width", "", ""},
    {"Start", "End", "", ""},
};

}  // namespace

QString DialogDefinirParametros::titulo(int tipo) {
    if (!brumiax::esConjuntoParametrico(tipo)) return {};
    return QStringLiteral("Definition of Type %1 Sets")
        .arg(QString::fromLatin1(brumiax::tipoConjunto(tipo)));
}

// Gives an empty string for a type without parameters or an index out of range. The rows of a
// linear conclusion are named by etiquetaCoeficiente instead.
QString DialogDefinirParametros::etiquetaParametro(int tipo, int indice) {
    // A point list has no fixed number of parameters, so its names are made from the index and
    // cannot come from the table.
    if (tipo == brumiax::kConjuntoListaPuntos)
        return QString::fromStdString(brumiax::nombreParametroConjunto(tipo, indice));
    if (!brumiax::esConjuntoParametrico(tipo) || indice < 0 ||
        indice >= brumiax::numeroParametrosConjunto(tipo))
        return {};
    // The rows of the table follow the identifiers from kConjuntoGaussiano on, so that type reads
    // row 0. A shape added among them needs its row at the same position, or the later ones take
    // the wrong names.
    return QString::fromLatin1(kEtiquetas[tipo - brumiax::kConjuntoGaussiano][indice]);
}

DialogDefinirParametros::DialogDefinirParametros(ServicioDialogos& servicio, int tipo, float minimo,
                                                 float maximo, const QString& nombre,
                                                 const std::vector<float>& parametros,
                                                 QWidget* padre, const QStringList& nombresEntradas)
    : QDialog(padre),
      Servicio(servicio),
      Tipo(tipo),
      Minimo(minimo),
      Maximo(maximo),
      Nombre(nombre),
      Parametros(parametros),
      NombresEntradas(nombresEntradas) {
    setWindowTitle(titulo(tipo));
    CampoNombre = new QLineEdit(nombre.left(kLargoNombre));
    CampoNombre->setMaxLength(kLargoNombre);
    auto* nombreFila = new QHBoxLayout;
    nombreFila->addWidget(new QLabel(QStringLiteral("Name :")));
    nombreFila->addWidget(CampoNombre);

    // The builders use Tipo, the range and NombresEntradas, all initialized by now. Only one runs,
    // so at most one of the two tables exists.
    QWidget* valores = tipo == brumiax::kConjuntoListaPuntos ? crearTabla(parametros)
                       : tipo == brumiax::kConjuntoLineal    ? crearCoeficientes(parametros)
                                                             : crearCampos(parametros);
    Dibujo = new DibujoForma(tipo);
    new MenuExportar(
        Dibujo, Servicio, [dibujo = Dibujo](QPainter& p, const QSizeF& t) { dibujo->pintar(p, t); },
        {}, QStringLiteral("shape"));
    auto* centro = new QHBoxLayout;
    centro->addWidget(valores);
    centro->addWidget(Dibujo, 0, Qt::AlignTop);

    auto* rango = new QLabel(
        QStringLiteral("Range of the variable: %1 to %2").arg(numero(minimo), numero(maximo)));
    QHBoxLayout* botones =
        botonesOkCancelarAyuda(*this, Servicio, kTemaAyuda, BotonOk, BotonCancelar, BotonAyuda);
    // Installing the layout on the dialog makes the dialog the parent of the widgets in the nested
    // layouts, which are deleted with it.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(nombreFila);
    disposicion->addLayout(centro);
    disposicion->addWidget(rango);
    disposicion->addLayout(botones);
    connect(BotonOk, &QPushButton::clicked, this, &DialogDefinirParametros::salir);
}

// The number of fields comes from the list received, not from the type. Campos keeps them in
// parameter order, which leerParametros relies on.
QWidget* DialogDefinirParametros::crearCampos(const std::vector<float>& parametros) {
    auto* caja = new QWidget;
    auto* filas = new QFormLayout(caja);
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        auto* campo = new QLineEdit(numero(parametros[i]));
        campo->setMaxLength(kLargoCampo);
        Campos.push_back(campo);
        filas->addRow(etiquetaParametro(Tipo, int(i)) + QLatin1Char(':'), campo);
    }
    return caja;
}

// The list is flat, x then degree for each point: 0, 0, 5, 1 makes the rows (0, 0) and (5, 1).
QWidget* DialogDefinirParametros::crearTabla(const std::vector<float>& parametros) {
    auto* caja = new QWidget;
    TablaPuntos = new QTableWidget(0, 2);
    TablaPuntos->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("Degree")});
    TablaPuntos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TablaPuntos->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaPuntos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Written as `k + 1 < size` because the size is unsigned: an empty list makes no rows, and a
    // last value without a partner is not shown.
    for (std::size_t k = 0; k + 1 < parametros.size(); k += 2) {
        TablaPuntos->insertRow(TablaPuntos->rowCount());
        ponerFila(TablaPuntos->rowCount() - 1, parametros[k], parametros[k + 1]);
    }
    BotonAnadir = new QPushButton(QStringLiteral("Add Point"));
    BotonQuitar = new QPushButton(QStringLiteral("Remove Point"));
    connect(BotonAnadir, &QPushButton::clicked, this, &DialogDefinirParametros::anadirPunto);
    connect(BotonQuitar, &QPushButton::clicked, this, &DialogDefinirParametros::quitarPunto);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BotonAnadir);
    botones->addWidget(BotonQuitar);
    auto* disposicion = new QVBoxLayout(caja);
    disposicion->addWidget(TablaPuntos);
    disposicion->addLayout(botones);
    return caja;
}

// The last parameter is the constant and those before it are the coefficients. From 2, 3, 5 there
// are two coefficients and the constant 5: with three inputs the rows are 2, 3, 0, 5, with one
// input 2, 5, and without names 2, 3, 5.
QWidget* DialogDefinirParametros::crearCoeficientes(const std::vector<float>& parametros) {
    // The empty case is set apart because size() - 1 would wrap around to a huge number.
    const std::size_t tenia = parametros.empty() ? 0 : parametros.size() - 1;
    const int n = NombresEntradas.isEmpty() ? int(tenia) : int(NombresEntradas.size());
    auto* caja = new QWidget;
    // The member must be set before the loop, since etiquetaCoeficiente finds the constant's row
    // from the table's row count.
    TablaCoeficientes = new QTableWidget(n + 1, 2);
    TablaCoeficientes->setHorizontalHeaderLabels({QStringLiteral("Term"), QStringLiteral("Value")});
    TablaCoeficientes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TablaCoeficientes->verticalHeader()->hide();
    TablaCoeficientes->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no parameters the constant starts at the middle of the range, 5 for 0 to 10. The sum is
    // done in double so that two large floats cannot overflow.
    const float constante = parametros.empty()
                                ? static_cast<float>((static_cast<double>(Minimo) + Maximo) / 2)
                                : parametros.back();
    for (int fila = 0; fila <= n; ++fila) {
        auto* termino = new QTableWidgetItem(etiquetaCoeficiente(fila));
        // Terms are only labels; leerCoeficientes reads the value column alone.
        termino->setFlags(termino->flags() & ~Qt::ItemIsEditable);
        TablaCoeficientes->setItem(fila, 0, termino);
        // A coefficient the conclusion lacks counted as 0 already.
        const float valor = fila == n                   ? constante
                            : std::size_t(fila) < tenia ? parametros[std::size_t(fila)]
                                                        : 0.0f;
        TablaCoeficientes->setItem(fila, 1, new QTableWidgetItem(numero(valor)));
    }
    auto* disposicion = new QVBoxLayout(caja);
    disposicion->addWidget(
        new QLabel(QStringLiteral("Value: each coefficient times its input, plus the constant")));
    disposicion->addWidget(TablaCoeficientes);
    // Without input names `n` equals `tenia` by construction, so there is nothing to report.
    if (!NombresEntradas.isEmpty() && tenia != std::size_t(n))
        disposicion->addWidget(new QLabel(
            QStringLiteral("It had %1 coefficients for %2 inputs: missing ones are 0, extra ones "
                           "are dropped.")
                .arg(tenia)
                .arg(n)));
    return caja;
}

// The last row is tested first, as it lies just past the input names and would otherwise be called
// a coefficient. Without names the rows are c1, c2 and so on, counted from 1.
QString DialogDefinirParametros::etiquetaCoeficiente(int fila) const {
    if (!TablaCoeficientes) return {};
    if (fila == TablaCoeficientes->rowCount() - 1) return QStringLiteral("Constant");
    if (fila < NombresEntradas.size())
        return QStringLiteral("Coefficient of %1").arg(NombresEntradas[fila]);
    return QStringLiteral("Coefficient c%1").arg(fila + 1);
}

// Appends to `p` from top to bottom, which puts the constant last as crearCoeficientes expects it.
// leerParametros has emptied `p` beforehand.
bool DialogDefinirParametros::leerCoeficientes(std::vector<float>& p) {
    for (int fila = 0; fila < TablaCoeficientes->rowCount(); ++fila) {
        float v = 0.0f;
        const QTableWidgetItem* celda = TablaCoeficientes->item(fila, 1);
        if (!celda || !leer(celda->text(), v)) {
            // Selecting the cell shows which value is refused, since no line edit is passed to
            // rechazarCampo here.
            TablaCoeficientes->setCurrentCell(fila, 1);
            rechazarCampo(
                Servicio, *this,
                QStringLiteral("The value of %1: is not a number").arg(etiquetaCoeficiente(fila)));
            return false;
        }
        p.push_back(v);
    }
    return true;
}

// The row must already exist. The table owns the new items and deletes those they replace.
void DialogDefinirParametros::ponerFila(int fila, float x, float grado) {
    TablaPuntos->setItem(fila, 0, new QTableWidgetItem(numero(x)));
    TablaPuntos->setItem(fila, 1, new QTableWidgetItem(numero(grado)));
}

// The new point copies the degree of the one it follows. With points at 2 and 6 over 0 to 10,
// adding after the first gives x = 4, and adding after the last gives x = 10. In an empty table
// the point goes to the minimum with degree 0.
void DialogDefinirParametros::anadirPunto() {
    const int n = TablaPuntos->rowCount();
    const int actual = TablaPuntos->currentRow() >= 0 ? TablaPuntos->currentRow() : n - 1;
    float x = Minimo, grado = 0.0f, siguiente = Maximo;
    if (actual >= 0) {
        leer(TablaPuntos->item(actual, 0)->text(), x);
        leer(TablaPuntos->item(actual, 1)->text(), grado);
    }
    if (actual + 1 < n && leer(TablaPuntos->item(actual + 1, 0)->text(), siguiente))
        x = static_cast<float>((static_cast<double>(x) + siguiente) / 2);
    else if (actual >= 0)
        x = std::max(x, Maximo);
    TablaPuntos->insertRow(actual + 1);
    // insertRow leaves the cells without items, and the code that reads them on the next addition
    // expects both to be there.
    ponerFila(actual + 1, x, grado);
    // The new row becomes the current one, so another press continues from it.
    TablaPuntos->setCurrentCell(actual + 1, 0);
}

void DialogDefinirParametros::quitarPunto() {
    const int n = TablaPuntos->rowCount();
    if (n <= 1) return;
    // currentRow() is -1 when no cell is current; the last row is taken then.
    const int actual = TablaPuntos->currentRow() >= 0 ? TablaPuntos->currentRow() : n - 1;
    TablaPuntos->removeRow(actual);
}

// Stops at the first value that is not a number, reports it and returns false, leaving `p` partly
// filled; salir then drops it.
bool DialogDefinirParametros::leerParametros(std::vector<float>& p) {
    p.clear();
    if (TablaCoeficientes) return leerCoeficientes(p);
    if (TablaPuntos) {
        for (int fila = 0; fila < TablaPuntos->rowCount(); ++fila)
            for (int columna = 0; columna < 2; ++columna) {
                float v = 0.0f;
                const QTableWidgetItem* celda = TablaPuntos->item(fila, columna);
                if (!celda || !leer(celda->text(), v)) {
                    TablaPuntos->setCurrentCell(fila, columna);
                    // Row and column are turned back into the flat index: the degree in row 1 is
                    // parameter 3.
                    rechazarCampo(Servicio, *this,
                                  QStringLiteral("The value of %1: is not a number")
                                      .arg(etiquetaParametro(Tipo, 2 * fila + columna)));
                    return false;
                }
                p.push_back(v);
            }
        return true;
    }
    for (std::size_t i = 0; i < Campos.size(); ++i) {
        float v = 0.0f;
        if (!leer(Campos[i]->text(), v)) {
            rechazarCampo(Servicio, *this,
                          QStringLiteral("The value of %1: is not a number")
                              .arg(etiquetaParametro(Tipo, int(i))),
                          Campos[i]);
            return false;
        }
        p.push_back(v);
    }
    return true;
}

// The list is read into a local, so a refusal at any step leaves Nombre and Parametros as they
// were and the dialog open.
void DialogDefinirParametros::salir() {
    std::vector<float> p;
    if (!leerParametros(p)) return;
    const std::string problema = brumiax::problemaParametros(Tipo, p);
    if (!problema.empty()) {
        QString texto = QString::fromStdString(problema);
        // Indexing is valid because the text was just found not to be empty.
        texto[0] = texto[0].toUpper();
        rechazarCampo(Servicio, *this, texto);
        return;
    }
    if (!nombreGuardable(Servicio, *this, CampoNombre->text().left(kLargoNombre), CampoNombre))
        return;
    Nombre = CampoNombre->text().left(kLargoNombre);
    Parametros = std::move(p);
    accept();
}
