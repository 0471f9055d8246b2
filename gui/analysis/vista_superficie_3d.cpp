/*
 * Shows a sampled surface in a Qt Data Visualization graph embedded in a widget, or does nothing
 * when built without that module. The constructor creates the graph, its series and axes, wraps
 * the graph's window in a container and applies the theme, which is applied again whenever the
 * application's theme changes. New data replaces the whole grid, titles and ranges. Both builds
 * define the same members, so callers compile unchanged and ask for availability at run time.
 */
#include "analysis/vista_superficie_3d.h"

#include "canvas/tema_vistas.h"
#include "plots/paleta.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QVBoxLayout>

#ifdef BRUMIAX_SUPERFICIE_3D
#include <Q3DSurface>
#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DTheme>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QValue3DAxis>
#endif

bool superficie3DDisponible() {
#ifdef BRUMIAX_SUPERFICIE_3D
    // Tested once and remembered for the rest of the run. The platform name is known only once the
    // application object exists, so the first call must come after that.
    static const bool disponible = [] {
        const QString plataforma = QGuiApplication::platformName();
        // These platforms have no real display, so they are refused before any context is tried.
        if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
            return false;
        QOpenGLContext contexto;
        return contexto.create();
    }();
    return disponible;
#else
    return false;
#endif
}

#ifdef BRUMIAX_SUPERFICIE_3D

struct VistaSuperficie3D::Privado {
    Q3DSurface* grafico = nullptr;
    QSurface3DSeries* serie = nullptr;
    // Where the right button went down, in the graph window's coordinates; compared with the
    // release to tell a click from a drag.
    QPoint pulsado;
};

namespace {

QLinearGradient gradienteMapa() {
    QLinearGradient gradiente(0, 0, 1, 100);
    // Nine evenly spaced stops, 0, 0.125, 0.25 and so on up to 1, sampled from the map's palette.
    for (int i = 0; i <= 8; ++i) gradiente.setColorAt(i / 8.0, paleta::colorMapa(i / 8.0));
    return gradiente;
}

}  // namespace

VistaSuperficie3D::VistaSuperficie3D(QWidget* padre) : QWidget(padre), D(new Privado) {
    D->grafico = new Q3DSurface;
    D->serie = new QSurface3DSeries;
    D->serie->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
    D->serie->setFlatShadingEnabled(false);
    // The graph takes ownership of the series, and of the axes set below.
    D->grafico->addSeries(D->serie);
    D->grafico->setAxisX(new QValue3DAxis);
    D->grafico->setAxisY(new QValue3DAxis);
    D->grafico->setAxisZ(new QValue3DAxis);
    D->grafico->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRight);
    // The container takes over the graph's window and is itself a child of this widget, so the
    // graph is destroyed with it.
    auto* contenedor = QWidget::createWindowContainer(D->grafico, this);
    contenedor->setMinimumSize(300, 240);
    contenedor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(contenedor);
    // Needs both the graph and the series in place, since it changes each of them.
    aplicarTema();
    connect(&TemaVistas::instancia(), &TemaVistas::cambiado, this, &VistaSuperficie3D::aplicarTema);
    // The surface is a window of its own, whose mouse events never reach
    // this widget: its right clicks are watched here for the context menu.
    D->grafico->installEventFilter(this);
}

bool VistaSuperficie3D::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != D->grafico || contextMenuPolicy() != Qt::ActionsContextMenu)
        return QWidget::eventFilter(objeto, evento);
    const auto* raton =
        evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease
            ? static_cast<QMouseEvent*>(evento)
            : nullptr;
    if (!raton || raton->button() != Qt::RightButton) return QWidget::eventFilter(objeto, evento);
    const QPoint donde = raton->position().toPoint();
    if (evento->type() == QEvent::MouseButtonPress) {
        // With a drag distance of 10, a release 4 pixels right and 3 down measures 7 and counts as
        // a click.
        D->pulsado = donde;
    } else if ((donde - D->pulsado).manhattanLength() <= QApplication::startDragDistance()) {
        // A right drag turns the camera; a right click without moving asks for
        // the menu, opened once the surface has finished with the click.
        const QPoint global = D->grafico->mapToGlobal(donde);
        // Queued with this widget as context, so the call is dropped if the view is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this, [this, global] { QMenu::exec(actions(), global, nullptr, this); },
            Qt::QueuedConnection);
    }
    // The event is passed on rather than consumed, so the graph still handles its own right drags.
    return QWidget::eventFilter(objeto, evento);
}

