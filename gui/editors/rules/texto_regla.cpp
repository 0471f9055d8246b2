/*
 * Turns rules into the English text the rule dialogs show, and reads typed decimals back. A rule's
 * condition takes one of two forms: a free expression, printed on a single line, or a list with
 * one label per input, printed line by line. The line lists open with an IF row, so the row of an
 * input is its index plus one, and the dialogs count on that offset. Label lists keep the order of
 * the universe, which lets a row number serve directly as a label position.
 */
#include "editors/rules/texto_regla.h"
#include "platform/texto_qt.h"

#include "inference/maquina_inferencia.h"
#include "membership/universo.h"

#include <cmath>

namespace texto_regla {

namespace {

// An index past the last variable gives an empty name, so a rule with more inputs than the
// universe can still be printed.
QString nombreVariable(const brumiax::Universo& universo, int i) {
    return i < universo.numeroVariables() ? desdeUtf8(universo.nombreVariable(i)) : QString();
}

QString nombreEtiqueta(const brumiax::Universo& universo, int i, int c) {
    return i < universo.numeroVariables() ? desdeUtf8(universo.nombreConjuntoEnVariable(i, c))
                                          : QString();
}

// One input line; the hedge part only when the rule carries one.
QString lineaEntrada(const brumiax::Universo& entradas, int i, int etiqueta, bool ultima,
                     const float* modificador, const char* conectivo = "AND", bool negada = false) {
    // Builds a line such as "Heat is NOT very (2.00) High AND". Names go through UTF-8 because
    // asprintf reads its %s arguments that way.
    QString linea = QString::asprintf("%s %s ", qUtf8Printable(nombreVariable(entradas, i)), "is");
    if (negada) linea += QStringLiteral("NOT ");
    // A hedge of exactly 1, or a null pointer, adds no words; 2 gives "very (2.00)" and 0.5 gives
    // "low (0.50)".
    if (modificador && *modificador > 1.0f)
        linea += QString::asprintf("%s (%.2f) ", "very", double(*modificador));
    else if (modificador && *modificador < 1.0f)
        linea += QString::asprintf("%s (%.2f) ", "low", double(*modificador));
    const QString nombre = nombreEtiqueta(entradas, i, etiqueta);
    if (ultima)
        linea += QString::asprintf("%s ", qUtf8Printable(nombre));
    else
        linea += QString::asprintf("%s %s", qUtf8Printable(nombre), conectivo);
    return linea;
}

}  // namespace

// The rows are IF, the condition, THEN and one row per output. Three inputs and two outputs make
// seven rows with THEN at row 4; with an expression THEN is at row 2.
QStringList lineasRegla(const brumiax::MaquinaInferencia& motor, int numRegla) {
    const brumiax::Regla& regla = motor.regla(numRegla);
    const int n = regla.numeroEntradas();
    const int m = regla.numeroSalidas();
    QStringList lineas{QStringLiteral("IF")};
    if (regla.expresion())
        lineas.append(desdeUtf8(brumiax::textoExpresion(*regla.expresion(), motor.entradas())));
    // An expression has already supplied the whole condition, so the loop then runs zero times.
    for (int i = 0; i < (regla.expresion() ? 0 : n); ++i) {
        const float modificador = regla.modificador(i);
        lineas.append(lineaEntrada(motor.entradas(), i, regla.antecedente(i), i == n - 1,
                                   &modificador, regla.disyuntiva() ? "OR" : "AND",
                                   regla.negada(i)));
    }
    lineas.append(QStringLiteral("THEN"));
    for (int k = 0; k < m; ++k) {
        // Kept in named arrays because constData is valid only while its array lives.
        const QByteArray nombre = nombreVariable(motor.salidas(), k).toUtf8();
        const QByteArray etiqueta =
            nombreEtiqueta(motor.salidas(), k, regla.consecuente(k)).toUtf8();
        // The last conclusion ends in a space and no AND, so the weight can follow directly: "Fan
        // is Fast WITH (0.50)".
        if (k < m - 1)
            lineas.append(QString::asprintf("%s %s %s %s", nombre.constData(), "is",
                                            etiqueta.constData(), "AND"));
        else
            lineas.append(
                QString::asprintf("%s %s %s ", nombre.constData(), "is", etiqueta.constData()));
    }
    // The weight only where it changes the rule, after the last conclusion.
    if (m > 0 && regla.peso() != 1.0f)
        lineas.last() += QString::asprintf("%s (%.2f)", "WITH", double(regla.peso()));
    return lineas;
}

// Must match the number of rows lineasRegla puts between IF and THEN.
int lineasCondicion(const brumiax::Regla& regla) {
    return regla.expresion() ? 1 : regla.numeroEntradas();
}

QString textoCondicion(const brumiax::MaquinaInferencia& motor, int numRegla) {
    const brumiax::Regla& regla = motor.regla(numRegla);
    if (regla.expresion())
        return desdeUtf8(brumiax::textoExpresion(*regla.expresion(), motor.entradas()));
    // The list's conditions, those it leaves out (hedge 0) unsaid.
    std::vector<brumiax::NodoExpresion> partes;
    // Stops at the shorter of the rule and the universe, so no condition refers to an input
    // variable that does not exist.
    for (int i = 0; i < regla.numeroEntradas() && i < motor.entradas().numeroVariables(); ++i)
        if (regla.modificador(i) > 0.0f)
            partes.push_back(brumiax::NodoExpresion::condicion(
                i, regla.antecedente(i), regla.modificador(i), regla.negada(i)));
    if (partes.empty()) return QString();
    // A single condition stands alone; two or more are joined under one OR or AND node, following
    // the rule's disjunctive flag.
    const brumiax::NodoExpresion n =
        partes.size() == 1
            ? partes[0]
            : brumiax::NodoExpresion::union_(
                  regla.disyuntiva() ? brumiax::NodoExpresion::O : brumiax::NodoExpresion::Y,
                  std::move(partes));
    return desdeUtf8(brumiax::textoExpresion(n, motor.entradas()));
}

// Passes no hedge and relies on the defaults, so the lines show plain labels joined by AND. An
// empty vector gives just the IF row.
QStringList lineasAntecedentes(const brumiax::Universo& entradas,
                               const std::vector<int>& antecedentes) {
    QStringList lineas{QStringLiteral("IF")};
    const int n = int(antecedentes.size());
    for (int i = 0; i < n; ++i)
        lineas.append(lineaEntrada(entradas, i, antecedentes[std::size_t(i)], i == n - 1, nullptr));
    return lineas;
}

QStringList etiquetas(const brumiax::Universo& universo, int variable) {
    QStringList nombres;
    if (variable < 0 || variable >= universo.numeroVariables()) return nombres;
    for (int c = 0; c < universo.numeroConjuntosEnVariable(variable); ++c)
        nombres.append(desdeUtf8(universo.nombreConjuntoEnVariable(variable, c)));
    return nombres;
}

std::optional<double> leerDecimal(const QString& texto, int maximoCaracteres) {
    bool ok = false;
    const double valor = texto.left(maximoCaracteres).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

}  // namespace texto_regla
