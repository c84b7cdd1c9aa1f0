// The entries of the current codes' checks in the list of checks: bearing, peak pressure,
// eccentricity, concrete, punching or shear and reinforcement, each with its named results, its
// verdict and the steps the sheet shows.
#pragma once

#include <deque>

#include "compute/check_list.h"

namespace cranebase {

// The entries, in the order of the answer's "code" object and of its verdicts.
std::deque<TCheckEntry> CodeEntries();

}  // namespace cranebase
