/*
 * Lets the user pick the implication, the composition, the AND and the union-intersection norm,
 * and installs each pick at once in the engine or the document. A combo position is looked up in
 * the identifier table that filled the combo, and the operator is created from that identifier,
 * after a parameter dialog if it is a family. The lists are then set from the operator really in
 * use, so a cancelled choice falls back by itself. Picks of an implication or of a
 * union-intersection norm end with a check that the two agree.
 */
#include "editors/operators/dialog_opcion.h"

#include "editors/operators/dialog_parametro.h"
#include "help/temas_ayuda.h"
#include "platform/dialogo_simple.h"
#include "platform/servicio_dialogos.h"

#include "document/documento_sistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace brumiax;

namespace {

const QString Separador(20, QLatin1Char('-'));

// A negative identifier marks a separator row, so tipoNorma is asked only about real norms.
QString textoNorma(int identificador) {
    return identificador < 0 ? Separador : QString::fromUtf8(tipoNorma(identificador));
}

QComboBox* lista(const QStringList& entradas) {
    auto* combo = new QComboBox;
    combo->addItems(entradas);
    combo->setMinimumWidth(200);
    return combo;
}

QStringList textosNormas(const QVector<int>& identificadores) {
    QStringList textos;
    for (int id : identificadores) textos.append(textoNorma(id));
    return textos;
}

// The first entry that begins with the operator's name, as the lists have
// always been matched.
void seleccionarTipo(QComboBox* combo, const std::string& tipo) {
    // findText gives -1 when no entry matches, and the combo then shows no selection. The match
    // ignores case, because MatchStartsWith is passed without MatchCaseSensitive.
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(combo->findText(QString::fromUtf8(tipo.data(), qsizetype(tipo.size())),
                                           Qt::MatchStartsWith));
}

}  // namespace

// Position in this table is position in the composition and AND combos, which are filled from it
// and looked up in it again by nuevaNormaT. Reordering is therefore harmless, but an entry must
// not be added to a combo alone.
const QVector<int>& DialogOpcion::normasT() {
    // The operators of other tools after the list's own.
    static const QVector<int> ids = {
        kMinimo,    kProducto,  kProductoAcotado, kProductoDrastico, kFamiliaTp,       kFamiliaHp,
        kFamiliaFp, kFamiliaYp, kFamiliaAp,       kProductoHamacher, kMinimoNilpotente};
    return ids;
}

// Works as normasT does, with -1 in positions 4 and 14 for the separators. Position 5 is thus
// kMinimo, and choosing position 4 creates no norm.
const QVector<int>& DialogOpcion::normasConjuncion() {
    static const QVector<int> ids = {kMaximo, kSumaAcotada, kSumaDrastica, kFamiliaSp, -1, kMinimo,
                                     kProducto, kProductoAcotado, kProductoDrastico, kFamiliaTp,
                                     kFamiliaHp, kFamiliaFp, kFamiliaYp, kFamiliaAp,
                                     // The operators of other tools after the list's own.
                                     -1, kSumaHamacher, kSumaEinstein, kMaximoNilpotente,
                                     kSumaIlimitada, kProductoHamacher, kMinimoNilpotente};
    return ids;
}

const QVector<int>& DialogOpcion::implicaciones() {
    static const QVector<int> ids = {
        kImplicacionMinimo,      kImplicacionProducto, kImplicacionKleenDienes,
        kImplicacionLukasiewicz, kImplicacionZadeh,    kImplicacionEstocastica,
        kImplicacionGoguen,      kImplicacionGodel,    kImplicacionAguda};
    return ids;
}

float DialogOpcion::minimoParametro(int identificadorNorma) {
    return identificadorNorma == kFamiliaFp ? 1.0f : 0.0f;
}

// The engine and the defuzzification block are held by reference through the document, so the
// document must outlive the dialog. The controls have to exist before seleccionarActuales can set
// them.
DialogOpcion::DialogOpcion(ServicioDialogos& servicio, DocumentoSistema& documento, QWidget* padre)
    : QDialog(padre),
      Servicio(servicio),
      Documento(documento),
      motor(documento.motor()),
      concreto(documento.concreto()) {
    construirControles();
    seleccionarActuales();
}

