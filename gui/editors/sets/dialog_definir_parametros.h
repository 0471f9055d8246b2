#pragma once
// The set editor for shapes defined by parameters, point lists included.

#include <QDialog>
#include <QStringList>

#include <vector>

class DibujoForma;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ServicioDialogos;

// Edits the name and parameters of a set shape defined by parameters: one
// field per parameter, or for a point list a table of its points (x and
// degree), which may grow and shrink, or for a linear conclusion a table of
// its coefficients, one per input, named by the input, and its constant. The
// parameters are checked as a whole when the user accepts; a refusal says
// why and keeps everything typed.
class DialogDefinirParametros : public QDialog {
    Q_OBJECT
public:
    // `tipo` is the shape identifier (9 .. 20); [minimo, maximo] the variable's range.
    // `nombresEntradas` names the system's inputs: a linear conclusion gets
    // exactly one coefficient per input (the missing ones 0). Without them
    // it keeps the coefficients it has, named c1, c2, ...
    DialogDefinirParametros(ServicioDialogos& servicio, int tipo, float minimo, float maximo,
                            const QString& nombre, const std::vector<float>& parametros,
                            QWidget* padre = nullptr, const QStringList& nombresEntradas = {});

    static QString titulo(int tipo);
    // What each parameter field is called, in stored order ("Centre c", ...).
    static QString etiquetaParametro(int tipo, int indice);

    // What the user accepted.
    QString nombre() const { return Nombre; }
    const std::vector<float>& parametros() const { return Parametros; }

    QLineEdit* campoNombre() const { return CampoNombre; }
    // Fields of the shapes with a fixed number of parameters; empty for a point list.
    const std::vector<QLineEdit*>& campos() const { return Campos; }
    // The point list's table, rows x / degree; null for the other shapes.
    QTableWidget* tablaPuntos() const { return TablaPuntos; }
    // A linear conclusion's table: a row per coefficient then the constant's,
    // columns term / value; null for the other shapes.
    QTableWidget* tablaCoeficientes() const { return TablaCoeficientes; }
    // What row `fila` of the coefficient table is called ("Coefficient of x", "Constant").
    QString etiquetaCoeficiente(int fila) const;
    QPushButton* botonAnadirPunto() const { return BotonAnadir; }
    QPushButton* botonQuitarPunto() const { return BotonQuitar; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }
    DibujoForma* dibujo() const { return Dibujo; }

public slots:
    void salir();
    // A point after the selected one (or the last), halfway to the next.
    void anadirPunto();
    // Removes the selected point (or the last); one point always stays.
    void quitarPunto();

private:
    QWidget* crearCampos(const std::vector<float>& parametros);
    QWidget* crearTabla(const std::vector<float>& parametros);
    QWidget* crearCoeficientes(const std::vector<float>& parametros);
    bool leerCoeficientes(std::vector<float>& p);
    bool leerParametros(std::vector<float>& p);
    void ponerFila(int fila, float x, float grado);

    ServicioDialogos& Servicio;
    int Tipo;
    float Minimo;
    float Maximo;
    QString Nombre;
    std::vector<float> Parametros;
    QLineEdit* CampoNombre = nullptr;
    std::vector<QLineEdit*> Campos;
    QTableWidget* TablaPuntos = nullptr;
    QStringList NombresEntradas;
    QTableWidget* TablaCoeficientes = nullptr;
    QPushButton* BotonAnadir = nullptr;
    QPushButton* BotonQuitar = nullptr;
    QPushButton* BotonOk = nullptr;
    QPushButton* BotonCancelar = nullptr;
    QPushButton* BotonAyuda = nullptr;
    DibujoForma* Dibujo = nullptr;
};
