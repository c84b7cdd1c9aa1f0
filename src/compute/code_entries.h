// The entries of the current codes' checks in the list of checks: bearing, peak pressure,
// eccentricity, concrete, punching or shear and reinforcement, each with its named results, its
// verdict and the steps the sheet shows.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "checks/code_checks.h"
#include "compute/check_entry.h"

namespace cranebase {

// The entries, in the order of the answer's "code" object and of its verdicts.
std::deque<TCheckEntry> CodeEntries();

// "C20@150（2094 mm²/m ≥ 2100 mm²/m）": the layout and the area it gives against the area asked.
TRichText BarsText(const TSteelGrade& steel, const TBarLayout& bars, std::string_view separator);

// αs and ξ of a section as the sheet writes them, and where it fails, why; for a moment that
// needs no bars, that it needs none.
TRichText SectionSteps(const TSectionDesign& section, std::string_view separator);

}  // namespace cranebase