void DialogOpcion::construirControles() {
    setWindowTitle(QStringLiteral("Mathematical options of the Inference Engine"));

    QStringList textosImplicacion;
    for (int id : implicaciones()) textosImplicacion.append(QString::fromUtf8(tipoImplicacion(id)));
    ListaImplicacion = lista(textosImplicacion);
    ListaComposicion = lista(textosNormas(normasT()));
    ListaAnd = lista(textosNormas(normasT()));
    ListaConjuncion = lista(textosNormas(normasConjuncion()));
    // Asks for a popup tall enough for all 21 rows, separators included, so that both groups can
    // be seen without scrolling.
    ListaConjuncion->setMaxVisibleItems(normasConjuncion().size());
    CasillaSinUmbral = new QCheckBox(
        QStringLiteral("Count membership degrees down to 0.000001, as other tools do"));
    BotonOk = new QPushButton(QStringLiteral("Ok"));
    BotonAyuda = new QPushButton(QStringLiteral("Help"));
    // Keeps Enter from opening the help when the focus is elsewhere in the dialog.
    BotonAyuda->setAutoDefault(false);

    auto* listas = new QFormLayout;
    listas->addRow(QStringLiteral("Implication"), ListaImplicacion);
    listas->addRow(QStringLiteral("Composition Max-*"), ListaComposicion);
    listas->addRow(QStringLiteral("AND"), ListaAnd);
    listas->addRow(QStringLiteral("Union-Intersection"), ListaConjuncion);
    QHBoxLayout* botones = filaBotones({BotonOk, BotonAyuda});
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(listas);
    disposicion->addWidget(CasillaSinUmbral);
    disposicion->addLayout(botones);

    // `activated` also answers choosing the current family again, which is
    // how its parameter is changed.
    connect(ListaImplicacion, &QComboBox::activated, this, &DialogOpcion::nuevaImplicacion);
    connect(ListaComposicion, &QComboBox::activated, this, &DialogOpcion::nuevaComposicion);
    connect(ListaAnd, &QComboBox::activated, this, &DialogOpcion::nuevoAnd);
    connect(ListaConjuncion, &QComboBox::activated, this, &DialogOpcion::nuevaConjuncion);
    // One box drives both sides, so a toggle leaves inputs and outputs with the same setting even
    // if they differed before.
    connect(CasillaSinUmbral, &QCheckBox::toggled, this, [this](bool sinUmbral) {
        Documento.entradas().sinUmbral(sinUmbral);
        Documento.salidas().sinUmbral(sinUmbral);
    });
    // Ok only closes the dialog. The choices are already installed, so leaving with Escape keeps
    // them too.
    connect(BotonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonAyuda, &QPushButton::clicked, this, [this] {
        Servicio.ayuda(this, ServicioDialogos::PaginaAyuda::Tema, temas_ayuda::Opciones);
    });
}

void DialogOpcion::seleccionarActuales() {
    seleccionarTipo(ListaImplicacion, motor.implicacion().tipo());
    seleccionarTipo(ListaComposicion, motor.composicion().tipo());
    seleccionarTipo(ListaAnd, motor.and ().tipo());
    seleccionarTipo(ListaConjuncion, conjuncionActual().tipo());
    // The box is ticked if either side has the setting. Without the blocker, opening the dialog on
    // a system where only the inputs have it would run the toggled handler and switch the outputs
    // as well.
    const QSignalBlocker bloqueo(CasillaSinUmbral);
    CasillaSinUmbral->setChecked(Documento.entradas().sinUmbral() ||
                                 Documento.salidas().sinUmbral());
}

const Norma& DialogOpcion::conjuncionActual() const {
    // A system without outputs has no defuzzifier to ask.
    const Norma* delBloque = concreto.conjuncion();
    return delBloque ? *delBloque : Documento.conj();
}

