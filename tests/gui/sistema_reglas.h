#pragma once
// Small systems and widget helpers shared by the rule and options tests.

#include "document/documento_sistema.h"

#include <QListWidget>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A document whose inputs and outputs have the given numbers of labels, with
// a fresh one-rule engine over them.
inline std::unique_ptr<brumiax::DocumentoSistema> sistemaDeReglas(
    const std::vector<int>& etiquetasEntradas, const std::vector<int>& etiquetasSalidas)
{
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
                    std::initializer_list<const char*> etiquetas)
{
    universo.nombreVariable(variable, nombre);
    int c = 0;
    for (const char* etiqueta : etiquetas)
        universo.conjuntoEnVariable(variable, c++)->nombre(etiqueta);
}

// Clicks a row of a list as the user would.
inline void elegirFila(QListWidget* lista, int fila)
{
    QListWidgetItem* item = lista->item(fila);
    QVERIFY(item);
    lista->scrollToItem(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    QCOMPARE(lista->currentRow(), fila);
}

inline QStringList textos(const QListWidget* lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t.append(lista->item(i)->text());
    return t;
}
