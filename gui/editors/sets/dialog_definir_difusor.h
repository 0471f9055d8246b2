#pragma once
// The number of points at which an input's fuzzifier is sampled.

#include "inference/limites_sistema.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class ServicioDialogos;

// The number of points at which the engine samples an input's fuzzifier.
class DialogDefinirDifusor : public QDialog {
    Q_OBJECT
public:
    // `maximo`: the most points the system takes (brumiax::maximoPuntosDifusor);
    // below the fuzzifier's own limit it is the calculation's bound that binds.
    DialogDefinirDifusor(ServicioDialogos& servicio, int intervalos,
                         int maximo = brumiax::kMaximoPuntosDifusor, QWidget* padre = nullptr);

    int intervalos() const { return Intervalos; }
    QLineEdit* cadenaIntervalos() const { return CadenaIntervalos; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

public slots:
    void salir();

private:
    ServicioDialogos& Servicio;
    int Intervalos;
    int Maximo;
    QLineEdit* CadenaIntervalos;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
