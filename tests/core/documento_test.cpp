/*
 * Checks the document that owns a whole fuzzy system: its default content, saving and opening,
 * automatic definition of variables, rebuilding of the rules and replacement of the conjunction.
 * Most commands return a ResultadoDocumento with success, message and title, and the tests compare
 * it with the state flags and the serialised bytes. Definition commands mark their side as defined
 * and the rules as undefined; prepararReglas then rebuilds the engine. File operations can be
 * swapped, which lets the last tests make a save fail at a chosen step.
 */
#include "carpeta_temporal.h"
#include "document/documento_sistema.h"
#include "sistemas_iguales.h"
#include "sistemas_prueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace brumiax;
using namespace brumiax::prueba;

namespace {

// The arguments follow the order inputs, outputs, rules, new file, pending changes. The last flag
// reads against its name: 1 means there are unsaved changes, and CanClose is then false.
void esperarFlags(const DocumentoSistema& d, int entradas, int salidas, int reglas, int nuevo,
                  int sinCambios) {
    EXPECT_EQ(d.definicionEntradas(), entradas);
    EXPECT_EQ(d.definicionSalidas(), salidas);
    EXPECT_EQ(d.definicionReglas(), reglas);
    EXPECT_EQ(d.archivoNuevo(), nuevo);
    EXPECT_EQ(d.archivoSinCambios(), sinCambios);
}

}  // namespace

TEST(DocumentoSistema, NewDocumentHoldsTheDefaultSystem) {
    const DocumentoSistema d;
    ASSERT_EQ(d.entradas().numeroVariables(), 1);
    ASSERT_EQ(d.salidas().numeroVariables(), 1);
    EXPECT_EQ(d.entradas().nombreVariable(0), "Input 1");
    EXPECT_EQ(d.salidas().nombreVariable(0), "Output 1");
    for (const Universo* u : {&d.entradas(), &d.salidas()}) {
        ASSERT_EQ(u->numeroConjuntosEnVariable(0), 3);
        EXPECT_EQ(u->tipoConjuntoEnVariable(0, 0), "L - Type");
        EXPECT_EQ(u->tipoConjuntoEnVariable(0, 1), "Triangle");
        EXPECT_EQ(u->tipoConjuntoEnVariable(0, 2), "Gamma - Type");
        EXPECT_EQ(u->difusor(0).identificador(), kConjuntoSinglenton);
        EXPECT_EQ(u->numeroPuntosDifusor(0), 1);
    }
    EXPECT_EQ(d.motor().numeroReglas(), 1);
    // Addresses are compared, not contents: the engine must work on the document's own universes,
    // otherwise edits would not reach it. The same holds below for the conjunction and the engine
    // used by the defuzzifiers.
    EXPECT_EQ(&d.motor().entradas(), &d.entradas());
    EXPECT_EQ(d.motor().implicacion().identificador(), kImplicacionMinimo);
    EXPECT_EQ(d.motor().composicion().identificador(), kMinimo);
    EXPECT_EQ(d.motor().and ().identificador(), kMinimo);
    EXPECT_EQ(d.conj().identificador(), kMaximo);
    ASSERT_EQ(d.concreto().numeroConcresores(), 1);
    EXPECT_EQ(d.concreto().concresor(0).identificador(), kCentroDeGravedad);
    EXPECT_EQ(d.concreto().conjuncion(), &d.conj());
    EXPECT_EQ(d.concreto().motor(), &d.motor());
    EXPECT_EQ(d.descripcion(), "");
    EXPECT_EQ(d.nombreArchivo(), "");
    esperarFlags(d, 0, 0, 0, 1, 0);
    // A default system is complete, yet counts as undefined, so neither rules nor calculation are
    // enabled. It may be closed because nothing in it has changed.
    EXPECT_FALSE(d.EnableReglas());
    EXPECT_FALSE(d.EnableCalcular());
    EXPECT_TRUE(d.CanClose());
}

