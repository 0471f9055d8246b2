/*
 * Drives the application's small dialogs directly and checks their texts, results and stored
 * values. Dialogs are built on the stack and operated through their own widgets, so a click or key
 * is handled before the next line checks it; where a timer is involved, the test spins the event
 * loop. Dialogs that can ask for help receive a ServicioGuion, which records the requests in
 * ayudas. The start-up order is tested through TFuzzyApp, with a script queued in the same service
 * before the main window is created.
 */
#include "servicio_guion.h"

#include "app/dialog_acerca_de.h"
#include "app/dialog_descripcion.h"
#include "app/dialog_inicial.h"
#include "app/fuzzy_app.h"
#include "app/marco_fuzzy.h"
#include "app/ventana_de_trabajo_client.h"
#include "editors/variables/dialog_auto_entrada.h"
#include "platform/texto_qt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class DialogosTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, so the resources are registered
    // before a dialog is built.
    void initTestCase() { inicializarRecursosBrumiax(); }

    void descriptionKeepsTheFirstCharacters_data();
    void descriptionKeepsTheFirstCharacters();
    void firstCharactersNeverSplitACharacter();
    void descriptionCancelAndHelp();
    void autodefinitionDialogTexts();
    void startUpPictureClosesOnKeys_data();
    void startUpPictureClosesOnKeys();
    void startUpPictureClosesItselfWhenTheTimerFires();
    void startUpComesBeforeTheFrame();
    void aboutBox();
};

// Qt Test pairs this with the test of the same name without _data and runs that test once for each
// row.
void DialogosTest::descriptionKeepsTheFirstCharacters_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short") << "Plant"
                           << "Plant";
    // Exactly at the limit nothing is lost; the next row, one longer, loses its last character.
    QTest::newRow("exactly 28") << QString(28, QLatin1Char('x')) << QString(28, QLatin1Char('x'));
    QTest::newRow("29") << QString(29, QLatin1Char('y')) << QString(28, QLatin1Char('y'));
    QTest::newRow("40 characters") << "Temperature control of the second boiler"
                                   << "Temperature control of the s";
    // The trailing space is the 28th character. Counted in UTF-8 bytes, the ó would take two and
    // the cut would fall before that space.
    QTest::newRow("accents count once") << QString::fromUtf8("Control de presión y caudal áéíóú")
                                        << QString::fromUtf8("Control de presión y caudal ");
}

void DialogosTest::firstCharactersNeverSplitACharacter() {
    // A character outside the basic plane is one character, never split in half.
    // The description refuses such characters (a system file cannot hold them),
    // so the cut it shares with other texts is checked on its own.
    const QString nota = QString::fromUtf8("\U0001D11E");
    // The input is 29 characters but 31 UTF-16 units, since each note takes a surrogate pair. The
    // result is 28 characters in 29 units; a plain QString::left(28) would keep only half of the
    // first note.
    QCOMPARE(primerosCaracteres(QString(27, QLatin1Char('a')) + nota + nota,
                                DialogDescripcion::LongitudMaxima),
             QString(27, QLatin1Char('a')) + nota);
}

void DialogosTest::descriptionKeepsTheFirstCharacters() {
    QFETCH(QString, escrito);
    QFETCH(QString, guardado);
    ServicioGuion servicio;
    DialogDescripcion dialogo(servicio, QStringLiteral("old"));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Description"));
    QCOMPARE(dialogo.campo()->text(), QStringLiteral("old"));
    // Emptied first, because typed text would otherwise be mixed with the initial "old".
    dialogo.campo()->selectAll();
    dialogo.campo()->del();
    // Typed key by key where the test keyboard can; other characters are inserted as if pasted.
    bool ascii = true;
    // An empty text leaves this true, and keyClicks then types nothing.
    for (QChar c : escrito) ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(dialogo.campo(), escrito);
    else
        dialogo.campo()->insert(escrito);
    // The field holds the text in full, even 40 characters; the limit shows only in descripcion()
    // after OK.
    QCOMPARE(dialogo.campo()->text(), escrito);
    dialogo.botonOk()->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(dialogo.descripcion(), guardado);
}

void DialogosTest::descriptionCancelAndHelp() {
    ServicioGuion servicio;
    DialogDescripcion dialogo(servicio, QStringLiteral("kept"));
    // Checked before first() is used, which needs a list that is not empty.
    QVERIFY(dialogo.findChildren<QLabel*>().size() == 1);
    QCOMPARE(dialogo.findChildren<QLabel*>().first()->text(), QStringLiteral("Legend:"));
    QCOMPARE(dialogo.botonCancelar()->text(), QStringLiteral("Cancel"));
    dialogo.botonAyuda()->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 2);
    dialogo.campo()->setText(QStringLiteral("changed"));
    dialogo.botonCancelar()->click();
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    // The field still had "changed" when Cancel was clicked, so descripcion() must not simply read
    // the field: an edit counts only after OK.
    QCOMPARE(dialogo.descripcion(), QStringLiteral("kept"));
    guardarCaptura(dialogo, QStringLiteral("DialogDescripcion"));
}

