/*
 * Tests the help pages and their viewer at two levels. The first tests work on the embedded pages
 * alone: topic numbers are resolved to resources, links are pulled out of the HTML and looked up
 * under :/help/, and searches are compared with fixed topic lists. The later ones drive a
 * VisorAyuda window, first through its own methods and then with real window clicks while a modal
 * dialog runs. That last test acts from a timer inside the dialog's event loop, stores what it saw
 * in locals, and checks them once the loop has ended.
 */
#include "servicio_guion.h"

#include "app/dialog_descripcion.h"
#include "app/fuzzy_app.h"
#include "help/temas_ayuda.h"
#include "help/visor_ayuda.h"
#include "platform/servicio_dialogos_qt.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// A click delivered through the window system, as a person's would be: a
// window that a modal dialog blocks never sees it.
void clicEnVentana(QWidget* widget, QPoint punto) {
    // The window must already be shown, since windowHandle() is null before a native window
    // exists. The point is given in the widget's coordinates and mapped to the window's.
    QWidget* ventana = widget->window();
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, widget->mapTo(ventana, punto));
}

// Brings the first link of the page into view and returns its centre in the
// browser's viewport, with the link's target.
QPoint primerEnlace(QTextBrowser* navegador, QString& destino) {
    // Text is walked in document order, fragment by fragment. With no link on the page, destino
    // stays as it was and a null point is returned.
    for (QTextBlock b = navegador->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                destino = it.fragment().charFormat().anchorHref();
                QTextCursor cursor(navegador->document());
                // One character past the start puts the cursor inside the link's text; its very
                // start would lie on the link's edge.
                cursor.setPosition(it.fragment().position() + 1);
                navegador->setTextCursor(cursor);
                // Scrolling comes before cursorRect(), because that rectangle is in viewport
                // coordinates and moves with the page.
                navegador->ensureCursorVisible();
                return navegador->cursorRect(cursor).center();
            }
    return {};
}

// Hidden viewers are passed over, so a null result means that no help window is on screen.
VisorAyuda* visorAbierto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* visor = qobject_cast<VisorAyuda*>(w); visor && visor->isVisible()) return visor;
    return nullptr;
}

}  // namespace

class AyudaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { inicializarRecursosBrumiax(); }

    void everyHelpButtonHasAWrittenTopic();
    void contentsLinksLeadToPages();
    void topicLinksLeadToPages();
    void searchFindsTopicsByTheirWords_data();
    void searchFindsTopicsByTheirWords();
    void viewerOpensContentsSearchAndTopics();
    void helpAnswersWhileADialogIsOpen();
};

void AyudaTest::everyHelpButtonHasAWrittenTopic() {
    // The topic numbers the dialogs' Help buttons carry.
    const QList<int> numeros = {1,  2,  3,  7,  9,  10, 11, 12, 13, 14, 15,
                                16, 17, 18, 19, 20, 21, 33, 40, 42, 60};
    // Topics reached from the contents only.
    const QList<int> otros = {41, 50, 51, 52, 53, 54, 61, 70};
    for (int n : numeros + otros) {
        const QString recurso = temas_ayuda::recursoDeTema(n);
        QVERIFY2(!recurso.isEmpty(), qPrintable(QString::number(n)));
        const QString texto = temas_ayuda::textoPlano(recurso);
        // The length is taken from the text textoPlano returns, not from the size of the page
        // file.
        QVERIFY2(texto.size() > 250, qPrintable(QStringLiteral("topic %1 is too thin").arg(n)));
    }
    // A number without a topic gives an empty resource, which callers can test for.
    QVERIFY(temas_ayuda::recursoDeTema(4).isEmpty());
    QCOMPARE(temas_ayuda::todos().size(), numeros.size() + otros.size());
}

void AyudaTest::contentsLinksLeadToPages() {
    QFile contenido(temas_ayuda::recursoContenido());
    QVERIFY(contenido.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(contenido.readAll());
    QSet<QString> enlazados;
    // Group 1 is the target as written between the quotes. Each one is looked up as a file name
    // under :/help/, so an outside address or a bare "#section" would fail.
    QRegularExpression enlace(QStringLiteral("href=\"([^\"]+)\""));
    for (auto it = enlace.globalMatch(html); it.hasNext();) {
        const QString destino = it.next().captured(1);
        QVERIFY2(QFile::exists(QStringLiteral(":/help/") + destino), qPrintable(destino));
        enlazados.insert(QStringLiteral(":/help/") + destino);
    }
    // The reverse direction: a topic that the contents page doesn't link to fails, even if its
    // page exists.
    for (const TemaAyuda& tema : temas_ayuda::todos())
        QVERIFY2(enlazados.contains(tema.recurso), qPrintable(tema.recurso));
}

void AyudaTest::topicLinksLeadToPages() {
    const QRegularExpression enlace(QStringLiteral("href=\"([^\"]+)\""));
    // Targets are grouped by the number of the topic whose page holds the link.
    QMap<int, QSet<QString>> enlaces;
    for (const TemaAyuda& tema : temas_ayuda::todos()) {
        QFile pagina(tema.recurso);
        QVERIFY2(pagina.open(QIODevice::ReadOnly), qPrintable(tema.recurso));
        const QString html = QString::fromUtf8(pagina.readAll());
        for (auto it = enlace.globalMatch(html); it.hasNext();) {
            const QString destino = it.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + destino),
                     qPrintable(tema.recurso + QStringLiteral(" -> ") + destino));
            enlaces[tema.numero].insert(destino);
        }
    }
    // The embedded export is found from the topic its dialog's Help opens, and back.
    QVERIFY(enlaces[temas_ayuda::GenerarCodigo].contains(QStringLiteral("tema_70.html")));
    QVERIFY(enlaces[temas_ayuda::Embebido].contains(QStringLiteral("tema_19.html")));
}