// Frees only the holder struct; the graph goes afterwards with the child container.
VistaSuperficie3D::~VistaSuperficie3D() { delete D; }

void VistaSuperficie3D::aplicarTema() {
    const bool claro = TemaVistas::instancia().tema() == paleta::Tema::Claro;
    Q3DTheme* tema = D->grafico->activeTheme();
    // The type must be set before the font and label settings, which it would otherwise overwrite.
    tema->setType(claro ? Q3DTheme::ThemeQt : Q3DTheme::ThemeEbony);
    // The themes' labels are too small to read at a dialog's size, let alone
    // in a saved picture; a theme change resets them.
    QFont letra = tema->font();
    letra.setPointSizeF(letra.pointSizeF() * 5.0);
    tema->setFont(letra);
    // Plain labels, as on the map: boxes around every number crowd a picture.
    tema->setLabelBackgroundEnabled(false);
    tema->setLabelBorderEnabled(false);
    D->serie->setBaseGradient(gradienteMapa());
    // Colours follow each point's height within the whole range of the vertical axis.
    D->serie->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
}

// The graph's vertical axis is Y, so the surface's value goes to Y and its second input to Z. Row
// j holds one y and column i one x: the sample at x[2], y[1] lands in row 1, column 2.
void VistaSuperficie3D::datos(const datos_grafico::Superficie& s) {
    auto* filas = new QSurfaceDataArray;
    filas->reserve(qsizetype(s.y.size()));
    for (std::size_t j = 0; j < s.y.size(); ++j) {
        auto* fila = new QSurfaceDataRow(qsizetype(s.x.size()));
        for (std::size_t i = 0; i < s.x.size(); ++i)
            (*fila)[qsizetype(i)].setPosition(QVector3D(s.x[i], s.valor(i, j), s.y[j]));
        filas->append(fila);
    }
    // The proxy takes ownership of the new array and frees the previous one.
    D->serie->dataProxy()->resetArray(filas);
    D->grafico->axisX()->setTitle(QString::fromStdString(s.nombreX));
    D->grafico->axisZ()->setTitle(QString::fromStdString(s.nombreY));
    D->grafico->axisY()->setTitle(QString::fromStdString(s.nombreZ));
    for (QValue3DAxis* eje : {D->grafico->axisX(), D->grafico->axisY(), D->grafico->axisZ()}) {
        eje->setTitleVisible(true);
        eje->setLabelFormat(QStringLiteral("%.4g"));
        // Turned towards the camera, so no label reads mirrored from behind.
        eje->setLabelAutoRotation(90);
        eje->setTitleFixed(false);
    }
    // Explicit ranges switch off the axes' automatic fitting to the data.
    D->grafico->axisX()->setRange(s.minimoX, s.maximoX);
    D->grafico->axisZ()->setRange(s.minimoY, s.maximoY);
    D->grafico->axisY()->setRange(s.minimoZ, s.maximoZ);
}

QImage VistaSuperficie3D::imagen(const QSize& tamano) const {
    // The 4 is the number of antialiasing samples.
    return D->grafico->renderToImage(4, tamano);
}

#else

// Without the module the struct is empty, the widget stays blank and the picture returned is a
// null image.
struct VistaSuperficie3D::Privado {};
VistaSuperficie3D::VistaSuperficie3D(QWidget* padre) : QWidget(padre), D(new Privado) {}
VistaSuperficie3D::~VistaSuperficie3D() { delete D; }
void VistaSuperficie3D::aplicarTema() {}
bool VistaSuperficie3D::eventFilter(QObject* objeto, QEvent* evento) {
    return QWidget::eventFilter(objeto, evento);
}
void VistaSuperficie3D::datos(const datos_grafico::Superficie&) {}
QImage VistaSuperficie3D::imagen(const QSize&) const { return {}; }

#endif
