/*
 * Holds the table of fuzzifier shapes and looks them up by identifier. Each row joins a factory,
 * which turns a flat array of arguments into an object, with the C statements that compute the
 * same kind of shape in an exported program and the defaults for a new fuzzifier. The table is
 * built on the first lookup and copies the statement lists below, so that lookup must come after
 * these lists have been constructed.
 */
#include "membership/descriptor_difusor.h"

namespace brumiax {

namespace {

// Reads two floats: the centre and the full width, not half of it.
std::unique_ptr<Difusor> crearSinglenton(const float* a) {
    return std::make_unique<DifusorSinglenton>(a[0], a[1]);
}

// Serves the shapes built from a centre, the width to its left and the width to its right, in that
// order.
template <typename Clase>
std::unique_ptr<Difusor> crearTres(const float* a) {
    return std::make_unique<Clase>(a[0], a[1], a[2]);
}

// Reads the centre, then the outer and inner offsets to the left, then the inner and outer offsets
// to the right. The two sides run in opposite directions, so the offsets give the corners from
// left to right.
template <typename Clase>
std::unique_ptr<Difusor> crearCinco(const float* a) {
    return std::make_unique<Clase>(a[0], a[1], a[2], a[3], a[4]);
}

// In these lists a line holds from zero to three %u, each to be replaced by the same index. The
// conditions are separate ifs without else, so their half-open ranges must not overlap: the lower
// end belongs to a range and the upper end does not, and a value on a boundary sets ux once.
const std::vector<const char*> kLineasSinglenton = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=1;",
    "            if(x>=Difusores[%u].var2)",
    "            \tux=0;",
};
// With equal neighbouring points the range between them is empty, so the division by their
// difference is not reached.
const std::vector<const char*> kLineasTriangulo = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2)",
    "            \tux=(Difusores[%u].var3-x)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            if(x>=Difusores[%u].var3)",
    "            \tux=0;",
};
const std::vector<const char*> kLineasPi = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<Difusores[%u].var2&&x>=Difusores[%u].var1)",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2)",
    "            \tux=1;",
    "            if(x<Difusores[%u].var4&&x>=Difusores[%u].var3)",
    "            \tux=(Difusores[%u].var4-x)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            if(x>=Difusores[%u].var4)",
    "            \tux=0;",
};
// Each flank is two parabolas that meet at its midpoint, where both give 0.5. On a rising flank
// from 0 to 10, x = 2.5 gives 2 * 0.25 * 0.25 = 0.125, and x = 5 gives 1 - 2 * 0.5 * 0.5 = 0.5. In
// the upper half ux is first measured from the peak and may be negative, which squaring removes.
const std::vector<const char*> kLineasCampana = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var1)/2&&x>=Difusores[%u].var1){",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var2&&x>=(Difusores[%u].var2+Difusores[%u].var1)/2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var3)/2&&x>=Difusores[%u].var2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var3&&x>=(Difusores[%u].var2+Difusores[%u].var3)/2){",
    "            \tux=(x-Difusores[%u].var3)/(Difusores[%u].var3-Difusores[%u].var2);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x>=Difusores[%u].var3)",
    "            \tux=0;",
};
// The flanks are the bell's, but the falling one starts at var3, leaving a top of 1 from var2 up
// to var3.
const std::vector<const char*> kLineasPiCampana = {
    "            if(x<Difusores[%u].var1)",
    "            \tux=0;",
    "            if(x<(Difusores[%u].var2+Difusores[%u].var1)/2&&x>=Difusores[%u].var1){",
    "            \tux=(x-Difusores[%u].var1)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var2&&x>=(Difusores[%u].var2+Difusores[%u].var1)/2){",
    "            \tux=(x-Difusores[%u].var2)/(Difusores[%u].var2-Difusores[%u].var1);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var3&&x>=Difusores[%u].var2){",
    "            \tux=1;",
    "            \t}",
    "            if(x<(Difusores[%u].var3+Difusores[%u].var4)/2&&x>=Difusores[%u].var3){",
    "            \tux=(x-Difusores[%u].var3)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            \tux=1-2*ux*ux;",
    "            \t}",
    "            if(x<Difusores[%u].var4&&x>=(Difusores[%u].var3+Difusores[%u].var4)/2){",
    "            \tux=(x-Difusores[%u].var4)/(Difusores[%u].var4-Difusores[%u].var3);",
    "            \tux=2*ux*ux;",
    "            \t}",
    "            if(x>=Difusores[%u].var4)",
    "            \tux=0;",
};
// The default widths leave out the centre, so each list is one shorter than the argument count and
// follows the factory's order. For DifusorPi on a range 50 long, {20, 10, 10, 20} means offsets
// 10, 5, 5 and 10; around a centre of 25 the corners fall at 15, 20, 30 and 35.
std::vector<DescriptorDifusor> tabla() {
    return {
        {kConjuntoSinglenton, "DifusorSinglenton", 2, crearSinglenton, kLineasSinglenton, {1}, 1},
        {kConjuntoTriangulo,
         "DifusorTriangulo",
         3,
         crearTres<DifusorTriangulo>,
         kLineasTriangulo,
         {20, 20},
         3},
        {kConjuntoCampana,
         "DifusorCampana",
         3,
         crearTres<DifusorCampana>,
         kLineasCampana,
         {20, 20},
         5},
        {kConjuntoPi, "DifusorPi", 5, crearCinco<DifusorPi>, kLineasPi, {20, 10, 10, 20}, 3},
        {kConjuntoPiCampana,
         "DifusorPiCampana",
         5,
         crearCinco<DifusorPiCampana>,
         kLineasPiCampana,
         {20, 10, 10, 20},
         5},
    };
}

}  // namespace

// The table is static and is not changed after it is built, so a returned pointer stays valid and
// callers may keep it.
const DescriptorDifusor* descriptorDifusor(int identificador) {
    static const std::vector<DescriptorDifusor> difusores = tabla();
    for (const DescriptorDifusor& d : difusores)
        if (d.identificador == identificador) return &d;
    return nullptr;
}

}  // namespace brumiax
