/*
 * Builds the display text of a rule and converts between rule indices and their labels. The text
 * is assembled left to right: label, conditions, conclusions and, when it is not 1, the weight.
 * Each piece goes into a small line builder, which is asked at chosen points whether the current
 * line has grown too long. Breaks therefore fall between pieces, never inside one.
 */
#include "analysis/texto_regla_paso.h"

#include "inference/maquina_inferencia.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int kLongitudLinea = 40;

// A null set gives an empty name, so the condition or conclusion then ends after "is".
QString nombreConjunto(const brumiax::ConjuntoDifuso* conjunto) {
    return conjunto ? QString::fromStdString(conjunto->nombre()) : QString();
}

// The hedge part of an antecedent: nothing for 1, "very" above, "low" below.
QString modificador(float m) {
    // For example, 1.5 gives "very (1.50) " and 0.5 gives "low (0.50) "; the trailing space
    // separates the hedge from the set name.
    if (m > 1.0f) return QString::asprintf("%s (%.2f) ", "very", double(m));
    if (m < 1.0f) return QString::asprintf("%s (%.2f) ", "low", double(m));
    return {};
}

class Lineas {
public:
    explicit Lineas(QString inicio) : Actual(std::move(inicio)) {}
    void anadir(const QString& parte) { Actual += parte; }
    void cortarSiLarga() {
        // A line of exactly 40 characters stays open; at 41 it is closed whole. The ten spaces of
        // indentation count towards the next line's length.
        if (Actual.size() > kLongitudLinea) {
            Hechas.append(Actual);
            Actual = QString(10, QLatin1Char(' '));
        }
    }
    QStringList terminar() {
        Hechas.append(Actual);
        return Hechas;
    }

private:
    QString Actual;
    QStringList Hechas;
};

}  // namespace

QString etiquetaRegla(int numeroRegla) { return QStringLiteral("R%1:").arg(numeroRegla + 1); }

int reglaDeEtiqueta(const QString& etiqueta) {
    // "R12: IF" gives index 11. A number too large for int fails the conversion and gives -1, as a
    // missing label does.
    static const QRegularExpression patron(QStringLiteral("^R([-+]?\\d+):"));
    const QRegularExpressionMatch hallado = patron.match(etiqueta);
    if (!hallado.hasMatch()) return -1;
    bool ok = false;
    const int numero = hallado.captured(1).toInt(&ok);
    return ok ? numero - 1 : -1;
}

QStringList textoRegla(const brumiax::MaquinaInferencia& motor, int numeroRegla) {
    const brumiax::Regla& regla = motor.regla(numeroRegla);
    const brumiax::Universo& entradas = motor.entradas();
    const brumiax::Universo& salidas = motor.salidas();
    // A rule and its universes may disagree after an edit not yet answered by a rebuild.
    const int n = std::min(regla.numeroEntradas(), entradas.numeroVariables());
    const int m = std::min(regla.numeroSalidas(), salidas.numeroVariables());

    Lineas lineas(etiquetaRegla(numeroRegla) + QStringLiteral(" IF "));
    // An expression as the rule editor writes it, cut between its words.
    if (regla.expresion()) {
        const QStringList palabras =
            QString::fromStdString(brumiax::textoExpresion(*regla.expresion(), entradas))
                .split(QLatin1Char(' '));
        for (const QString& palabra : palabras) {
            lineas.anadir(palabra + QLatin1Char(' '));
            lineas.cortarSiLarga();
        }
    }
    // Said only of OR rules and negated conditions, so other rules read as before.
    const QString union_ = regla.disyuntiva() ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    // An expression has already supplied all the conditions, so the bound of 0 skips this loop.
    for (int i = 0; i < (regla.expresion() ? 0 : n); ++i) {
        lineas.anadir(QString::fromStdString(entradas.nombreVariable(i)) + QStringLiteral(" is "));
        if (regla.negada(i)) lineas.anadir(QStringLiteral("NOT "));
        lineas.anadir(modificador(regla.modificador(i)));
        const QString conjunto = nombreConjunto(motor.conjuntoEntrada(numeroRegla, i));
        lineas.anadir(i + 1 < n ? conjunto + union_ : conjunto + QLatin1Char(' '));
        lineas.cortarSiLarga();
    }
    lineas.anadir(QStringLiteral(" THEN "));
    for (int k = 0; k < m; ++k) {
        const QString parte = QString::fromStdString(salidas.nombreVariable(k)) +
                              QStringLiteral(" is ") +
                              nombreConjunto(motor.conjuntoSalida(numeroRegla, k));
        if (k + 1 < m) {
            lineas.anadir(parte + QStringLiteral(" AND "));
            lineas.cortarSiLarga();
        } else {
            // No cut after the last output: the weight stays on its line, and the text cannot end
            // in a line of bare indentation.
            lineas.anadir(parte + QLatin1Char(' '));
        }
    }
    // As the rule editor shows it: only a weight that changes the rule.
    if (regla.peso() != 1.0f)
        lineas.anadir(QString::asprintf("%s (%.2f)", "WITH", double(regla.peso())));
    return lineas.terminar();
}