TEST(DocumentoSistema, SaveOfANewDocumentAsksForAName) {
    CarpetaTemporal carpeta;
    DocumentoSistema d;
    // The pending flag is set by hand to show that a save which only asks for a name does not
    // clear it. There is no error message either, since this is a question and not a failure.
    d.archivoSinCambios(1);
    const ResultadoDocumento r = d.guardar();
    EXPECT_TRUE(r.pideNombre);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(d.archivoSinCambios(), 1);
    EXPECT_EQ(carpeta.numeroArchivos(), 0u);
}

TEST(DocumentoSistema, SaveAsThenOpenGivesTheSameSystem) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta(u8"sistema \u00f1.dif");
    DocumentoSistema d;
    enriquecer(d, 6);
    d.archivoSinCambios(1);
    EXPECT_FALSE(d.CanClose());
    const ResultadoDocumento r = d.guardarComo(ruta);
    ASSERT_TRUE(r.ok) << r.detalle;
    EXPECT_EQ(d.nombreArchivo(), ruta);
    EXPECT_EQ(d.archivoNuevo(), 0);
    EXPECT_EQ(d.archivoSinCambios(), 0);
    EXPECT_TRUE(d.CanClose());
    // A single file in the folder shows that saving left no temporary file beside it.
    EXPECT_EQ(carpeta.numeroArchivos(), 1u);

    DocumentoSistema abierto;
    const ResultadoDocumento a = abierto.abrir(ruta);
    ASSERT_TRUE(a.ok) << a.mensaje;
    esperarSistemasIguales(vista(d), vista(abierto));
    esperarSistemaEnlazado(vista(abierto));
    // Opening marks inputs, outputs and rules as defined, unlike a new document, where all three
    // start at 0.
    esperarFlags(abierto, 1, 1, 1, 0, 0);
    EXPECT_TRUE(abierto.CanClose());
    EXPECT_EQ(abierto.nombreArchivo(), ruta);

    // Once the document has a name, guardar needs no path: it writes to the opened file and clears
    // the pending flag.
    abierto.archivoSinCambios(1);
    ASSERT_TRUE(abierto.guardar().ok);
    EXPECT_EQ(abierto.archivoSinCambios(), 0);
    EXPECT_EQ(leerArchivo(ruta), bytesDocumento(abierto));
}

TEST(DocumentoSistema, OpenedDescriptionIsCutTo29Characters) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("largo.dif");
    DocumentoSistema d;
    // The accented letter takes two bytes, so a cut made by bytes would give one character too few
    // or could split a letter.
    const std::string larga = u8"\u00e9" + std::string(37, 'x');  // 38 characters, 39 bytes
    // The file is written from the parts of the system, not through the document, because the
    // document's own setter would already shorten the text.
    escribirArchivo(
        ruta, bytesSistemaDif(larga, d.entradas(), d.salidas(), d.motor(), d.concreto(), d.conj()));
    DocumentoSistema abierto;
    ASSERT_TRUE(abierto.abrir(ruta).ok);
    EXPECT_EQ(abierto.descripcion(), u8"\u00e9" + std::string(28, 'x'));

    // The setter applies the same limit: a three-byte character plus 28 letters makes 29
    // characters.
    abierto.descripcion(u8"\u20ac" + std::string(40, 'y'));
    EXPECT_EQ(abierto.descripcion(), u8"\u20ac" + std::string(28, 'y'));
}

