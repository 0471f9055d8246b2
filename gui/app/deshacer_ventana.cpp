// The undo history of a work window: every command that can change the system
// runs between two snapshots of it, and a change becomes one undo step.

#include "app/ventana_de_trabajo_child.h"

#include "platform/servicio_dialogos.h"

#include "document/documento_sistema.h"
#include "document/instantanea_documento.h"

#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>
#include <vector>

using brumiax::DocumentoSistema;

namespace {

// Passed to showMessage() as its timeout, so the notice leaves the status bar after 15 seconds, or
// sooner if another message replaces it.
constexpr int kMilisegundosAviso = 15000;

// Antecedents and consequents of every rule, to tell later whether the rules
// are still there.
std::vector<std::vector<int>> resumenReglas(const DocumentoSistema& d) {
    std::vector<std::vector<int>> resumen;
    // The engine is not asked for its rules when definicionReglas() is 0. The empty summary then
    // makes reglasReemplazadas() answer false.
    if (d.definicionReglas() == 0) return resumen;
    const brumiax::MaquinaInferencia& motor = d.motor();
    resumen.reserve(std::size_t(motor.numeroReglas()));
    for (int r = 0; r < motor.numeroReglas(); ++r) {
        // The antecedents are copied so that the consequents can be appended: {1, 2} and {3}
        // become the row {1, 2, 3}. The row must own its numbers, because the command that runs
        // next may change the engine they came from.
        std::vector<int> fila = motor.regla(r).antecedentes();
        const std::vector<int>& consecuentes = motor.regla(r).consecuentes();
        fila.insert(fila.end(), consecuentes.begin(), consecuentes.end());
        resumen.push_back(std::move(fila));
    }
    return resumen;
}

// True when the rules of `antes` are no longer the first rules of the system.
bool reglasReemplazadas(const std::vector<std::vector<int>>& antes, const DocumentoSistema& d) {
    // Empty means that there were no rules to lose, or that ejecutarComando() took no summary for
    // this command.
    if (antes.empty()) return false;
    // Fewer rules than before means that at least one is gone. Testing this first also keeps the
    // loop within the rules the engine has. Rules added after the old ones are not looked at, so
    // going from 5 rules to 7 with the first 5 intact is no replacement.
    if (d.definicionReglas() == 0 || std::size_t(d.motor().numeroReglas()) < antes.size())
        return true;
    for (std::size_t r = 0; r < antes.size(); ++r) {
        const brumiax::Regla& regla = d.motor().regla(int(r));
        const std::vector<int>& a = regla.antecedentes();
        const std::vector<int>& c = regla.consecuentes();
        // The total length is compared first so that both std::equal calls stay inside the stored
        // row. The split point comes from the present rule: with two antecedents, a stored {1, 2,
        // 3} is compared as {1, 2} and {3}.
        if (antes[r].size() != a.size() + c.size() ||
            !std::equal(a.begin(), a.end(), antes[r].begin()) ||
            !std::equal(c.begin(), c.end(), antes[r].begin() + std::ptrdiff_t(a.size())))
            return true;
    }
    return false;
}

// Selects the commands whose loss of rules is announced. Reglas is left out, so deleting rules
// there is an undo step without a notice.
bool reemplazaReglas(int numero) {
    switch (numero) {
        case comando::Rapida:
        case comando::Entrenamiento:
        case comando::AutodefinirEntradaRecta:
        case comando::AutodefinirEntradaCurva:
        case comando::AutodefinirSalidaRecta:
        case comando::AutodefinirSalidaCurva: return true;
        default: return false;
    }
}

}  // namespace

// Also decides what can be undone: ejecutarComando() takes no snapshots for a command with an
// empty name, so one that changes the system needs a name here.
QString TVentanaDeTrabajoChild::nombrePaso(int numero) {
    switch (numero) {
        case comando::Descripcion: return QStringLiteral("Description");
        case comando::AutodefinirEntradaRecta:
            return QStringLiteral("Trapezoidal Input Autodefinition");
        case comando::AutodefinirEntradaCurva:
            return QStringLiteral("Bell Shaped Input Autodefinition");
        case comando::AutodefinirSalidaRecta:
            return QStringLiteral("Trapezoidal Output Autodefinition");
        case comando::AutodefinirSalidaCurva:
            return QStringLiteral("Bell Shaped Output Autodefinition");
        case comando::VariableEntrada: return QStringLiteral("Input Variables");
        case comando::VariableSalida: return QStringLiteral("Output Variables");
        case comando::Reglas: return QStringLiteral("Rules");
        case comando::Rapida: return QStringLiteral("Fast Definition");
        case comando::Opciones: return QStringLiteral("Mathematical Options");
        case comando::Entrenamiento: return QStringLiteral("Training");
        case comando::Ajuste: return QStringLiteral("Tuning from Data");
        default: return {};
    }
}

void TVentanaDeTrabajoChild::ejecutarComando(int numero) {
    emit comandoRecibido(numero);
    const QString paso = nombrePaso(numero);
    if (paso.isEmpty()) {
        despacharComando(numero);
        return;
    }
    // The snapshot and the rule summary must both be taken before the dispatch, since the command
    // works on the same Documento.
    InstantaneaSistema antes = instantanea();
    const auto reglas =
        reemplazaReglas(numero) ? resumenReglas(*Documento) : std::vector<std::vector<int>>();
    despacharComando(numero);
    registrarPaso(paso, std::move(antes));
    if (reglasReemplazadas(reglas, *Documento)) avisarReglasReemplazadas(int(reglas.size()));
}

InstantaneaSistema TVentanaDeTrabajoChild::instantanea() {
    auto ahora = std::make_shared<const std::string>(brumiax::instantaneaDocumento(*Documento));
    // Equal bytes give back the pointer already held, so neighbouring steps share one copy of the
    // state between them, and a command that changed nothing normally gets the same pointer before
    // and after.
    if (Actual && *Actual == *ahora) return Actual;
    Actual = ahora;
    return ahora;
}

// Takes the second snapshot itself, so the change must be complete before this is called.
void TVentanaDeTrabajoChild::registrarPaso(const QString& nombre, InstantaneaSistema antes) {
    Pila->registrar(nombre, std::move(antes), instantanea());
}

void TVentanaDeTrabajoChild::restaurar(const std::string& bytes) {
    // The snapshots were written by this program a moment ago; a failure
    // would be a fault of ours, and the system is then left as it is.
    if (!brumiax::restaurarInstantanea(*Documento, bytes))
        Servicio.mensaje(this, QStringLiteral("The system could not be restored."),
                         QStringLiteral("Error"), ServicioDialogos::Ok,
                         ServicioDialogos::Icono::Error);
    // Forgets the snapshot held from before the restore, so the next instantanea() stores a new
    // one. This and the refresh also run after a failed restore.
    Actual.reset();
    actualizar();
}

void TVentanaDeTrabajoChild::avisarReglasReemplazadas(int reglas) {
    auto* marco = qobject_cast<QMainWindow*>(window());
    // Without a QMainWindow around it there is no status bar to write to; the undo step has
    // already been recorded by then.
    if (!marco) return;
    marco->statusBar()->showMessage(
        QStringLiteral("The previous rule base (%1 %2) was replaced. Undo (Ctrl+Z) brings it back.")
            .arg(reglas)
            .arg(reglas == 1 ? QStringLiteral("rule") : QStringLiteral("rules")),
        kMilisegundosAviso);
}