void DialogosTest::autodefinitionDialogTexts() {
    ServicioGuion servicio;
    // The 4 and 7 are the starting contents of the two fields; the 3 goes with the output and bell
    // title checked below.
    DialogAutoEntrada dialogo(servicio, 3, 4, 7);
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Autodefinition of Universes"));
    QCOMPARE(dialogo.titulo()->text(), QStringLiteral("OUTPUT UNIVERSE - Bell Definition"));
    QCOMPARE(dialogo.campoNumVar()->text(), QStringLiteral("4"));
    QCOMPARE(dialogo.campoNumCon()->text(), QStringLiteral("7"));
    // Digits only, at most three of them.
    dialogo.campoNumCon()->clear();
    // Typed key by key so that each one is filtered: the minus, the letter and the point are
    // dropped, 1, 2 and 3 fill the field, and the 4 no longer fits.
    QTest::keyClicks(dialogo.campoNumCon(), QStringLiteral("-1a2.34"));
    QCOMPARE(dialogo.campoNumCon()->text(), QStringLiteral("123"));
    dialogo.botonAyuda()->click();
    QCOMPARE(servicio.ayudas.size(), 1);
    QCOMPARE(servicio.ayudas[0].tema, 1);
    dialogo.botonOk()->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    // The untouched field gives back its starting value, the edited one the number typed.
    QCOMPARE(dialogo.numVar(), 4);
    QCOMPARE(dialogo.numCon(), 123);
    guardarCaptura(dialogo, QStringLiteral("DialogAutoEntrada"));
}

void DialogosTest::startUpPictureClosesOnKeys_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("resultado");
    // Both keys close the picture; only the result tells them apart.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
}

void DialogosTest::startUpPictureClosesOnKeys() {
    QFETCH(int, tecla);
    QFETCH(int, resultado);
    TDialogInicial inicial;
    inicial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inicial));
    QVERIFY(inicial.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(inicial.size(), QSize(300, 200));
    QCOMPARE(inicial.pos(), QPoint(170, 140));
    // By the time the picture is on screen its one-shot timer must be running, or it would wait
    // for a key for ever.
    QVERIFY(inicial.temporizador()->isActive());
    QVERIFY(inicial.temporizador()->isSingleShot());
    QCOMPARE(inicial.temporizador()->interval(), 5000);
    guardarCaptura(inicial, QStringLiteral("TDialogInicial"));

    QTest::keyClick(&inicial, Qt::Key(tecla));
    QVERIFY(!inicial.isVisible());
    QCOMPARE(inicial.result(), resultado);
    // A timer left running would fire on a dialog that is already closed.
    QVERIFY(!inicial.temporizador()->isActive());
}

void DialogosTest::startUpPictureClosesItselfWhenTheTimerFires() {
    TDialogInicial inicial;
    // Set before show(), and it has to survive it: if showing the picture started the timer with
    // 5000 ms again, the 2000 ms wait below would run out.
    inicial.temporizador()->setInterval(20);  // the real five seconds add nothing to the check
    inicial.show();
    QTRY_VERIFY_WITH_TIMEOUT(!inicial.isVisible(), 2000);
    // Running out of time gives the same result as Escape.
    QCOMPARE(inicial.result(), int(QDialog::Rejected));
    QVERIFY(!inicial.temporizador()->isActive());
}

void DialogosTest::startUpComesBeforeTheFrame() {
    ServicioGuion servicio;
    TFuzzyApp programa(servicio);
    // Starts as true so that the check below fails if the script never runs.
    bool marcoVisibleDurante = true;
    QString clase;
    // Must be queued before InitMainWindow(), which shows the picture through the service. The
    // script runs while that dialog is current, when the frame may not exist yet, hence the null
    // test before isVisible().
    servicio.guiones.enqueue([&](QDialog& d) {
        clase = QString::fromLatin1(d.metaObject()->className());
        marcoVisibleDurante = programa.marco() && programa.marco()->isVisible();
        return int(QDialog::Rejected);
    });
    programa.InitMainWindow();
    QCOMPARE(clase, QStringLiteral("TDialogInicial"));
    QVERIFY(!marcoVisibleDurante);
    QVERIFY(programa.marco()->isVisible());
    QVERIFY(programa.marco()->windowState() & Qt::WindowMaximized);
    QCOMPARE(programa.marco()->windowTitle(), QStringLiteral("Fuzzy Locic System"));
    // Starting up opens no document: there is no child window and the counter used for new ones is
    // still 0.
    QVERIFY(programa.marco()->cliente()->subWindowList().isEmpty());
    QCOMPARE(programa.marco()->cliente()->NewChildNum, 0);
}

void DialogosTest::aboutBox() {
    DialogAcercaDe acerca;
    QCOMPARE(acerca.windowTitle(), QStringLiteral("Acerca De..."));
    QCOMPARE(acerca.botonImagen()->size(), QSize(200, 100));
    acerca.botonImagen()->click();
    QVERIFY(acerca.result() != int(QDialog::Accepted));  // the picture does nothing
    QCOMPARE(acerca.botonOk()->text(), QStringLiteral("OK"));
    guardarCaptura(acerca, QStringLiteral("DialogAcercaDe"));
    // Shown first, so that isVisible() being false at the end proves that OK closed the box.
    acerca.show();
    acerca.botonOk()->click();
    QCOMPARE(acerca.result(), int(QDialog::Accepted));
    QVERIFY(!acerca.isVisible());
}

QTEST_MAIN(DialogosTest)
#include "dialogos_test.moc"
