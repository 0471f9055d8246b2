#pragma once
// The name, range and grid of one variable, for both variable editors.

#include "inference/limites_sistema.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class ServicioDialogos;

// The name, range and grid of one variable, for both variable editors.
class DialogDefinirVariableEntrada : public QDialog {
    Q_OBJECT
public:
    // `maximoIntervalos`: the most intervals the system takes (for an output,
    // brumiax::maximoIntervalosSalida); below the variable's own limit it is
    // the calculation's bound that binds.
    DialogDefinirVariableEntrada(ServicioDialogos& servicio, const QString& nombre, float minimo,
                                 float maximo, int intervalos,
                                 int maximoIntervalos = brumiax::kMaximoIntervalos,
                                 QWidget* padre = nullptr);

    // What the user accepted.
    QString nombre() const { return Nombre; }
    float minimo() const { return Minimo; }
    float maximo() const { return Maximo; }
    int intervalos() const { return Intervalos; }

    QLineEdit* campoNombre() const { return CampoNombre; }
    QLineEdit* cadenaMinimo() const { return CadenaMinimo; }
    QLineEdit* cadenaMaximo() const { return CadenaMaximo; }
    QLineEdit* cadenaIntervalos() const { return CadenaIntervalos; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

public slots:
    void salir();

private:
    void error(const QString& texto, QLineEdit* campo);

    ServicioDialogos& Servicio;
    QString Nombre;
    float Minimo;
    float Maximo;
    int Intervalos;
    int MaximoIntervalos;
    QLineEdit* CampoNombre;
    QLineEdit* CadenaMinimo;
    QLineEdit* CadenaMaximo;
    QLineEdit* CadenaIntervalos;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