TEST(DocumentoSistema, FailedOpenKeepsTheSystemAndNeverOverwritesTheFile) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("otro.txt");
    const std::string contenido = "not a system";
    escribirArchivo(ruta, contenido);
    DocumentoSistema d;
    const ResultadoDocumento r = d.abrir(ruta);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, "The File is not a BRUMIAX File");
    EXPECT_EQ(r.titulo, "Failure in lecture");
    // The document takes the name of the refused file but stays new. That second flag is what
    // makes guardar ask for a name instead of writing over the file.
    EXPECT_EQ(d.nombreArchivo(), ruta);
    esperarFlags(d, 0, 0, 0, 1, 0);
    // The bytes equal those of a fresh document, so the failed read left nothing behind.
    EXPECT_EQ(bytesDocumento(d), bytesDocumento(DocumentoSistema()));
    EXPECT_TRUE(d.guardar().pideNombre);
    EXPECT_EQ(leerArchivo(ruta), contenido);

    // A missing file gives the same message as one with foreign content.
    DocumentoSistema falta;
    EXPECT_EQ(falta.abrir(carpeta.ruta("missing.dif")).mensaje, "The File is not a BRUMIAX File");
}

TEST(DocumentoSistema, AutodefinitionCommands) {
    using Comando = ResultadoDocumento (DocumentoSistema::*)(int, int);
    struct Caso {
        const char* nombre;
        Comando comando;
        bool entradas;
        // The shapes expected for the first label, those in between, and the last.
        const char* formas[3];
    };
    const Caso casos[] = {
        {"inputs straight",
         &DocumentoSistema::AutodefinirEntradaRecta,
         true,
         {"L - Type", "Triangle", "Gamma - Type"}},
        {"inputs curved",
         &DocumentoSistema::AutodefinirEntradaCurva,
         true,
         {"Z - Type", "Bell", "S - Type"}},
        {"outputs straight",
         &DocumentoSistema::AutodefinirSalidaRecta,
         false,
         {"L - Type", "Triangle", "Gamma - Type"}},
        {"outputs curved",
         &DocumentoSistema::AutodefinirSalidaCurva,
         false,
         {"Z - Type", "Bell", "S - Type"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DocumentoSistema d;
        // The rules are marked as defined beforehand, so that the 0 expected at the end proves the
        // command cleared the flag.
        d.definicionReglas(1);
        const MaquinaInferencia* motor = &d.motor();
        const ResultadoDocumento r = (d.*caso.comando)(3, 5);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.mensaje, "You must define again the rules");
        EXPECT_EQ(r.titulo, "Warning");

        const Universo& u = caso.entradas ? d.entradas() : d.salidas();
        // The other side must be left alone; it still has the single variable of the default
        // system.
        const Universo& otro = caso.entradas ? d.salidas() : d.entradas();
        ASSERT_EQ(u.numeroVariables(), 3);
        EXPECT_EQ(u.nombreVariable(0), "Variable1");
        EXPECT_EQ(u.nombreVariable(2), "Variable3");
        ASSERT_EQ(u.numeroConjuntosEnVariable(1), 5);
        EXPECT_EQ(u.nombreConjuntoEnVariable(1, 4), "Label 5");
        // Labels 0, 2 and 4 of the five are the first, the middle and the last.
        EXPECT_EQ(u.tipoConjuntoEnVariable(1, 0), caso.formas[0]);
        EXPECT_EQ(u.tipoConjuntoEnVariable(1, 2), caso.formas[1]);
        EXPECT_EQ(u.tipoConjuntoEnVariable(1, 4), caso.formas[2]);
        EXPECT_EQ(otro.numeroVariables(), 1);
        EXPECT_EQ(DocumentoSistema::numeroConjuntosPrimeraVariable(u), 5);

        // The rules keep the old shape until a rule command rebuilds the engine.
        EXPECT_EQ(&d.motor(), motor);
        EXPECT_EQ(d.motor().numeroReglas(), 1);
        EXPECT_EQ(d.motor().regla(0).numeroEntradas(), 1);
        // There is one defuzzifier for each output variable: defining three outputs makes three,
        // while defining inputs keeps the one. Each must share the document's conjunction.
        const int concresores = caso.entradas ? 1 : 3;
        ASSERT_EQ(d.concreto().numeroConcresores(), concresores);
        for (int k = 0; k < concresores; ++k) {
            EXPECT_EQ(d.concreto().concresor(k).identificador(), kCentroDeGravedad);
            EXPECT_EQ(d.concreto().concresor(k).conjuncion(), &d.conj());
        }
        // Only the side that was defined is marked. The document is still new and now has pending
        // changes, so it cannot be closed.
        esperarFlags(d, caso.entradas ? 1 : 0, caso.entradas ? 0 : 1, 0, 1, 1);
        EXPECT_FALSE(d.EnableCalcular());
        EXPECT_FALSE(d.CanClose());
    }
}

TEST(DocumentoSistema, AutodefinitionRefusesEmptyUniversesAndVariables) {
    // Either count at zero or below is refused; each pair has one bad value and one good one.
    const std::pair<int, int> casos[] = {{0, 3}, {2, 0}, {-1, 4}};
    for (const auto& [variables, conjuntos] : casos) {
        DocumentoSistema d;
        const std::string antes = bytesDocumento(d);
        const ResultadoDocumento r = d.AutodefinirEntradaRecta(variables, conjuntos);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.titulo, "Error");
        EXPECT_FALSE(r.mensaje.empty());
        // The refusal comes before anything is touched: bytes and flags are the same as before the
        // call.
        EXPECT_EQ(bytesDocumento(d), antes);
        esperarFlags(d, 0, 0, 0, 1, 0);
    }
}

