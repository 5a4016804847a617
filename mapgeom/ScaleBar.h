#pragma once

#include <string>

namespace mapgeom {

// The longest round length (1, 2 or 5 times a power of ten) not above `limit` (> 0).
double scaleBarLength(double limit);

// A scale-bar length as shown: the number and its unit, metres or kilometres. Plain digits
// from 0.001 m to 500000 km ("0.005" m, "200" m, "20" km); beyond, as a power of ten
// ("2 × 10¹⁵" km), never in a program's exponent form such as 1e+38.
struct ScaleBarText {
    enum class Unit { Metres, Kilometres };
    std::string number; // UTF-8
    Unit unit;
};
ScaleBarText scaleBarText(double length);

} // namespace mapgeom
