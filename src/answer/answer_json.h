// The batch tool's JSON answers, written straight into the output. An answer line is a handful of
// fixed keys around texts and numbers; building a JSON tree for it and dumping that cost as much
// as the calculation itself. Every answer reads exactly as the JSON library would dump it (compact,
// UTF-8 kept, broken UTF-8 replaced by U+FFFD, numbers in their shortest form), so the output is
// the same byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "compute/all_cases.h"

namespace cranebase::answer {

// The text as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

// The number in its shortest form that reads back as the same double ("5.0", "1e+20"); null for
// infinity and NaN.
void AppendJsonNumber(std::string& out, double value);

// {"outcome": "report" | "message" | "fault", ...} and a newline.
void AppendCaseAnswer(std::string& out, const TCaseRow& row);

// {"outcome": "cases", "cases": [...], "governing": {...}, "verdict": ...} and a newline. With
// withFields (the cases came with loads of their own) each entry says what it ran on.
void AppendAllCasesAnswer(std::string& out, const TAllCasesResult& all, bool withFields);

// {"outcome": "error", "message": ...} and a newline.
void AppendErrorAnswer(std::string& out, std::string_view message);

}  // namespace cranebase::answer
