#pragma once
// Exchange of whole systems with other fuzzy-logic tools (".fis" and ".fcl").
// Both readers turn their text into one neutral description, and one mapping
// turns that description into the model; the writers go the other way. What
// the model cannot hold, or a format cannot say, is listed with its line or
// its place, never dropped in silence.

#include "inference/expresion_regla.h"
#include "membership/conclusion_vacia.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brumiax {

class DocumentoSistema;

enum class FormatoIntercambio { Fis, Fcl };

// One remark of an import or export: the line of the file it concerns (0
// when it concerns the whole file, or a place in the model for exports).
struct LineaInforme {
    int linea = 0;
    std::string texto;
    // An import that computes otherwise than the file: said in its text.
    bool aproximada = false;
};

// "line 12: text", or the text alone when there is no line; an
// approximation says so first ("line 12: approximated: text").
std::string textoLinea(const LineaInforme& l);

// The remarks with each repeated text said once, at its first line, with the
// number of further times it came: a file that repeats one fault a hundred
// thousand times gets one line, not a hundred thousand.
std::vector<LineaInforme> agruparRepetidas(std::vector<LineaInforme> lineas);

struct ResultadoImportacion {
    bool ok = false;
    // The message to show: why nothing was imported, or a summary of what
    // was approximated (empty when the import is exact).
    std::string mensaje;
    // The imported system, never saved and marked as changed; null on failure.
    std::unique_ptr<DocumentoSistema> documento;
    // On failure every element that stopped the import; on success the notes
    // (parameters cut to a shape's arity, rules split, names shortened), the
    // approximations among them marked.
    std::vector<LineaInforme> lineas;
    // Whether the imported system computes what the file computes: true when
    // no note is an approximation.
    bool exacta() const;

    ResultadoImportacion();
    ResultadoImportacion(ResultadoImportacion&&) noexcept;
    ResultadoImportacion& operator=(ResultadoImportacion&&) noexcept;
    ~ResultadoImportacion();
};

struct ResultadoExportacion {
    bool ok = false;
    std::string mensaje;
    // UTF-8 with "\n" line ends; empty when the export is refused.
    std::string texto;
    // What the format cannot say: the reasons of a refusal, or what a lossy
    // export approximated.
    std::vector<LineaInforme> lineas;
};

// ---- neutral description ---------------------------------------------------------------

// One Key=values pair of our remarks (see leerComentario).
struct Comentario {
    std::string clave;
    std::vector<std::string> valores;
};

// Term shapes of the two formats that have an equivalent in the model.
enum class FormaTermino {
    Triangulo,    // a b c
    Trapecio,     // a b c d
    Rampa,        // inicio fin (rising when inicio < fin)
    HombroL,      // fin of the plateau, end of the fall (1 to the left)
    HombroGamma,  // start of the rise, start of the plateau (1 to the right)
    S,            // a b
    Z,            // a b
    PiCurva,      // a b c d
    Rectangulo,   // a b: the model's singleton, 1 on [a, b)
    Punto,        // p
    Constante,    // c: a zero-order Sugeno output
    Parametrica,  // a shape defined by parameters: `identificador`, the model's order
    Ninguna,      // a shape the model does not have; `tipo` names it
};

struct TerminoIntercambio {
    std::string nombre;
    std::string tipo;  // as the file writes it, for messages
    FormaTermino forma = FormaTermino::Ninguna;
    int identificador = -1;  // the shape of a Parametrica term
    std::vector<double> parametros;
    int linea = 0;
    // Set by a reader when the term cannot be taken (e.g. a point list that
    // forms none of the shapes).
    std::string problema;
};

struct VariableIntercambio {
    std::string nombre;
    double minimo = 0.0;
    double maximo = 1.0;
    bool conRango = false;
    std::vector<TerminoIntercambio> terminos;
    int linea = 0;
    // Outputs: canonical names (see below) and their lines.
    std::string metodo;
    int lineaMetodo = 0;
    std::string acumulacion;
    int lineaAcumulacion = 0;
    // Outputs: the value when no rule fires. FCL's DEFAULT, a number (NaN
    // as fuzzylite writes it) or NC ("no change", `sinCambio`), as the
    // reader found it.
    std::optional<double> porDefecto;
    bool sinCambio = false;
    int lineaDefecto = 0;
    // The model's own, which the writers say and our remark `NoRuleValue`
    // brings back (`conclusionPropia` then).
    ConclusionVacia conclusionVacia;
    bool conclusionPropia = false;
    // Our own remarks, read back from comments; 0 when absent.
    int intervalos = 0;
    double paso = 0.0;
    double anchoDifusor = 0.0;
    int puntosDifusor = 0;
    double centroDifusor = 0.0;
    bool conCentroDifusor = false;
    // Our remarks as read, applied once the whole file is read.
    std::vector<Comentario> comentarios;
};

