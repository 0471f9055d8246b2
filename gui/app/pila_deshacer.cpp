#include "app/pila_deshacer.h"

#include <QVector>

PasoSistema::PasoSistema(const QString& nombre, InstantaneaSistema antes,
                         InstantaneaSistema despues, Restaurar restaurar)
    : QUndoCommand(nombre),
      Antes(std::move(antes)),
      Despues(std::move(despues)),
      RestaurarSistema(std::move(restaurar)) {}

void PasoSistema::redo() {
    if (YaHecho) {
        YaHecho = false;
        return;
    }
    RestaurarSistema(*Despues);
}

PilaDeshacer::PilaDeshacer(PasoSistema::Restaurar restaurar, QObject* padre)
    : QUndoStack(padre), RestaurarSistema(std::move(restaurar)) {
    connect(this, &QUndoStack::cleanChanged, this, [this](bool guardado) {
        if (!Recortando) emit guardadoCambiado(guardado);
    });
}

qint64 PilaDeshacer::bytesGuardados() const {
    qint64 total = 0;
    for (int i = 0; i < count(); ++i) total += static_cast<const PasoSistema*>(command(i))->bytes();
    return total;
}

void PilaDeshacer::registrar(const QString& nombre, InstantaneaSistema antes,
                             InstantaneaSistema despues) {
    if (*antes == *despues) return;
    auto* paso = new PasoSistema(nombre, std::move(antes), std::move(despues), RestaurarSistema);
    // The steps that stay are those below the current index: pushing drops the others.
    qint64 total = paso->bytes();
    for (int i = 0; i < index(); ++i) total += static_cast<const PasoSistema*>(command(i))->bytes();
    if (total <= LimiteBytes)
        push(paso);
    else
        recortar(paso);
}

// QUndoStack only limits the number of steps, and only while empty, so the
// history is rebuilt from the newest steps that fit. The snapshots are shared,
// not copied, and the saved state keeps its place when it is still there.
void PilaDeshacer::recortar(PasoSistema* nuevo) {
    struct Datos {
        QString nombre;
        InstantaneaSistema antes, despues;
    };
    QVector<Datos> pasos;
    for (int i = 0; i < index(); ++i) {
        const auto* p = static_cast<const PasoSistema*>(command(i));
        pasos.append({p->text(), p->antes(), p->despues()});
    }
    pasos.append({nuevo->text(), nuevo->antes(), nuevo->despues()});
    delete nuevo;

    qint64 total = 0;
    for (const Datos& d : pasos) total += qint64(d.antes->size() + d.despues->size());
    int descartados = 0;
    while (total > LimiteBytes && pasos.size() - descartados > 1) {
        const Datos& d = pasos[descartados++];
        total -= qint64(d.antes->size() + d.despues->size());
    }
    // A saved state above the current index is lost with the redo steps.
    const int guardado =
        (cleanIndex() >= 0 && cleanIndex() <= index()) ? cleanIndex() - descartados : -1;
    const bool estabaGuardado = isClean();

    Recortando = true;
    clear();
    if (guardado == 0) setClean();
    for (int i = descartados; i < pasos.size(); ++i) {
        push(new PasoSistema(pasos[i].nombre, pasos[i].antes, pasos[i].despues, RestaurarSistema));
        if (i - descartados + 1 == guardado) setClean();
    }
    if (guardado < 0) resetClean();
    Recortando = false;
    if (estabaGuardado != isClean()) emit guardadoCambiado(isClean());
}
