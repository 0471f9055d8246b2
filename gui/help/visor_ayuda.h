#pragma once
// The help window: topic pages, contents and search, all compiled into the program.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

// The workbench's own help window: topic pages compiled into the program,
// a contents page and a search page that finds topics by their words.
class VisorAyuda : public QWidget {
    Q_OBJECT
public:
    explicit VisorAyuda(QWidget* padre = nullptr);

    void mostrarContenido();
    void mostrarBusqueda();
    // Shows a topic by number; an unknown number shows the contents.
    void mostrarTema(int numero);

    // For tests and for the window title: what is on show now.
    QString paginaActual() const;
    bool enBusqueda() const;
    QLineEdit* campoBusqueda() const { return Consulta; }
    QListWidget* listaResultados() const { return Resultados; }
    QPushButton* botonContenido() const { return BotonContenido; }
    QTextBrowser* navegador() const { return Navegador; }

private:
    void buscar();
    void abrirResultado();
    void mostrarPagina(const QString& recurso);

    QPushButton* BotonContenido;
    QStackedWidget* Paginas;
    QTextBrowser* Navegador;
    QLineEdit* Consulta;
    QListWidget* Resultados;
};