// A rule over variable positions. Antecedent -1 is "any" (the input takes no
// part); a consequent -1 concludes nothing for that output.
struct ReglaIntercambio {
    // One AND-list of conditions: per input its term (-1 none) and hedge.
    struct Conjuncion {
        std::vector<int> antecedentes;
        std::vector<double> modificadores;
        std::vector<char> negaciones;  // empty: none
    };
    std::vector<int> antecedentes;
    std::vector<double> modificadores;  // 1 plain, 2 "very", 0.5 "somewhat"
    // Per input, 1 where the condition is negated (NOT); empty when none is.
    std::vector<char> negaciones;
    std::vector<int> consecuentes;
    double peso = 1.0;
    bool disyuncion = false;  // clauses joined by OR
    // A condition that is an OR of several AND-lists (as an FCL rule may
    // write it): one AND-list each, and `antecedentes` unused. The model
    // holds it only as one rule per AND-list.
    std::vector<Conjuncion> alternativas;
    // The condition as written where it is not a list of conditions (an OR
    // of AND-lists, an input named twice, NOT before a group); the model
    // holds it as it stands unless it splits the rule exactly.
    ExpresionRegla expresion;
    int linea = 0;
    float certeza = 1.0f;
    // Elements of the rule the model cannot hold (NOT, unknown hedges ...).
    std::vector<std::string> problemas;
};

// Operator names are canonical lower-case words whichever file they came
// from: AND "min", "prod", "bounded_difference", "drastic_product";
// implication "min", "prod"; aggregation and OR "max", "bounded_sum",
// "probor", "drastic_sum"; defuzzification "centroid", "bisector", "mom",
// "som", "lom", and the weighted average "wtaver" and weighted sum "wtsum" of
// Sugeno outputs. Any other word is kept as written, so the message can name it.
struct SistemaIntercambio {
    std::string nombre;
    std::string descripcion;  // from our remark; the name when absent
    bool conDescripcion = false;
    std::string tipo = "mamdani";
    int lineaTipo = 0;
    std::string conjuncion = "min";
    int lineaConjuncion = 0;
    std::string implicacion = "min";
    int lineaImplicacion = 0;
    std::string agregacion = "max";
    int lineaAgregacion = 0;
    // The OR method; `disyuncionDual` when the file named none and it is
    // the dual of the AND method (as an FCL rule block implies).
    std::string disyuncion = "max";
    int lineaDisyuncion = 0;
    bool disyuncionDual = false;
    // Our remark: the composition norm (identifier and parameter), -1 when absent.
    int composicion = -1;
    float parametroComposicion = 0.0f;
    // Whether the sets keep degrees below 0.0001, as other tools compute
    // them: every file without our remarks, and ours whose remark `Floor`
    // says "none".
    bool sinUmbral = false;
    std::vector<VariableIntercambio> entradas;
    std::vector<VariableIntercambio> salidas;
    std::vector<ReglaIntercambio> reglas;
    // Problems found while reading that concern no single term or rule.
    std::vector<LineaInforme> problemas;
    // Notes of the reader (parameters cut, ...), kept for the result.
    std::vector<LineaInforme> notas;
    // Our remarks on the system and on the rules, applied at the end.
    std::vector<Comentario> comentarios;
    std::vector<Comentario> comentariosReglas;
};

// The model built from a description, or the list of what it cannot hold.
ResultadoImportacion importarDescripcion(SistemaIntercambio descripcion);

// The description of a document, for the writers. Losses are appended to
// `perdidas`; each one says what the lossy export writes instead.
// `fcl` chooses that format's names where the two differ.
SistemaIntercambio describirDocumento(const DocumentoSistema& documento, bool fcl,
                                      std::vector<LineaInforme>& perdidas);

// ---- our remarks -------------------------------------------------------------------------

// Remarks travel in comment lines that other tools skip: "BRUMIAX" then
// Key=value pairs; a value is a number, a word or a double-quoted text.
constexpr const char* kMarcaComentario = "BRUMIAX";

// The pairs of a comment's text after the marker; empty when it is not ours.
std::vector<Comentario> leerComentario(const std::string& texto);
std::string entreComillas(const std::string& texto);

// Shortest decimal text that reads back as the same float.
std::string numeroExacto(double valor);

}  // namespace brumiax
