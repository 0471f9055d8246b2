#pragma once
// A shown frame over a scripted dialog service, for one test. Its work
// windows close without asking when it goes.

#include "servicio_guion.h"

#include "app/marco_fuzzy.h"
#include "app/ventana_de_trabajo_child.h"
#include "app/ventana_de_trabajo_client.h"

#include <memory>

struct MarcoPrueba {
    MarcoPrueba()
        : servicio(std::make_unique<ServicioGuion>()),
          marco(std::make_unique<TMarcoFuzzy>(*servicio)) {
        marco->show();
    }
    ~MarcoPrueba() {
        for (TVentanaDeTrabajoChild* v : marco->cliente()->ventanas()) v->cerrarSinPreguntar();
        marco.reset();
    }
    MarcoPrueba(const MarcoPrueba&) = delete;
    MarcoPrueba& operator=(const MarcoPrueba&) = delete;

    TVentanaDeTrabajoClient& cliente() const { return *marco->cliente(); }

    std::unique_ptr<ServicioGuion> servicio;
    std::unique_ptr<TMarcoFuzzy> marco;
};
