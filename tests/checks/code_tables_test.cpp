// The tables of the current-code checks: every key finds its row, nothing else does.
#include "checks/code_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cranebase {
namespace {

TEST(CodeTablesTest, EveryKeyFindsItsOwnRow) {
  std::set<std::string> keys;
  std::set<std::string> captions;
  for (const TSoilClass& row : kSoilClasses) {
    EXPECT_EQ(SoilClassByKey(row.Key), &row);
    EXPECT_TRUE(keys.insert(row.Key).second) << row.Key;
    EXPECT_TRUE(captions.insert(row.Caption).second) << row.Caption;
  }
  for (const TConcreteGrade& row : kConcreteGrades) {
    EXPECT_EQ(ConcreteGradeByKey(row.Key), &row);
    EXPECT_EQ(std::string(row.Key), "C" + std::to_string(row.Grade));
  }
  for (const TSteelGrade& row : kSteelGrades)
    EXPECT_EQ(SteelGradeByKey(row.Key), &row);
}

TEST(CodeTablesTest, RefusesKeysNotInTheTables) {
  EXPECT_EQ(SoilClassByKey("Clay"), nullptr);
  EXPECT_EQ(SoilClassByKey(""), nullptr);
  EXPECT_EQ(SoilClassByKey("clay "), nullptr);
  EXPECT_EQ(ConcreteGradeByKey("C33"), nullptr);
  EXPECT_EQ(ConcreteGradeByKey("c35"), nullptr);
  EXPECT_EQ(ConcreteGradeByKey("C55"), nullptr);
  EXPECT_EQ(SteelGradeByKey("HRB600"), nullptr);
  EXPECT_EQ(SteelGradeByKey("hrb400"), nullptr);
}

// Only "custom" takes its factors from the input; the others are the table's, and "none" adds
// nothing to fak.
TEST(CodeTablesTest, FactorsComeFromTheTableExceptForCustom) {
  for (const TSoilClass& row : kSoilClasses)
    EXPECT_EQ(row.FactorsFromInput, std::string(row.Key) == "custom") << row.Key;
  const TSoilClass* none = SoilClassByKey("none");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->EtaB, 0);
  EXPECT_EQ(none->EtaD, 0);
  const TSoilClass* coarse = SoilClassByKey("coarse");
  ASSERT_NE(coarse, nullptr);
  EXPECT_EQ(coarse->EtaB, 3.0);
  EXPECT_EQ(coarse->EtaD, 4.4);
}

TEST(CodeTablesTest, DefaultsAreC35AndHrb400) {
  const TConcreteGrade* concrete = ConcreteGradeByKey(kDefaultConcreteKey);
  ASSERT_NE(concrete, nullptr);
  EXPECT_EQ(concrete->Fc, 16.7);
  EXPECT_EQ(concrete->Ft, 1.57);
  const TSteelGrade* steel = SteelGradeByKey(kDefaultSteelKey);
  ASSERT_NE(steel, nullptr);
  EXPECT_EQ(steel->Fy, 360);
  EXPECT_EQ(steel->XiB, 0.518);
  EXPECT_EQ(steel->Letter, 'C');
}

}  // namespace
}  // namespace cranebase
