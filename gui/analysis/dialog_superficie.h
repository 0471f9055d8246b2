#pragma once
// The control surface: one output over two inputs, as a colour map and in 3-D.

#include "plots/datos_grafico.h"

#include <QDialog>
#include <vector>

class LienzoMapa;
class MenuExportar;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class ServicioDialogos;
class VistaSuperficie3D;

namespace brumiax {
class BloqueConcrecion;
class Universo;
}  // namespace brumiax

// One output over two inputs, the other inputs held at values the user sets:
// a colour map with contour lines and, where OpenGL works, a rotatable 3-D
// surface. Like the other analysers it leaves the input fuzzifiers where its
// last calculation put them, and changes nothing else in the system.
class DialogSuperficie : public QDialog {
    Q_OBJECT
public:
    static constexpr int PuntosPorDefecto = 31;
    static constexpr int PuntosMaximos = 301;

    DialogSuperficie(ServicioDialogos& servicio, brumiax::Universo& entradas,
                     brumiax::Universo& salidas, brumiax::BloqueConcrecion& concreto,
                     QWidget* padre = nullptr);

    QComboBox* ComboEntradaX;
    QComboBox* ComboEntradaY;
    QComboBox* ComboSalida;
    QListWidget* ListaFijas;
    QSpinBox* PuntosMalla;
    QProgressBar* Progreso;
    QLabel* Lectura;
    QPushButton* BotonCalcular;
    QPushButton* BotonOk;
    QPushButton* BotonAyuda;
    QTabWidget* Vistas;

    LienzoMapa* mapa() const { return Mapa; }
    VistaSuperficie3D* vista3D() const { return Vista3D; }
    MenuExportar* menuMapa() const { return MenuMapa; }
    const std::vector<float>& valoresFijos() const { return Fijas; }

public slots:
    void calcular();
    void editarFija();
    void leerPunto(double x, double y);
    void ayuda();

private:
    void llenarFijas();
    QString motivoSinSuperficie() const;

    ServicioDialogos& Servicio;
    brumiax::Universo* Entradas;
    brumiax::Universo* Salidas;
    brumiax::BloqueConcrecion* Concreto;
    std::vector<float> Fijas;
    LienzoMapa* Mapa;
    VistaSuperficie3D* Vista3D = nullptr;
    MenuExportar* MenuMapa;
};
