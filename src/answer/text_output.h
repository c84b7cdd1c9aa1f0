// The batch tool's readable output (--format text): what the window would show, as plain lines.
#pragma once

#include <string>

#include "compute/all_cases.h"

namespace cranebase::answer {

// The report lines; a message as the message box shows it; a fault as the error box shows it.
std::string CaseText(const TCaseRow& row);

// For each set of checks a table with one row per load case, then the governing cases and the
// overall verdict. With ownLoads (the cases came with loads of their own) each row of the first
// table also shows the case's M, FH, F1, F2 and Fv.
std::string AllCasesTable(const TAllCasesResult& all, bool ownLoads = false);

// The text with each byte that is not part of valid UTF-8 replaced by U+FFFD, so that a reason
// quoting broken input never makes the output unreadable.
std::string ValidUtf8(const std::string& text);

// Columns a terminal gives the text: two for wide East Asian characters, one for the rest.
std::size_t DisplayWidth(const std::string& text);

}  // namespace cranebase::answer