void DialogOpcion::avisar(const QString& texto) {
    Servicio.mensaje(this, texto, QStringLiteral("Warning"), ServicioDialogos::Ok,
                     ServicioDialogos::Icono::Ninguno);
}

// Entries fall into three cases: a separator gives nullptr, a plain norm is created directly, and
// a family first goes through DialogParametro. That dialog writes to the local parametro by
// reference, and only when it accepts a value.
std::unique_ptr<Norma> DialogOpcion::crearNormaDeLista(int identificador) {
    if (identificador < 0) return nullptr;
    if (!esFamiliaNorma(identificador)) return crearNorma(identificador);
    float parametro = parametroPropuesto(identificador);
    DialogParametro dialogo(Servicio, parametro, minimoParametro(identificador), this);
    if (Servicio.ejecutar(dialogo) != QDialog::Accepted) return nullptr;
    // This family also has an upper limit. The parameter dialog checks just the lower bound, so an
    // entry of 2.5 is brought down to 1.0 here and the user is told.
    if (identificador == kFamiliaAp && parametro > 1.0f) {
        parametro = 1.0f;
        avisar(QStringLiteral("Parameter is 1.0"));
    }
    return crearNorma(identificador, parametro);
}

// Compares the implication's defecto with the norm's ToSNorm, both read after the new operator is
// installed. With 0 against 1 the message asks for a union, with 1 against 0 for an intersection.
// Any other defecto that differs gives no message.
void DialogOpcion::avisarSiNoEncajan(const char* sujeto) {
    const float d = motor.implicacion().defecto();
    const float t = conjuncionActual().ToSNorm();
    if (d == t) return;
    if (d == 0.0f)
        avisar(QStringLiteral("%1 requires an Union and you have selected an Intersection")
                   .arg(QLatin1String(sujeto)));
    else if (d == 1.0f)
        avisar(QStringLiteral("%1 requires an Intersection and you have selected an Union")
                   .arg(QLatin1String(sujeto)));
}

void DialogOpcion::nuevaImplicacion(int posicion) {
    if (posicion < 0 || posicion >= implicaciones().size()) return;
    // Implications take no parameter, so nothing can be cancelled here and the list already shows
    // the right entry.
    motor.implicacion(crearImplicacion(implicaciones().at(posicion)));
    avisarSiNoEncajan("This implication");
}

// Shared by the composition and AND lists. The engine uses one name for setter and getter, and the
// two pointer types in this signature select the right overload of each.
void DialogOpcion::nuevaNormaT(QComboBox* lista, int posicion,
                               void (MaquinaInferencia::*instalar)(std::unique_ptr<Norma>),
                               const Norma& (MaquinaInferencia::*actual)() const) {
    if (posicion < 0 || posicion >= normasT().size()) return;
    if (std::unique_ptr<Norma> norma = crearNormaDeLista(normasT().at(posicion)))
        (motor.*instalar)(std::move(norma));
    // After a cancelled parameter the list shows the operator still in use.
    seleccionarTipo(lista, (motor.*actual)().tipo());
}

void DialogOpcion::nuevaComposicion(int posicion) {
    nuevaNormaT(ListaComposicion, posicion, &MaquinaInferencia::composicion,
                &MaquinaInferencia::composicion);
}

void DialogOpcion::nuevoAnd(int posicion) {
    nuevaNormaT(ListaAnd, posicion, &MaquinaInferencia::and, &MaquinaInferencia::and);
}

void DialogOpcion::nuevaConjuncion(int posicion) {
    if (posicion < 0 || posicion >= normasConjuncion().size()) return;
    std::unique_ptr<Norma> norma = crearNormaDeLista(normasConjuncion().at(posicion));
    if (!norma) {
        // The separator, or a cancelled parameter: the norm in use stays.
        seleccionarTipo(ListaConjuncion, conjuncionActual().tipo());
        return;
    }
    // The norm has to be in place first, because avisarSiNoEncajan reads it back through
    // conjuncionActual.
    Documento.instalarConjuncion(std::move(norma));
    avisarSiNoEncajan("The Implication");
}
