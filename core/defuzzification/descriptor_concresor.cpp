#include "defuzzification/descriptor_concresor.h"

#include "codegen/formato_codigo.h"
#include "defuzzification/bisector.h"
#include "io/texto_numero.h"
#include "io/flujo_dif.h"

#include <vector>

namespace brumiax {

using codegen::escribirLinea;
using codegen::lineasFijas;

namespace {

template <typename Clase>
std::unique_ptr<Concresor> crear(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion) {
    return std::make_unique<Clase>(motor, numeroVariable, conjuncion);
}

// ---- the exported C functions' bodies ------------------------------------------

// The loop over the grid up to the aggregated degree `con` at the grid point
// y. Each point starts again from the default in the function's own `con`,
// so that no declaration is left unused.
void recorridoMalla(std::string& t, double defecto) {
    lineasFijas(t, {"    for(i=0;i<(VariablesSalida[NumeroSalida].intervalos+1);i++)", "    {"});
    escribirLinea(t, "        con=%f;", defecto);
    lineasFijas(
        t, {"        "
            "y=VariablesSalida[NumeroSalida].minimo+i*VariablesSalida[NumeroSalida].intervalo;",
            "        for(j=0;j<NUMEROREGLAS;j++)", "        {", "            float temp;",
            "            temp=pertenenciaComposicion(NumeroSalida,j,y);",
            "            con=Conjuncion(con,temp);", "        }"});
}

// The inputs' fuzzifiers centred, then the loop over the grid.
void muestreo(std::string& t, double defecto) {
    lineasFijas(t, {"    actualizarEntradas(ent);"});
    recorridoMalla(t, defecto);
}

// The output's own value when nothing concluded; written only for outputs
// that have one, so that the others' code stays as it was.
void siVacia(std::string& t, const char* condicion, const std::string& valor) {
    if (valor.empty()) return;
    escribirLinea(t, "    if(%s)", condicion);
    t += "        return " + valor + ";\r\n";
}

// Only a sum in which nothing took part stands in, whatever the output's units.
void cocienteProtegido(std::string& t, const std::string& vacia) {
    siVacia(t, "y2==0", vacia);
    lineasFijas(t, {"    if(y2==0)", "        y2=100000.0;", "    ymax=y1/y2;", "    return ymax;",
                    "}", ""});
}

void maximo(std::string& t, double defecto, const std::string& vacia, bool ultimo) {
    escribirLinea(t, "    float con=%f;", defecto);
    lineasFijas(t, {"    float concreto=0;", "    float y;", "    float ymax;", "    int i;",
                    "    int j;", "    ymax=VariablesSalida[NumeroSalida].minimo;"});
    muestreo(t, defecto);
    lineasFijas(t, {ultimo ? "        if(concreto<=con)" : "        if(concreto<con)", "        {",
                    "            concreto=con;", "            ymax=y;", "        }", "    }"});
    siVacia(t, "!(concreto>0)", vacia);
    lineasFijas(t, {"    return ymax;", "}", ""});
}

void mediaDeMaximos(std::string& t, double defecto, const std::string& vacia, const std::string&) {
    escribirLinea(t, "    float con=%f;", defecto);
    lineasFijas(t, {"    float concreto1=0;", "    float concreto2=0;", "    float y;",
                    "    float ymax;", "    float ymax1,ymax2;", "    int i;", "    int j;",
                    "    ymax=VariablesSalida[NumeroSalida].minimo;", "    ymax1=ymax;",
                    "    ymax2=ymax;"});
    muestreo(t, defecto);
    lineasFijas(t, {"        if(concreto1<con)", "        {", "            concreto1=con;",
                    "            ymax1=y;", "        }", "        if(concreto2<=con)", "        {",
                    "            concreto2=con;", "            ymax2=y;", "        }", "    }"});
    siVacia(t, "!(concreto1>0)", vacia);
    lineasFijas(t, {"    ymax=(ymax1+ymax2)/2;", "    return ymax;", "}", ""});
}

void centroDeGravedad(std::string& t, double defecto, const std::string& vacia,
                      const std::string&) {
    escribirLinea(t, "    float con=%f;", defecto);
    lineasFijas(t, {"    float y;", "    float y1=0;", "    float y2=0;", "    float ymax;",
                    "    int i;", "    int j;", "    ymax=VariablesSalida[NumeroSalida].minimo;"});
    muestreo(t, defecto);
    lineasFijas(t, {"        y1=y1+y*con;", "        y2=y2+con;", "    }"});
    cocienteProtegido(t, vacia);
}

// Two walks over the grid, as the engine's bisector: the whole area first,
// then the cells where the running area reaches just below and just above
// half of it (meta[0] and meta[1]), inside which the degree runs linearly
// from `anterior` to `con`; the crisp value is the middle of the two.
void bisector(std::string& t, double defecto, const std::string& vacia, const std::string&) {
    escribirLinea(t, "    float con=%f;", defecto);
    lineasFijas(t, {"    float y;", "    float yanterior=0;", "    float anterior=0;",
                    "    double total=0;", "    double antes=0;", "    double celda;",
                    "    double meta[2];", "    double x[2];", "    int hallada[2]={0,0};",
                    "    int i;", "    int j;", "    int k;"});
    muestreo(t, defecto);
    lineasFijas(t, {"        if(i>0)", "            total=total+((double)anterior+con)*0.5;",
                    "        anterior=con;", "        yanterior=y;", "    }"});
    siVacia(t, "!(total>0)", vacia);
    lineasFijas(t, {"    if(!(total>0))", "        return 0;"});
    const std::string margen = textoNumero(kMargenMitad, FormatoNumero::LiteralDouble);
    escribirLinea(t, "    meta[0]=total*0.5-total*%s;", margen.c_str());
    escribirLinea(t, "    meta[1]=total*0.5+total*%s;", margen.c_str());
    lineasFijas(t, {"    x[0]=yanterior;", "    x[1]=yanterior;"});
    recorridoMalla(t, defecto);
    lineasFijas(
        t, {
               "        if(i>0)",
               "        {",
               "            celda=((double)anterior+con)*0.5;",
               "            for(k=0;k<2;k++)",
               "                if(!hallada[k]&&antes+celda>=meta[k])",
               "                {",
               "                    double r=meta[k]-antes;",
               "                    double d=(double)anterior*anterior+2*((double)con-anterior)*r;",
               "                    double s=0;",
               "                    if(r>0)",
               "                        s=2*r/(anterior+sqrt(d>0?d:0));",
               "                    if(!(s>=0))",
               "                        s=0;",
               "                    if(s>1)",
               "                        s=1;",
               "                    x[k]=yanterior+s*((double)y-yanterior);",
               "                    hallada[k]=1;",
               "                }",
               "            antes=antes+celda;",
               "        }",
               "        if(hallada[1])",
               "            break;",
               "        anterior=con;",
               "        yanterior=y;",
               "    }",
               "    return (float)((x[0]+x[1])*0.5);",
               "}",
               "",
           });
}

// The weighted methods' two sums over the firing rules: each rule's value
// (the C expression `valorRegla`) times its degree in y1, the degrees in y2.
// The average keeps the lines of its result's variable, as it always wrote them.
void sumasAltura(std::string& t, const std::string& valorRegla, bool promedio) {
    lineasFijas(t, {"    float y;", "    float y1=0;", "    float y2=0;"});
    if (promedio) lineasFijas(t, {"    float ymax;"});
    lineasFijas(t, {"    int j;"});
    if (promedio) lineasFijas(t, {"    ymax=VariablesSalida[NumeroSalida].minimo;"});
    lineasFijas(t, {"    actualizarEntradas(ent);", "    for(j=0;j<NUMEROREGLAS;j++)", "    {",
                    "        if(activarRegla(j))", "        {", "            float temp;"});
    t += "            y=" + valorRegla + ";\r\n";
    lineasFijas(t, {"            temp=pertenenciaComposicion(NumeroSalida,j,y);",
                    "            y1=y1+y*temp;", "            y2=y2+temp;", "        }", "    }"});
}

void altura(std::string& t, double, const std::string& vacia, const std::string& valorRegla) {
    sumasAltura(t, valorRegla, true);
    cocienteProtegido(t, vacia);
}

void sumaPonderadaC(std::string& t, double, const std::string& vacia,
                    const std::string& valorRegla) {
    sumasAltura(t, valorRegla, false);
    siVacia(t, "y2==0", vacia);
    lineasFijas(t, {"    return y1;", "}", ""});
}

void primerMaximo(std::string& t, double defecto, const std::string& vacia, const std::string&) {
    maximo(t, defecto, vacia, false);
}

void ultimoMaximo(std::string& t, double defecto, const std::string& vacia, const std::string&) {
    maximo(t, defecto, vacia, true);
}

std::vector<DescriptorConcresor> tabla() {
    return {
        {kPrimerMaximo, "First of Maximum", "PrimerMaximo", crear<PrimerMaximo>, primerMaximo,
         "som"},
        {kUltimoMaximo, "Last of Maximum", "UltimoMaximo", crear<UltimoMaximo>, ultimoMaximo,
         "lom"},
        {kMediaDeMaximos, "Media of Maximum", "MediaDeMaximos", crear<MediaDeMaximos>,
         mediaDeMaximos, "mom"},
        {kCentroDeGravedad, "Center of Gravity", "CentroDeGravedad", crear<CentroDeGravedad>,
         centroDeGravedad, "centroid"},
        {kAltura, "Height", "Altura", crear<Altura>, altura, "", 0, true},
        {kBisector, "Bisector", "Bisector", crear<Bisector>, bisector, "bisector",
         kVersionBisector},
        {kSumaPonderada, "Weighted Sum", "SumaPonderada", crear<SumaPonderada>, sumaPonderadaC,
         "wtsum", kVersionLineal, true},
    };
}

const std::vector<DescriptorConcresor>& concresores() {
    static const std::vector<DescriptorConcresor> todos = tabla();
    return todos;
}

}  // namespace

const DescriptorConcresor* descriptorConcresor(int identificador) {
    for (const DescriptorConcresor& d : concresores())
        if (d.identificador == identificador) return &d;
    return nullptr;
}

const DescriptorConcresor* descriptorConcresorIntercambio(const std::string& nombre) {
    for (const DescriptorConcresor& d : concresores())
        if (*d.nombreIntercambio && nombre == d.nombreIntercambio) return &d;
    return nullptr;
}

}  // namespace brumiax