void AyudaTest::searchFindsTopicsByTheirWords_data() {
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<int>>("esperados");
    QTest::newRow("one topic") << "Legend" << QList<int>{2};
    QTest::newRow("every word must appear") << "defuzzyfier centre" << QList<int>{11};
    // The lists are compared in order, so topic 40 must be found before topic 60.
    QTest::newRow("case does not matter") << "TRAIN PATTERN" << QList<int>{40, 60};
    QTest::newRow("the embedded export") << "Q15 int16_t" << QList<int>{70};
    QTest::newRow("nothing") << "xylophone" << QList<int>{};
}

void AyudaTest::searchFindsTopicsByTheirWords() {
    QFETCH(QString, consulta);
    QFETCH(QList<int>, esperados);
    QList<int> hallados;
    for (const TemaAyuda& t : temas_ayuda::buscar(consulta)) hallados.append(t.numero);
    QCOMPARE(hallados, esperados);
    // An empty query matches every topic rather than none.
    QCOMPARE(temas_ayuda::buscar(QString()).size(), temas_ayuda::todos().size());
}

void AyudaTest::viewerOpensContentsSearchAndTopics() {
    VisorAyuda visor;
    visor.show();
    QVERIFY(visor.paginaActual().endsWith(QStringLiteral("contenido.html")));
    visor.mostrarTema(33);
    QVERIFY(visor.paginaActual().endsWith(QStringLiteral("tema_33.html")));
    guardarCaptura(visor, QStringLiteral("VisorAyuda_tema"));
    // 999 has no topic and falls back to the contents. The viewer is on topic 33 at this point, so
    // the page has to change for the check to pass.
    visor.mostrarTema(999);
    QVERIFY(visor.paginaActual().endsWith(QStringLiteral("contenido.html")));
    guardarCaptura(visor, QStringLiteral("VisorAyuda_contenido"));

    visor.mostrarBusqueda();
    QVERIFY(visor.enBusqueda());
    // The results are read right after typing, without waiting for events, so the list must be
    // filled as the keys arrive.
    QTest::keyClicks(visor.campoBusqueda(), QStringLiteral("step"));
    QVERIFY(visor.listaResultados()->count() >= 1);
    QList<int> temas;
    for (int i = 0; i < visor.listaResultados()->count(); ++i)
        temas.append(visor.listaResultados()->item(i)->data(Qt::UserRole).toInt());
    QVERIFY(temas.contains(17));
    guardarCaptura(visor, QStringLiteral("VisorAyuda_busqueda"));
    // The numbers were gathered row by row, so an index in temas is also a row in the list. The
    // contains check above keeps indexOf from giving -1.
    visor.listaResultados()->setCurrentRow(int(temas.indexOf(17)));
    // Emitted directly because the gesture that activates an item, one click or two, depends on
    // the platform's style.
    emit visor.listaResultados()->itemActivated(visor.listaResultados()->currentItem());
    QVERIFY(!visor.enBusqueda());
    QVERIFY(visor.paginaActual().endsWith(QStringLiteral("tema_17.html")));
}

void AyudaTest::helpAnswersWhileADialogIsOpen() {
    // The program's own dialog service, running a dialog of a frame modally.
    QWidget marco;
    marco.resize(500, 400);
    marco.show();
    ServicioDialogosQt servicio;
    DialogDescripcion dialogo(servicio, QStringLiteral("Legend"), &marco);
    QString temaPedido, trasContenido, trasEnlace, enlace;
    bool marcoBloqueado = false;
    // ejecutar() blocks until the dialog closes, so the steps are queued first and run once its
    // event loop starts.
    QTimer::singleShot(0, &dialogo, [&] {
        clicEnVentana(dialogo.botonAyuda(), dialogo.botonAyuda()->rect().center());
        if (VisorAyuda* visor = visorAbierto()) {
            temaPedido = visor->paginaActual();
            clicEnVentana(visor->botonContenido(), visor->botonContenido()->rect().center());
            trasContenido = visor->paginaActual();
            QTextBrowser* navegador = visor->navegador();
            clicEnVentana(navegador->viewport(), primerEnlace(navegador, enlace));
            trasEnlace = visor->paginaActual();
        }
        // The dialog still keeps the rest of the program waiting.
        int pulsaciones = 0;
        // A child of the frame, so its click goes through the frame's window. While the dialog
        // blocks that window, the counter stays at 0.
        QPushButton boton(&marco);
        boton.show();
        QObject::connect(&boton, &QPushButton::clicked, [&] { ++pulsaciones; });
        clicEnVentana(&boton, boton.rect().center());
        marcoBloqueado = pulsaciones == 0;
        dialogo.reject();
    });
    // Never left waiting, whatever happens above.
    QTimer::singleShot(5000, &dialogo, &QDialog::reject);
    servicio.ejecutar(dialogo);

    // Checked out here because a failing QVERIFY inside the lambda would return from the lambda
    // alone. If no viewer opened, the strings are still empty and these checks fail.
    QVERIFY(temaPedido.endsWith(QStringLiteral("tema_02.html")));
    QVERIFY2(trasContenido.endsWith(QStringLiteral("contenido.html")), qPrintable(trasContenido));
    QVERIFY(!enlace.isEmpty());
    QVERIFY2(trasEnlace.endsWith(enlace), qPrintable(trasEnlace + QStringLiteral(" ") + enlace));
    QVERIFY(marcoBloqueado);
}

QTEST_MAIN(AyudaTest)
#include "ayuda_test.moc"
