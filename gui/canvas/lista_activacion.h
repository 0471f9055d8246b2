#pragma once
// Which rules fired for the last inputs and how strongly: one bar per rule,
// the strongest first, so a reader sees why an output is what it is.

#include <QVector>
#include <QWidget>

class QPainter;

namespace brumiax {
class MaquinaInferencia;
}

class ListaActivacion : public QWidget {
    Q_OBJECT
public:
    struct Activacion {
        int regla;  // 0-based
        float grado;
        bool operator==(const Activacion& o) const { return regla == o.regla && grado == o.grado; }
    };

    // The rules whose antecedent holds to some degree at `entra`, strongest
    // first, equal degrees in rule order.
    static QVector<Activacion> activaciones(const brumiax::MaquinaInferencia& motor,
                                            const float* entra);

    explicit ListaActivacion(QWidget* padre = nullptr);
    void mostrar(QVector<Activacion> lista);
    const QVector<Activacion>& lista() const { return Lista; }

    static constexpr int kAltoFila = 18;
    QSize sizeHint() const override;
    // Draws the bars at any size: the screen and exported pictures.
    void pintar(QPainter& p, const QSizeF& tamano) const;
    // "rule,degree" and one line per bar, the degrees with every digit.
    QString csv() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QVector<Activacion> Lista;
};
