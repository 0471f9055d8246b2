#include "help/temas_ayuda.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace temas_ayuda {

namespace {

TemaAyuda entrada(int numero, const char* titulo) {
    return {numero, QString::fromUtf8(titulo),
            QStringLiteral(":/help/tema_%1.html").arg(numero, 2, 10, QLatin1Char('0'))};
}

}  // namespace

const QVector<TemaAyuda>& todos() {
    static const QVector<TemaAyuda> lista = {
        entrada(AutodefinicionUniverso, "Universe autodefinition"),
        entrada(Descripcion, "Description of a system"),
        entrada(VariablesEntrada, "Input variables"),
        entrada(Difusor, "Fuzzifier of an input"),
        entrada(InsertarConjunto, "Inserting a fuzzy set"),
        entrada(AutodefinicionVariable, "Autodefining one variable"),
        entrada(VariablesSalida, "Output variables"),
        entrada(BaseReglas, "Rule base editor"),
        entrada(IrARegla, "Go to a rule"),
        entrada(DefinicionRapida, "Fast definition of the rules"),
        entrada(Transferencia, "Transfer function"),
        entrada(Calcular, "Calculating outputs"),
        entrada(PasoAPaso, "Step by step inference"),
        entrada(TablaYNombreClase, "Input-output table and C++ class name"),
        entrada(GenerarCodigo, "Generating code"),
        entrada(Opciones, "Mathematical options"),
        entrada(Parametro, "Parameters of an operator"),
        entrada(FormasConjunto, "Fuzzy set shapes"),
        entrada(Entrenamiento, "Training from patterns"),
        entrada(Deshacer, "Undo and redo"),
        entrada(Superficie, "Control surface"),
        entrada(Atajos, "Keyboard shortcuts"),
        entrada(ArchivosRecientes, "Recent files"),
        entrada(SoltarArchivos, "Opening files by dropping them"),
        entrada(TituloYCambios, "The title and unsaved changes"),
        entrada(Ejemplos, "Example systems"),
        entrada(Ajuste, "Tuning from data"),
        entrada(DatosAprendizaje, "Learning from data: initial systems and data files"),
        entrada(Embebido, "Embedded C for microcontrollers"),
    };
    return lista;
}

QString recursoContenido() { return QStringLiteral(":/help/contenido.html"); }

QString recursoDeTema(int numero) {
    for (const TemaAyuda& t : todos())
        if (t.numero == numero) return t.recurso;
    return {};
}

QString textoPlano(const QString& recurso) {
    QFile archivo(recurso);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(archivo.readAll())).toPlainText();
}

QVector<TemaAyuda> buscar(const QString& consulta) {
    const QStringList palabras =
        consulta.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QVector<TemaAyuda> hallados;
    for (const TemaAyuda& t : todos()) {
        const QString texto = t.titulo + QLatin1Char(' ') + textoPlano(t.recurso);
        bool todas = true;
        for (const QString& palabra : palabras)
            todas = todas && texto.contains(palabra, Qt::CaseInsensitive);
        if (todas) hallados.append(t);
    }
    return hallados;
}

}  // namespace temas_ayuda
