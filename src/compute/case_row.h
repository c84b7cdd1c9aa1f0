// One calculated case as every front end shows it (TCaseRow, compute/check_entry.h), made by
// running the list of checks on a calculation. The batch tool's answer and text table, the
// all-cases window and the sheet all read this row; none of them derives a verdict, a ratio or a
// rounding of its own.
#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "compute/check_entry.h"

namespace cranebase {

// The row of one calculation: its report's numbers as the report writes them, every other value
// rounded once, and every check of the list run on it; those of the current codes where `code`
// is given.
TCaseRow MakeCaseRow(TCaseResult result, TFoundationShape shape,
                     std::string_view separator = kFullStop,
                     const std::optional<TCodeInput>& code = std::nullopt);

// Runs one calculation and makes its row; `own` is the input of a type with a calculation of its
// own, as ReadOwnInput read it.
TCaseRow RunCaseRow(const TFieldTexts& texts, TFoundationShape shape, TLoadCase loadCase,
                    std::string_view separator = kFullStop,
                    const std::optional<TCodeInput>& code = std::nullopt,
                    const std::any& own = std::any());

}  // namespace cranebase
