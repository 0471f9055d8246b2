#include "help/temas_ayuda.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace temas_ayuda {

namespace {

TemaAyuda tema(int numero, const char* titulo)
{
    return {numero, QString::fromUtf8(titulo),
            QStringLiteral(":/help/tema_%1.html").arg(numero, 2, 10, QLatin1Char('0'))};
}

} // namespace

const QVector<TemaAyuda>& todos()
{
    static const QVector<TemaAyuda> lista = {
        tema(1, "Universe autodefinition"),
        tema(2, "Description of a system"),
        tema(3, "Input variables"),
        tema(7, "Fuzzifier of an input"),
        tema(9, "Inserting a fuzzy set"),
        tema(10, "Autodefining one variable"),
        tema(11, "Output variables"),
        tema(12, "Rule base editor"),
        tema(13, "Go to a rule"),
        tema(14, "Fast definition of the rules"),
        tema(15, "Transfer function"),
        tema(16, "Calculating outputs"),
        tema(17, "Step by step inference"),
        tema(18, "Input-output table and C++ class name"),
        tema(19, "Generating code"),
        tema(20, "Mathematical options"),
        tema(21, "Parameters of an operator"),
        tema(33, "Fuzzy set shapes"),
        tema(40, "Training from patterns"),
        tema(41, "Undo and redo"),
        tema(42, "Control surface"),
    };
    return lista;
}

QString recursoContenido()
{
    return QStringLiteral(":/help/contenido.html");
}

QString recursoDeTema(int numero)
{
    for (const TemaAyuda& t : todos())
        if (t.numero == numero)
            return t.recurso;
    return {};
}

QString textoPlano(const QString& recurso)
{
    QFile archivo(recurso);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(archivo.readAll())).toPlainText();
}

QVector<TemaAyuda> buscar(const QString& consulta)
{
    const QStringList palabras =
        consulta.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QVector<TemaAyuda> hallados;
    for (const TemaAyuda& t : todos()) {
        const QString texto = t.titulo + QLatin1Char(' ') + textoPlano(t.recurso);
        bool todas = true;
        for (const QString& palabra : palabras)
            todas = todas && texto.contains(palabra, Qt::CaseInsensitive);
        if (todas)
            hallados.append(t);
    }
    return hallados;
}

} // namespace temas_ayuda
