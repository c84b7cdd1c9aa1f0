// The kinds of quantity that the calculation names, each with its unit and the one number of
// decimals that every front end rounds it to: the sheet's derivations, the tables of cases, the
// answer's texts, the labels of the drawings. A hand calculation writes a pressure to 0.01 kPa and
// a length to 1 mm whatever it derives them from; one table keeps the answer, the sheet and the
// drawing from writing the same pressure two ways.
//
// Inputs are written as they were read (NumberToText), never rounded: their kind gives their unit.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cranebase {

enum class TQuantityKind {
  qkLength,         // m: sizes, depths, eccentricities, h0
  qkPressure,       // kPa: ground pressures and bearing capacities
  qkForce,          // kN: loads, punching and shear forces
  qkMoment,         // kN·m: moments
  qkLineLoad,       // kN/m: a pressure integrated over a length
  qkArea,           // m²: plan areas and sections
  qkSteelArea,      // mm²: areas of steel
  qkSteelPerMetre,  // mm²/m: areas of steel per metre of width
  qkRatio,          // no unit: factors, αs, ξ, shares and utilisations
  qkAngle,          // °: directions of the moment
  qkStrength,       // N/mm²: the materials' design strengths, inputs of the tables
  qkUnitWeight,     // kN/m³: unit weights of soil and concrete, inputs
  qkVolume,         // m³: the base's volume, whose weight it gives
};

inline constexpr int kQuantityKindCount = 13;

struct TQuantityFormat {
  TQuantityKind Kind;
  const char* Unit;  // as the sheet writes it after the number; empty for a ratio
  int Decimals;      // places kept, rounded half away from zero; trailing zeros dropped
};

// clang-format off
inline constexpr std::array<TQuantityFormat, kQuantityKindCount> kQuantityFormats = {{
    // 1 mm: what a drawing can set out and a site can build.
    {TQuantityKind::qkLength, "m", 3},
    // 0.01 kPa, as the published examples write pressures.
    {TQuantityKind::qkPressure, "kPa", 2},
    // 0.1 kN and 0.1 kN·m: a crane maker's loads are given to the kN, and a tenth shows the
    // rounding of a computed one without suggesting a precision no load has.
    {TQuantityKind::qkForce, "kN", 1},
    {TQuantityKind::qkMoment, "kN·m", 1},
    {TQuantityKind::qkLineLoad, "kN/m", 2},
    // 0.001 m²: areas of a few to a few hundred m² keep four significant digits and more.
    {TQuantityKind::qkArea, "m²", 3},
    // Whole mm²: the bar tables list areas of steel to the mm².
    {TQuantityKind::qkSteelArea, "mm²", 0},
    {TQuantityKind::qkSteelPerMetre, "mm²/m", 0},
    // Three places: a utilisation of 0.999 must not read as 1.
    {TQuantityKind::qkRatio, "", 3},
    // 0.1°: the search for the worst direction settles to a tenth of a degree.
    {TQuantityKind::qkAngle, "°", 1},
    // The tables' strengths carry two places (ft = 1.57 N/mm²).
    {TQuantityKind::qkStrength, "N/mm²", 2},
    {TQuantityKind::qkUnitWeight, "kN/m³", 2},
    // As the areas: 0.001 m³.
    {TQuantityKind::qkVolume, "m³", 3},
}};
// clang-format on

// The kind's row of kQuantityFormats.
const TQuantityFormat& QuantityFormat(TQuantityKind kind);

// The value rounded as the kind is written, with the separator: "74.33" for a pressure.
std::string QuantityText(double value, TQuantityKind kind, std::string_view separator);

// The same, beside a limit that a verdict compares it with: where the rounded value would read
// the same as the limit (or on its other side) while the value itself lies above or below it,
// as many more decimals as show the side ("200.001" beside [PB] = 200 for a pressure that fails
// by 0.001 kPa). A value equal to its limit reads as the limit.
std::string QuantityTextBeside(double value, TQuantityKind kind, double limit,
                               std::string_view separator);

}  // namespace cranebase