TEST(DocumentoSistema, RuleCommandsRebuildTheEngineOnlyWhenRulesAreUndefined) {
    DocumentoSistema d;
    d.AutodefinirEntradaRecta(2, 4);
    d.AutodefinirSalidaCurva(2, 3);
    // Both operators differ from the defaults, minimum and maximum. If the rebuild made fresh
    // ones, the checks below would show it.
    d.instalarConjuncion(crearNorma(kSumaAcotada));
    d.motor().and (crearNorma(kProducto));
    ASSERT_TRUE(d.EnableReglas());

    // True means the engine was rebuilt. It then has one rule again, shaped for two inputs and two
    // outputs.
    EXPECT_TRUE(d.prepararReglas());
    EXPECT_EQ(d.motor().numeroReglas(), 1);
    EXPECT_EQ(d.motor().numeroEntradas(), 2);
    EXPECT_EQ(d.motor().numeroSalidas(), 2);
    EXPECT_EQ(d.motor().regla(0).numeroEntradas(), 2);
    EXPECT_EQ(d.motor().regla(0).numeroSalidas(), 2);
    // The operators are not rules: they survive the rebuild.
    EXPECT_EQ(d.motor().and ().identificador(), kProducto);
    EXPECT_EQ(d.motor().implicacion().identificador(), kImplicacionMinimo);
    EXPECT_EQ(d.conj().identificador(), kSumaAcotada);
    esperarSistemaEnlazado(vista(d));

    // With the rules marked as defined, the call must return false and keep the same engine
    // object, or the user's rules would be lost.
    d.definicionReglas(1);
    const MaquinaInferencia* motor = &d.motor();
    EXPECT_FALSE(d.prepararReglas());
    EXPECT_EQ(&d.motor(), motor);
}

TEST(DocumentoSistema, InstalledConjunctionIsSharedByEveryDefuzzifier) {
    DocumentoSistema d;
    d.AutodefinirSalidaRecta(3, 3);
    // A norm with a parameter is used to check that its value of 2.5 is kept along with its type.
    d.instalarConjuncion(crearNorma(kFamiliaSp, 2.5f));
    EXPECT_EQ(d.conj().identificador(), kFamiliaSp);
    EXPECT_EQ(d.conj().parametro(), 2.5f);
    esperarSistemaEnlazado(vista(d));
    // Null is ignored and the installed conjunction stays, so the defuzzifiers are never left
    // without one.
    d.instalarConjuncion(nullptr);
    EXPECT_EQ(d.conj().identificador(), kFamiliaSp);
}

