#pragma once
// Undo and redo of a work window: whole-system snapshots, bounded in bytes.

#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>

// A snapshot of a whole system document; steps that meet share the same copy.
using InstantaneaSistema = std::shared_ptr<const std::string>;

// One user action on a system: the document as it was before and after.
// Undo and redo put back the whole system, so no field can be forgotten.
class PasoSistema : public QUndoCommand {
public:
    using Restaurar = std::function<void(const std::string&)>;

    PasoSistema(const QString& nombre, InstantaneaSistema antes, InstantaneaSistema despues,
                Restaurar restaurar);

    void undo() override { RestaurarSistema(*Antes); }
    // The action was already carried out when the step is recorded.
    void redo() override;

    const InstantaneaSistema& antes() const { return Antes; }
    const InstantaneaSistema& despues() const { return Despues; }
    // What the step keeps alive, counting both copies even when shared.
    qint64 bytes() const { return qint64(Antes->size() + Despues->size()); }

private:
    InstantaneaSistema Antes;
    InstantaneaSistema Despues;
    Restaurar RestaurarSistema;
    bool YaHecho = true;
};

// The undo history of one work window. The snapshots it keeps are bounded in
// bytes: when a new step would take them over the limit, the oldest steps are
// dropped (the newest is always kept, however large).
class PilaDeshacer : public QUndoStack {
    Q_OBJECT
public:
    static constexpr qint64 kLimiteBytes = 200LL * 1024 * 1024;

    PilaDeshacer(PasoSistema::Restaurar restaurar, QObject* padre = nullptr);

    // Records an action already carried out; nothing when it changed nothing.
    void registrar(const QString& nombre, InstantaneaSistema antes, InstantaneaSistema despues);

    qint64 bytesGuardados() const;
    qint64 limiteBytes() const { return LimiteBytes; }
    void limiteBytes(qint64 limite) { LimiteBytes = limite; }

signals:
    // Like cleanChanged, but quiet while the history is being trimmed.
    void guardadoCambiado(bool guardado);

private:
    void recortar(PasoSistema* nuevo);

    PasoSistema::Restaurar RestaurarSistema;
    qint64 LimiteBytes = kLimiteBytes;
    bool Recortando = false;
};
