#pragma once
// Long work on the user-interface thread (big tables, big trainings): a busy
// cursor for its whole length, and the window kept painting and answering
// while it runs.

#include <QElapsedTimer>
#include <cstddef>
#include <string>

class TrabajoLargo {
public:
    TrabajoLargo();
    ~TrabajoLargo();
    TrabajoLargo(const TrabajoLargo&) = delete;
    TrabajoLargo& operator=(const TrabajoLargo&) = delete;

    // Lets the window repaint and take events: at the first call, then at
    // most every few tens of milliseconds so that the work itself keeps the time. The caller keeps
    // its controls disabled meanwhile.
    void atender();

    // The normal cursor while a question is asked in the middle of the work.
    class Pausa {
    public:
        Pausa();
        ~Pausa();
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;
    };

private:
    QElapsedTimer Reloj;
};

// Characters (not bytes) of a UTF-8 text that only grows by appending or is
// emptied, counted in time proportional to what was added since the last count.
class ContadorCaracteres {
public:
    long long contar(const std::string& texto) {
        if (texto.size() < Vistos) reiniciar();
        for (; Vistos < texto.size(); ++Vistos)
            if ((static_cast<unsigned char>(texto[Vistos]) & 0xC0) != 0x80) ++Caracteres;
        return Caracteres;
    }
    void reiniciar() {
        Vistos = 0;
        Caracteres = 0;
    }

private:
    std::size_t Vistos = 0;
    long long Caracteres = 0;
};
