// Turns a case's readable name ("zero at lower end") into a GoogleTest parameter name.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace cranebase::testing_support {

inline std::string CaseName(const std::string& readable) {
  std::string name;
  for (char ch : readable) {
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P over a case struct with a Name member.
struct ByCaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(info.param.Name);
  }
};

// Shows a case by its name where GoogleTest prints a parameter (failure messages, CTest names),
// instead of the bytes of the struct. Test files bring it in with `using
// testing_support::PrintTo;`.
template <class Case>
requires requires(const Case& c) {
  c.Name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.Name << '"';
}

}  // namespace cranebase::testing_support
