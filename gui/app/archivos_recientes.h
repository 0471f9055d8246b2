#pragma once
// The files most recently opened, imported or saved, kept across sessions.

#include <QStringList>

// The list lives in the user's settings, newest first, so every frame of the
// program (and the next session) sees the same one. Paths are absolute and
// appear once.
namespace archivos_recientes {

constexpr int kMaximo = 10;

QStringList lista();
// Puts the file first, removing an earlier entry for it and the oldest
// entries beyond kMaximo.
void anotar(const QString& archivo);
void quitar(const QString& archivo);
void vaciar();

}  // namespace archivos_recientes
