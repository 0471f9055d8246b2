/*
 * Drives the variable editors as a user would and sets up the data they work on. BancoEditores
 * holds one test's dialog service, document and change flag, and builds editors over them;
 * preparar() must run before entrada() or salida(). The functions returning a Guion are scripts
 * for nested dialogs: each receives the dialog, fills it in or rejects it, and returns its result.
 * The remaining helpers act on single widgets, or write and read the rules and sets of an engine.
 */
#pragma once
// Helpers shared by the variable editor tests: driving lists, fields and
// nested dialogs, and preparing rules and variables.

#include "servicio_guion.h"

#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/tabla_comandos.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"
#include "canvas/lienzo_variable.h"
#include "editors/sets/dialog_definir_conjuntos.h"
#include "editors/sets/dialog_definir_difusor.h"
#include "editors/sets/dialog_insertar_conjunto.h"
#include "editors/variables/dialog_autodefinir_variable_entrada.h"
#include "editors/variables/dialog_definir_variable_entrada.h"
#include "editors/variables/dialog_variable_entrada.h"
#include "editors/variables/dialog_variable_salida.h"

#include "document/documento_sistema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace editores {

using namespace brumiax;

inline const QString kRedefinir = QStringLiteral("Warning|You must define again the rules");

// The click goes to the button itself and not through its window, so it doesn't show whether a
// modal dialog would have blocked it.
inline void pulsar(QAbstractButton* boton) { QTest::mouseClick(boton, Qt::LeftButton); }

// What a user's choice in a drop-down list does: the entry becomes current
// and the list reports it as activated.
inline void elegir(QComboBox* lista, int entrada) {
    // setCurrentIndex() alone never emits activated. The entry is made current first, so that
    // slots on the signal already see the new choice.
    lista->setCurrentIndex(entrada);
    emit lista->activated(entrada);
}

// Typing key by key passes through the field's validator and emits textEdited, which setText()
// wouldn't do. Deleting first means that an empty texto leaves the field empty.
inline void escribir(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

// Press, move and release on the variable view, in drawing coordinates.
inline void arrastrar(LienzoVariable* lienzo, QPoint desde, QPoint hasta) {
    QTest::mousePress(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(desde));
    QTest::mouseMove(lienzo, LienzoVariable::aLienzo(hasta));
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, LienzoVariable::aLienzo(hasta));
}

inline QStringList elementos(const QComboBox* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r.append(lista->itemText(i));
    return r;
}

// Replaces the rules by one rule per listed (antecedent of input 0,
// consequent of output 0).
inline void reglas(MaquinaInferencia& motor, const QVector<QPair<int, int>>& lista) {
    while (motor.numeroReglas() > 0) motor.eliminarRegla(0);
    // Rules are added in list order, so {{0, 2}, {1, 1}} reads back as {0, 1} from antecedentes
    // and {2, 1} from consecuentes.
    for (const auto& par : lista) {
        // Room for one antecedent and one consequent, so this suits a system with a single input
        // and a single output.
        auto r = std::make_unique<Regla>(1, 1);
        r->antecedente(0, par.first);
        r->consecuente(0, par.second);
        r->modificador(0, 1.0f);
        r->certeza(1.0f);
        // The engine takes ownership, and r is null afterwards.
        motor.adicionarRegla(std::move(r));
    }
}

inline QVector<int> antecedentes(const MaquinaInferencia& motor) {
    QVector<int> r;
    for (int i = 0; i < motor.numeroReglas(); ++i) r.append(motor.regla(i).antecedente(0));
    return r;
}

inline QVector<int> consecuentes(const MaquinaInferencia& motor) {
    QVector<int> r;
    for (int i = 0; i < motor.numeroReglas(); ++i) r.append(motor.regla(i).consecuente(0));
    return r;
}

// Input 0 on [0, 10] with a triangle (2, 4, 6) as set 1.
inline void rangoDeDiez(Universo& universo) {
    Variable& v = universo.variable(0);
    v.rangoMinimo(0);
    v.rangoMaximo(10);
    v.autodefinirConjuntosRectos(3);
    // The triangle goes in at the place just emptied, so the set after it keeps its number.
    v.eliminarConjuntos(1);
    v.insertarConjuntos(std::make_unique<ConjuntoTriangulo>("Middle", 2, 4, 6), 1);
}

inline ServicioGuion::Guion aceptarVariable(const QString& nombre, const QString& minimo,
                                            const QString& maximo) {
    // Captured by value, because the script runs later, when the caller's strings may be gone.
    return [=](QDialog& d) {
        // The cast isn't checked: the script must be matched with a dialog of exactly this kind.
        auto& dialogo = static_cast<DialogDefinirVariableEntrada&>(d);
        dialogo.show();
        escribir(dialogo.campoNombre(), nombre);
        escribir(dialogo.cadenaMinimo(), minimo);
        escribir(dialogo.cadenaMaximo(), maximo);
        pulsar(dialogo.botonOk());
        // If the dialog doesn't accept the values and stays open, this is not Accepted.
        return dialogo.result();
    };
}

inline ServicioGuion::Guion insertarConjunto(const QString& nombre, int tipo) {
    return [=](QDialog& d) {
        auto& dialogo = static_cast<DialogInsertarConjunto&>(d);
        dialogo.show();
        escribir(dialogo.campoNombre(), nombre);
        // tipo is a position in the list. Only the current entry changes here; activated isn't
        // emitted, unlike in elegir.
        dialogo.listaTipos()->setCurrentIndex(tipo);
        pulsar(dialogo.botonOk());
        return dialogo.result();
    };
}

// Needs no cast, so it answers any dialog.
inline ServicioGuion::Guion rechazar() {
    return [](QDialog& d) {
        d.reject();
        return d.result();
    };
}

// The document, the scripted dialog service and the editors' flag of one test.
struct BancoEditores {
    // Declared before Documento, so it is destroyed after it, the same order that desmontar()
    // follows.
    std::unique_ptr<ServicioGuion> Servicio;
    std::unique_ptr<brumiax::DocumentoSistema> Documento;
    int Cambios = 0;

    // Calling it again replaces everything, so no rules or flag carry over from one test to the
    // next.
    void preparar() {
        Servicio = std::make_unique<ServicioGuion>();
        Documento = std::make_unique<brumiax::DocumentoSistema>();
        Cambios = 0;
    }
    void desmontar() {
        Documento.reset();
        Servicio.reset();
    }
    // The caller owns the editor and should let it go before desmontar(), since it is built over
    // the service and the document's parts. It is shown without being run modally, so the test
    // keeps control.
    std::unique_ptr<DialogVariableEntrada> entrada() {
        auto d = std::make_unique<DialogVariableEntrada>(*Servicio, Cambios, Documento->entradas(),
                                                         Documento->motor());
        d->show();
        return d;
    }
    std::unique_ptr<DialogVariableSalida> salida() {
        auto d = std::make_unique<DialogVariableSalida>(*Servicio, Cambios, Documento->salidas(),
                                                        Documento->motor(), Documento->concreto(),
                                                        Documento->conj());
        d->show();
        return d;
    }
};

}  // namespace editores
