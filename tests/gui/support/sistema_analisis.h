#pragma once
// A small complete system for the analysis dialogs' tests: automatic
// partitions on [-1, 1], the complete rule base with rising and falling consequents,
// maximum union and centre of gravity.

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "inference/norma.h"
#include "membership/universo.h"

#include "analysis/dialog_entrar_datos.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPoint>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

struct SistemaAnalisis {
    brumiax::Universo entradas;
    brumiax::Universo salidas;
    std::unique_ptr<brumiax::MaquinaInferencia> motor;
    std::unique_ptr<brumiax::Norma> conj = std::make_unique<brumiax::Maximo>();
    std::unique_ptr<brumiax::BloqueConcrecion> concreto;

    // numeroReglas 0: the complete rule base; otherwise that many rules on the first labels.
    SistemaAnalisis(int numeroEntradas, int numeroConjuntos, int numeroSalidas,
                    int numeroReglas = 0) {
        entradas.autodefinirUniversoRecto(numeroEntradas, numeroConjuntos);
        salidas.autodefinirUniversoRecto(numeroSalidas, numeroConjuntos);
        motor = numeroReglas == 0
                    ? std::make_unique<brumiax::MaquinaInferencia>(entradas, salidas)
                    : std::make_unique<brumiax::MaquinaInferencia>(entradas, salidas, numeroReglas);
        // Outputs alternate between rising and falling so that they differ.
        for (int k = 0; k < numeroSalidas; ++k) {
            if (k % 2 == 0)
                motor->llenarSalidaCreciente(k);
            else
                motor->llenarSalidaDecreciente(k);
        }
        concreto = std::make_unique<brumiax::BloqueConcrecion>(motor.get());
        concreto->autodefinirBloqueConcrecion(motor.get(), conj.get());
    }

    // Every output by the defuzzifiers' own literal algorithms.
    std::vector<float> salidasReferencia(const std::vector<float>& ent) const {
        std::vector<float> sal;
        for (int k = 0; k < concreto->numeroConcresores(); ++k)
            sal.push_back(concreto->concresor(k).salidaConcreta(ent.data()));
        return sal;
    }
};

// Double-clicks a row of a list on screen, as a person would.
inline void dobleClicEnFila(QListWidget* lista, int fila) {
    const QRect celda = lista->visualItemRect(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
}

// The mouse resting at `punto` of a widget, without a button pressed.
inline void moverRaton(QWidget* w, QPoint punto) {
    QMouseEvent evento(QEvent::MouseMove, punto, w->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(w, &evento);
}

// The texts of a list's rows, in order.
inline QStringList textosDeLista(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
}

// A script for DialogEntrarDatos: types `valor` and presses Ok.
inline std::function<int(QDialog&)> teclearValor(const QString& valor) {
    return [valor](QDialog& d) {
        auto& entrada = dynamic_cast<DialogEntrarDatos&>(d);
        entrada.TEditNumVar->setText(valor);
        entrada.accept();
        return int(QDialog::Accepted);
    };
}
