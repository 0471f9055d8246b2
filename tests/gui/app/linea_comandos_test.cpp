// The files named when the workbench starts open as Open and Import open them.

#include "marco_prueba.h"

#include "app/fuzzy_app.h"
#include "app/tabla_comandos.h"

#include "document/documento_sistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDatos = QStringLiteral(BRUMIAX_TEST_DATA "/interop/");

QStringList titulos(const QList<TVentanaDeTrabajoChild*>& ventanas) {
    QStringList lista;
    for (const TVentanaDeTrabajoChild* v : ventanas) lista.append(v->windowTitle());
    return lista;
}

}  // namespace

class LineaComandosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        inicializarRecursosBrumiax();
        QVERIFY(Carpeta.isValid());
        // A system file with everything defined, and a file that is no system.
        Sistema = Carpeta.filePath(QStringLiteral("uno.dif"));
        brumiax::DocumentoSistema d;
        d.AutodefinirEntradaRecta(2, 3);
        d.reconstruirMotor();
        d.motor().llenarEntradasBase();
        d.definicionReglas(1);
        QVERIFY(d.guardarComo(Sistema.toStdString()).ok);
        Notas = Carpeta.filePath(QStringLiteral("notas.txt"));
        QFile notas(Notas);
        QVERIFY(notas.open(QIODevice::WriteOnly));
        notas.write("just some notes\n");
    }
    void init() { Prueba = std::make_unique<MarcoPrueba>(); }
    void cleanup() { Prueba.reset(); }

    void eachFileOpensInItsOwnWindowByItsExtension() {
        // A name relative to the folder the workbench starts in.
        const QString antes = QDir::currentPath();
        QDir::setCurrent(Carpeta.path());
        const auto abiertas = Prueba->cliente().abrirArchivos(
            {QStringLiteral("uno.dif"), kDatos + QStringLiteral("SimpleDimmer.fis")});
        QDir::setCurrent(antes);

        QCOMPARE(abiertas.size(), 2);
        QCOMPARE(titulos(Prueba->cliente().ventanas()),
                 (QStringList{Sistema, QStringLiteral("SimpleDimmer.fis")}));
        QCOMPARE(Prueba->servicio->mensajes(), QStringList());
        QCOMPARE(Prueba->cliente().NewChildNum, 2);
        // Read as Open reads: named after its file, nothing to save.
        const brumiax::DocumentoSistema& leido = abiertas[0]->documento();
        QCOMPARE(leido.definicionReglas(), 1);
        QCOMPARE(leido.nombreArchivo(), Sistema.toStdString());
        QCOMPARE(leido.archivoSinCambios(), 0);
        QCOMPARE(leido.entradas().numeroVariables(), 2);
        // Imported as Import does: defined, never saved, changed.
        const brumiax::DocumentoSistema& importado = abiertas[1]->documento();
        QCOMPARE(importado.definicionReglas(), 1);
        QCOMPARE(importado.archivoNuevo(), 1);
        QCOMPARE(importado.archivoSinCambios(), 1);
        guardarCaptura(*Prueba->marco, QStringLiteral("marco_linea_comandos"));
    }

    void aBadFileSaysWhatOpenOrImportSaysAndTheRestStillOpen() {
        const QString refusado = kDatos + QStringLiteral("Laundry.fis");
        // What the two commands say about these files, chosen in their dialogs.
        Prueba->servicio->archivos.enqueue(Notas);
        Prueba->marco->despachar(comando::Abrir);
        Prueba->servicio->archivos.enqueue(refusado);
        Prueba->marco->despachar(comando::Importar);
        const QStringList esperados = Prueba->servicio->mensajes();
        QCOMPARE(esperados.size(), 2);
        Prueba = std::make_unique<MarcoPrueba>();

        const auto abiertas = Prueba->cliente().abrirArchivos({Notas, refusado, Sistema});
        QCOMPARE(Prueba->servicio->mensajes(), esperados);
        // Open keeps a window on the foreign file, as it does from its dialog;
        // the refused import opens none; the system after them still opens.
        QCOMPARE(titulos(abiertas), (QStringList{Notas, Sistema}));
        QCOMPARE(abiertas[1]->documento().definicionReglas(), 1);
    }

private:
    QTemporaryDir Carpeta;
    QString Sistema;
    QString Notas;
    std::unique_ptr<MarcoPrueba> Prueba;
};

QTEST_MAIN(LineaComandosTest)
#include "linea_comandos_test.moc"
