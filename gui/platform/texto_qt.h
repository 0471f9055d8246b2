#pragma once
// Conversions between the model's UTF-8 texts and paths and Qt's strings,
// shared by every window and dialog.

#include <QFile>
#include <QString>
#include <string>

inline QString desdeUtf8(const std::string& texto) {
    return QString::fromUtf8(texto.data(), qsizetype(texto.size()));
}

// A path chosen in a file dialog as the model's file functions take it.
inline std::string rutaLocal(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// The first n characters, never splitting a character outside the basic plane.
inline QString primerosCaracteres(const QString& texto, int n) {
    int unidades = 0;
    for (int caracteres = 0; caracteres < n && unidades < texto.size(); ++caracteres)
        unidades += (texto.at(unidades).isHighSurrogate() && unidades + 1 < texto.size()) ? 2 : 1;
    return texto.left(unidades);
}

// A fixed message followed, after an empty line, by the cause the model gave
// (which begins in lower case, to follow a colon on the command line) as a
// sentence of its own.
inline QString conCausa(const std::string& mensaje, const std::string& causa) {
    if (causa.empty()) return desdeUtf8(mensaje);
    QString frase = desdeUtf8(causa);
    frase[0] = frase[0].toUpper();
    if (!frase.endsWith(QLatin1Char('.'))) frase += QLatin1Char('.');
    return desdeUtf8(mensaje) + QStringLiteral("\n\n") + frase;
}
