// The seeded input corpus of the batch tool: a fixed mix of every foundation type and load case,
// with answers of every kind (reports, messages, arithmetic faults, unreadable lines). The same
// seed gives the same lines on every machine and compiler, so that builds can be compared byte for
// byte and throughput figures mean the same input.
#pragma once

#include <cstdint>
#include <string>

namespace cranebase::corpus {

inline constexpr std::uint32_t kSeed = 20260317;

// The first `lines` lines of the corpus, each ending in a newline.
std::string SeededCorpus(long lines);

}  // namespace cranebase::corpus
