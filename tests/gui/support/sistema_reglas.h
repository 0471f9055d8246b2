#pragma once
// Small systems and widget helpers shared by the rule and options tests.

#include "editors/rules/dialog_ir_a_regla.h"

#include "document/documento_sistema.h"
#include "inference/maquina_inferencia.h"

#include <QListWidget>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A document whose inputs and outputs have the given numbers of labels, with
// a fresh one-rule engine over them.
inline std::unique_ptr<brumiax::DocumentoSistema> sistemaDeReglas(
    const std::vector<int>& etiquetasEntradas, const std::vector<int>& etiquetasSalidas) {
    auto documento = std::make_unique<brumiax::DocumentoSistema>();
    documento->AutodefinirEntradaRecta(int(etiquetasEntradas.size()), 1);
    for (std::size_t i = 0; i < etiquetasEntradas.size(); ++i)
        documento->entradas().autodefinirVariableRecta(int(i), etiquetasEntradas[i]);
    documento->AutodefinirSalidaRecta(int(etiquetasSalidas.size()), 1);
    for (std::size_t k = 0; k < etiquetasSalidas.size(); ++k)
        documento->salidas().autodefinirVariableRecta(int(k), etiquetasSalidas[k]);
    documento->reconstruirMotor();
    return documento;
}

// Renames a variable and its labels.
inline void nombrar(brumiax::Universo& universo, int variable, const std::string& nombre,
                    std::initializer_list<const char*> etiquetas) {
    universo.nombreVariable(variable, nombre);
    int c = 0;
    for (const char* etiqueta : etiquetas)
        universo.conjuntoEnVariable(variable, c++)->nombre(etiqueta);
}

// Clicks a row of a list as the user would.
inline void elegirFila(QListWidget* lista, int fila) {
    QListWidgetItem* item = lista->item(fila);
    QVERIFY(item);
    lista->scrollToItem(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    QCOMPARE(lista->currentRow(), fila);
}

inline QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t.append(lista->item(i)->text());
    return t;
}

// x1 and x2 with Low/Medium/High, y with Small/Big, and `reglas` rules in the
// complete order, rule j with certainty 0.1 * (j + 1).
inline std::unique_ptr<brumiax::DocumentoSistema> sistemaNombrado(int reglas) {
    auto documento = sistemaDeReglas({3, 3}, {2});
    nombrar(documento->entradas(), 0, "x1", {"Low", "Medium", "High"});
    nombrar(documento->entradas(), 1, "x2", {"Low", "Medium", "High"});
    nombrar(documento->salidas(), 0, "y", {"Small", "Big"});
    brumiax::MaquinaInferencia& motor = documento->motor();
    while (motor.numeroReglas() < reglas) adicionarReglaNeutra(motor, {0, 0});
    motor.limpiarMaquinaInferencia();
    for (int j = 0; j < reglas; ++j) motor.certeza(j, 0.1f * float(j + 1));
    return documento;
}
