// The entries of the four-pile cap's checks in the list of checks (JGJ 94-2008 with the loads of
// JGJ/T 187-2019): the piles' reactions, their vertical, uplift, body and horizontal capacity, the
// cap's bending, punching by the mast and by a corner pile, shear and detailing. Each reads the
// pile cap's own result of the case (TPileCapCase), gives its named results, verdict and
// governing key, and the steps that the sheet shows; the drawings under them are described in
// pile_figures.cpp.
#pragma once

#include <deque>
#include <string_view>

#include "checks/pile_cap.h"
#include "compute/check_entry.h"
#include "core/drawing_description.h"

namespace cranebase {

// The entries, in the order of the answer's "piles" object and of its verdicts.
std::deque<TCheckEntry> PileEntries();

// The cap in plan, kPileFigureWidth × kPileFigureHeight: the piles at (±s/2, ±s/2) with their
// 0.8d squares, the mast, the base of the mast's punching cone at a0 from the mast's faces (5.9.7)
// and the corner piles' cones toward the mast (5.9.8), dimensioned. Numbers written with the
// separator.
drawing::TDrawingDescription PileCapPlanDrawing(const TPileCapCase& run,
                                                std::string_view separator);

// The section through two piles along a side: the cap with the mast on it, the piles' heads, the
// bottom bars at as with their mark, the 45° faces of the mast's cone, the section at the mast
// face where 5.9.2 takes the moment, and h, h0.
drawing::TDrawingDescription PileCapSectionDrawing(const TPileCapCase& run,
                                                   std::string_view separator);

inline constexpr double kPileFigureWidth = 360;
inline constexpr double kPileFigureHeight = 370;

// Where the plan puts a point of the cap given in m from its centre (x to the right, y up): the
// drawing's units, y downward; the same scale for every point, so that a test can find the piles
// and cones where the sizes put them.
struct TPilePlanScale {
  double CentreX = 0;
  double CentreY = 0;
  double UnitsPerMetre = 1;

  drawing::TPoint At(double x, double y) const {
    return {CentreX + x * UnitsPerMetre, CentreY - y * UnitsPerMetre};
  }
};

TPilePlanScale PileCapPlanScale(const TPileCapInput& input);

}  // namespace cranebase
