#pragma once
// A small first-order system for the editor and analysis suites: two inputs,
// x and y on [0, 10], and an output z on [-10, 30] whose two sets are linear
// conclusions, a = 2x - y + 1 and b = 0.5y + 3, combined by the weighted
// average (or by `metodo`, an exchange-file method name).

#include "document/documento_sistema.h"
#include "interop/intercambio_sistemas.h"

#include <QtTest>

#include <memory>
#include <string>

namespace primer_orden {

// R1: x lo and y hi -> a; R2: x hi -> b.
inline std::string fis(const std::string& metodo = "wtaver") {
    return "[System]\nName='p'\nType='sugeno'\nNumInputs=2\nNumOutputs=1\nNumRules=2\n"
           "AndMethod='min'\nOrMethod='max'\nImpMethod='min'\nAggMethod='max'\nDefuzzMethod='" +
           metodo +
           "'\n\n[Input1]\nName='x'\nRange=[0 10]\nNumMFs=2\nMF1='lo':'trimf',[-10 0 10]\n"
           "MF2='hi':'trimf',[0 10 20]\n\n[Input2]\nName='y'\nRange=[0 10]\nNumMFs=2\n"
           "MF1='lo':'trimf',[-10 0 10]\nMF2='hi':'trimf',[0 10 20]\n\n[Output1]\nName='z'\n"
           "Range=[-10 30]\nNumMFs=2\nMF1='a':'linear',[2 -1 1]\nMF2='b':'linear',[0 0.5 3]\n\n"
           "[Rules]\n1 2, 1 (1) : 1\n2 0, 2 (1) : 1\n";
}

inline std::unique_ptr<brumiax::DocumentoSistema> documento(const std::string& metodo = "wtaver") {
    brumiax::ResultadoImportacion r =
        brumiax::importarTexto(fis(metodo), brumiax::FormatoIntercambio::Fis);
    if (!r.ok) qWarning("%s", r.mensaje.c_str());
    return std::move(r.documento);
}

}  // namespace primer_orden
