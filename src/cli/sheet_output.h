// The files that the batch tool writes beside its answers: the calculation sheet (--sheet) and
// the pressure drawing (--svg) of the first calculation.
#pragma once

#include <optional>
#include <string>

#include "compute/all_cases.h"
#include "project/document.h"

namespace cranebase::cli {

// Exit status when a requested file was not written.
inline constexpr int kFileNotWritten = 3;

struct TFileRequest {
  std::string SheetPath;  // .pdf, .html or .odt
  std::string SvgPath;    // .svg
  bool Force = false;     // write over existing regular files
  bool Any() const { return !SheetPath.empty() || !SvgPath.empty(); }
};

// The command-line error in the request (unknown extension, one path for both files, or a build
// without sheets), or none.
std::optional<std::string> CheckFileRequest(const TFileRequest& request);

// Writes the requested files of one calculation, or of the five load cases of one foundation,
// from the results the answer was written from. Returns false after telling on standard error
// which file was not written and why.
bool WriteRequestedFiles(const TFileRequest& request, const project::TProject& project,
                         const TCaseRow& row);
bool WriteRequestedFiles(const TFileRequest& request, const project::TProject& project,
                         const TAllCasesResult& all);

}  // namespace cranebase::cli
