#pragma once
// The help topics compiled into the program. Dialogs ask for a topic by the
// number their Help button carries, named below; the viewer finds its page here.

#include <QString>
#include <QVector>

struct TemaAyuda {
    int numero;
    QString titulo;
    QString recurso;  // page inside the program's resources
};

namespace temas_ayuda {

// The topic numbers by name. The pages are keyed by these numbers
// (help/tema_NN.html), so they never change.
constexpr int AutodefinicionUniverso = 1;
constexpr int Descripcion = 2;
constexpr int VariablesEntrada = 3;
constexpr int Difusor = 7;
constexpr int InsertarConjunto = 9;
constexpr int AutodefinicionVariable = 10;
constexpr int VariablesSalida = 11;
constexpr int BaseReglas = 12;
constexpr int IrARegla = 13;
constexpr int DefinicionRapida = 14;
constexpr int Transferencia = 15;
constexpr int Calcular = 16;
constexpr int PasoAPaso = 17;
constexpr int TablaYNombreClase = 18;
constexpr int GenerarCodigo = 19;
constexpr int Opciones = 20;
constexpr int Parametro = 21;
constexpr int FormasConjunto = 33;
constexpr int Entrenamiento = 40;
constexpr int Deshacer = 41;
constexpr int Superficie = 42;
// The frame's conveniences, reached from the contents.
constexpr int Atajos = 50;
constexpr int ArchivosRecientes = 51;
constexpr int SoltarArchivos = 52;
constexpr int TituloYCambios = 53;
constexpr int Ejemplos = 54;
constexpr int Ajuste = 60;
constexpr int DatosAprendizaje = 61;
// Reached from the code export's own topic and the contents.
constexpr int Embebido = 70;

const QVector<TemaAyuda>& todos();
// The page of a topic number, or an empty text when no topic has that number.
QString recursoDeTema(int numero);
QString recursoContenido();
// The topics whose title or page text contains every word of the query
// (case-insensitive), in topic order. An empty query finds every topic.
QVector<TemaAyuda> buscar(const QString& consulta);
// The page text with its markup removed, for searching.
QString textoPlano(const QString& recurso);

}  // namespace temas_ayuda