// ---- saves that cannot complete ------------------------------------------------------

namespace {

// Starts from the real operations and replaces only the write: half of the bytes go out and
// failure is reported, as on a full disk.
OperacionesArchivo escrituraCortada() {
    OperacionesArchivo o = operacionesArchivoReales();
    o.escribir = [](std::ostream& salida, const std::string& bytes) {
        salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
        return false;
    };
    return o;
}

// Only the rename fails; the other operations are the real ones, so the failure is reported at
// that step alone.
OperacionesArchivo renombradoFallido() {
    OperacionesArchivo o = operacionesArchivoReales();
    o.renombrar = [](const std::string&, const std::string&) { return false; };
    return o;
}

}  // namespace

TEST(DocumentoSistema, FailedSaveKeepsTheOldFileAndTheUnsavedFlag) {
    struct Caso {
        const char* nombre;
        // A function and not a path, because the folder of each case is created only inside the
        // loop.
        std::string (*destino)(const CarpetaTemporal&);
        OperacionesArchivo operaciones;
    };
    const Caso casos[] = {
        {"folder that does not exist",
         [](const CarpetaTemporal& c) { return c.ruta("missing/sistema.dif"); },
         operacionesArchivoReales()},
        {"target that is a folder", [](const CarpetaTemporal& c) { return c.ruta("carpeta"); },
         operacionesArchivoReales()},
        {"write failing part-way", [](const CarpetaTemporal& c) { return c.ruta("s.dif"); },
         escrituraCortada()},
        {"rename failing", [](const CarpetaTemporal& c) { return c.ruta("s.dif"); },
         renombradoFallido()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaTemporal carpeta;
        std::filesystem::create_directory(carpeta.ruta("carpeta"));
        const std::string original = carpeta.ruta("s.dif");
        DocumentoSistema d;
        // The first save uses the real operations and must succeed, so that there is an earlier
        // file to protect.
        ASSERT_TRUE(d.guardarComo(original).ok);
        const std::string anterior = leerArchivo(original);

        // The document is altered only after the old bytes are read, and the failing operations
        // are installed last.
        enriquecer(d, 2);
        d.archivoSinCambios(1);
        d.operacionesArchivo(caso.operaciones);
        const std::string destino = caso.destino(carpeta);
        // When the target is the document's own file the case goes through guardar, otherwise
        // through guardarComo, so both commands are covered.
        const ResultadoDocumento r = destino == original ? d.guardar() : d.guardarComo(destino);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensaje, "An error has been occurred");
        EXPECT_EQ(r.titulo, "Warning");
        EXPECT_FALSE(r.detalle.empty());
        EXPECT_EQ(d.archivoSinCambios(), 1);
        EXPECT_FALSE(d.CanClose());
        EXPECT_EQ(d.archivoNuevo(), 0);
        // A failed guardarComo must not adopt the new name, or the next save would go to the wrong
        // place.
        EXPECT_EQ(d.nombreArchivo(), original);
        EXPECT_EQ(leerArchivo(original), anterior);
        EXPECT_TRUE(std::filesystem::is_directory(carpeta.ruta("carpeta")));
        // The two entries are the saved file and the folder created above; a third would be a
        // leftover of the failed write.
        EXPECT_EQ(carpeta.numeroArchivos(), 2u) << "no temporary file is left behind";
    }
}

TEST(DocumentoSistema, FailedSaveAsOfANewDocumentLeavesItUnnamed) {
    CarpetaTemporal carpeta;
    DocumentoSistema d;
    d.archivoSinCambios(1);
    const ResultadoDocumento r = d.guardarComo(carpeta.ruta("no/such/folder/s.dif"));
    EXPECT_FALSE(r.ok);
    // Still new and still with pending changes: the failure neither names the document nor hides
    // that it is unsaved.
    esperarFlags(d, 0, 0, 0, 1, 1);
    EXPECT_EQ(d.nombreArchivo(), "");
}
