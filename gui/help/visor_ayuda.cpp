#include "help/visor_ayuda.h"

#include "help/temas_ayuda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

VisorAyuda::VisorAyuda(QWidget* padre) : QWidget(padre, Qt::Window) {
    setWindowTitle(QStringLiteral("BRUMIAX Help"));
    // Help serves the frame: left open, it must not keep the program running
    // once the frame has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(QIcon(QStringLiteral(":/icons/programa.svg")));
    resize(640, 520);

    BotonContenido = new QPushButton(QStringLiteral("&Contents"));
    auto* busqueda = new QPushButton(QStringLiteral("&Search"));
    auto* atras = new QPushButton(QStringLiteral("&Back"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(BotonContenido);
    botones->addWidget(busqueda);
    botones->addWidget(atras);
    botones->addStretch();

    Navegador = new QTextBrowser;
    Navegador->setOpenExternalLinks(false);

    Consulta = new QLineEdit;
    Consulta->setPlaceholderText(QStringLiteral("Words to look for"));
    Resultados = new QListWidget;
    auto* paginaBusqueda = new QWidget;
    auto* disposicionBusqueda = new QVBoxLayout(paginaBusqueda);
    disposicionBusqueda->addWidget(new QLabel(
        QStringLiteral("Type one or more words; the topics that contain all of them are listed. "
                       "Double-click a topic (or press Enter on it) to read it.")));
    disposicionBusqueda->addWidget(Consulta);
    disposicionBusqueda->addWidget(Resultados);

    Paginas = new QStackedWidget;
    Paginas->addWidget(Navegador);
    Paginas->addWidget(paginaBusqueda);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(botones);
    disposicion->addWidget(Paginas);

    connect(BotonContenido, &QPushButton::clicked, this, &VisorAyuda::mostrarContenido);
    connect(busqueda, &QPushButton::clicked, this, &VisorAyuda::mostrarBusqueda);
    connect(atras, &QPushButton::clicked, this, [this] {
        Paginas->setCurrentWidget(Navegador);
        Navegador->backward();
    });
    connect(Consulta, &QLineEdit::textChanged, this, &VisorAyuda::buscar);
    connect(Resultados, &QListWidget::itemActivated, this, &VisorAyuda::abrirResultado);

    buscar();
    mostrarContenido();
}

void VisorAyuda::mostrarPagina(const QString& recurso) {
    Paginas->setCurrentWidget(Navegador);
    Navegador->setSource(QUrl(QStringLiteral("qrc") + recurso));
}

void VisorAyuda::mostrarContenido() { mostrarPagina(temas_ayuda::recursoContenido()); }

void VisorAyuda::mostrarBusqueda() {
    Paginas->setCurrentIndex(1);
    Consulta->setFocus();
    Consulta->selectAll();
}

void VisorAyuda::mostrarTema(int numero) {
    const QString recurso = temas_ayuda::recursoDeTema(numero);
    if (recurso.isEmpty()) {
        mostrarContenido();
        return;
    }
    mostrarPagina(recurso);
}

QString VisorAyuda::paginaActual() const { return Navegador->source().path(); }

bool VisorAyuda::enBusqueda() const { return Paginas->currentIndex() == 1; }

void VisorAyuda::buscar() {
    Resultados->clear();
    for (const TemaAyuda& tema : temas_ayuda::buscar(Consulta->text())) {
        auto* elemento = new QListWidgetItem(tema.titulo, Resultados);
        elemento->setData(Qt::UserRole, tema.numero);
    }
}

void VisorAyuda::abrirResultado() {
    if (QListWidgetItem* elemento = Resultados->currentItem())
        mostrarTema(elemento->data(Qt::UserRole).toInt());
}
