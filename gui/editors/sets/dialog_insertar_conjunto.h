#pragma once
// The name and shape of a set about to be inserted.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class ServicioDialogos;

// The name and shape of a set about to be inserted.
class DialogInsertarConjunto : public QDialog {
    Q_OBJECT
public:
    // `tipo` is the proposed entry of the set type list. The list offers
    // the linear conclusion only with `conConclusionesLineales`, for an
    // output variable; otherwise it holds the fuzzy set shapes alone.
    DialogInsertarConjunto(ServicioDialogos& servicio, int tipo, const QString& nombre,
                           QWidget* padre = nullptr, bool conConclusionesLineales = false);

    int tipo() const { return Tipo; }
    QString nombre() const { return Nombre; }

    QLineEdit* campoNombre() const { return CampoNombre; }
    QComboBox* listaTipos() const { return ListaTipos; }
    QPushButton* botonOk() const { return BotonOk; }
    QPushButton* botonCancelar() const { return BotonCancelar; }
    QPushButton* botonAyuda() const { return BotonAyuda; }

    // The entries of every set type selector, in their order: the nine
    // classic shapes, then the shapes defined by parameters, the linear
    // conclusion last. It concludes first-order rules, so only an output's
    // list offers it; the entries before it are the same in both lists.
    static QStringList tiposConjunto(bool conConclusionesLineales = true);

public slots:
    void accept() override;

private:
    ServicioDialogos& Servicio;
    int Tipo;
    QString Nombre;
    QLineEdit* CampoNombre;
    QComboBox* ListaTipos;
    QPushButton* BotonOk;
    QPushButton* BotonCancelar;
    QPushButton* BotonAyuda;
};
