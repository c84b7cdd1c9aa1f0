// The project document: what is saved reads back as the same project, and what the cases run on.
#include <gtest/gtest.h>

#include <string>

#include "project/document.h"
#include "support/case_name.h"

namespace cranebase::project {
namespace {

using testing_support::PrintTo;

TProject CrossProject() {
  TProject project;
  project.Shape = TFoundationShape::shpCross;
  project.Fields = {"8", "1.5", "2", "", "200", "2000", "50", "500", "60", "1500"};
  TCaseFields storm;
  storm.LoadCase = TLoadCase::lcStormAttack;
  storm.Own[fiMoment] = "3200";
  storm.Own[fiMaxLiftLoad] = "";  // given, and empty: not the shared 60
  TCaseFields basic;
  basic.LoadCase = TLoadCase::lcBasicStability;
  project.Cases = std::vector<TCaseFields>{basic, storm};
  project.Info = {"示例工程 \"1#\"", "QTZ80", "张三", "", "2026-12-17"};
  return project;
}

void ExpectSameProject(const TProject& read, const TProject& written) {
  EXPECT_EQ(read.Shape, written.Shape);
  EXPECT_EQ(read.Fields, written.Fields);
  ASSERT_EQ(read.Cases.has_value(), written.Cases.has_value());
  if (read.Cases) {
    ASSERT_EQ(read.Cases->size(), written.Cases->size());
    for (std::size_t i = 0; i < read.Cases->size(); ++i) {
      EXPECT_EQ((*read.Cases)[i].LoadCase, (*written.Cases)[i].LoadCase);
      EXPECT_EQ((*read.Cases)[i].Own, (*written.Cases)[i].Own);
    }
  }
  EXPECT_EQ(read.Info.Name, written.Info.Name);
  EXPECT_EQ(read.Info.Crane, written.Info.Crane);
  EXPECT_EQ(read.Info.Designer, written.Info.Designer);
  EXPECT_EQ(read.Info.Checker, written.Info.Checker);
  EXPECT_EQ(read.Info.Date, written.Info.Date);
}

TEST(ProjectDocumentTest, SavedProjectReadsBackAsItWas) {
  const TProject written = CrossProject();
  const std::string text = WriteProject(written);
  ExpectSameProject(ParseProject(text, TDocumentKind::dkProject), written);
  // Written again, the same bytes: saving an opened project changes nothing.
  EXPECT_EQ(WriteProject(ParseProject(text, TDocumentKind::dkProject)), text);
}

TEST(ProjectDocumentTest, ProjectWithoutCaseListKeepsRunningAllFive) {
  TProject written = CrossProject();
  written.Cases.reset();
  written.Info = {};
  const TProject read = ParseProject(WriteProject(written), TDocumentKind::dkProject);
  ExpectSameProject(read, written);
  const std::vector<TCaseRequest> requests = CaseRequests(read);
  ASSERT_EQ(requests.size(), 5u);
  for (const TCaseRequest& request : requests)
    EXPECT_EQ(request.Texts, written.Fields);
}

TEST(ProjectDocumentTest, CasesRunOnTheirOwnTextsOverTheSharedOnes) {
  const std::vector<TCaseRequest> requests = CaseRequests(CrossProject());
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].LoadCase, TLoadCase::lcBasicStability);
  EXPECT_EQ(requests[0].Texts, CrossProject().Fields);
  EXPECT_EQ(requests[1].LoadCase, TLoadCase::lcStormAttack);
  TFieldTexts storm = CrossProject().Fields;
  storm[fiMoment] = "3200";
  storm[fiMaxLiftLoad] = "";
  EXPECT_EQ(requests[1].Texts, storm);
}

struct BrokenDocument {
  std::string Name;
  std::string Text;
  TDocumentKind Kind;
  std::string Reason;
};

class ProjectDocumentErrorTest : public testing::TestWithParam<BrokenDocument> {};

TEST_P(ProjectDocumentErrorTest, ReasonSaysWhatAndWhere) {
  const BrokenDocument& c = GetParam();
  try {
    ParseProject(c.Text, c.Kind);
    FAIL() << "read without complaint";
  } catch (const EDocumentError& error) {
    EXPECT_EQ(std::string(error.what()), c.Reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ProjectDocumentErrorTest,
    testing::Values(
        BrokenDocument{"syntax error on line 3", "{\n\"shape\": \"cross\",\n\"fields\": {,}\n}",
                       TDocumentKind::dkProject,
                       "not valid JSON: parse error at line 3, column 12: syntax error while "
                       "parsing object key - unexpected ','; expected string literal"},
        BrokenDocument{"number beyond the double range",
                       R"({"shape": "cross", "fields": {"b": 1e400}})", TDocumentKind::dkProject,
                       "not valid JSON: number overflow parsing '1e400'"},
        BrokenDocument{"number beyond the double range after an unknown shape",
                       R"({"shape": "hexagon", "fields": {"b": 1e400}})", TDocumentKind::dkProject,
                       "not valid JSON: number overflow parsing '1e400'"},
        BrokenDocument{"particulars in a line", R"({"shape": "cross", "project": {}})",
                       TDocumentKind::dkAllCases,
                       "unknown key \"project\" (expected \"shape\", \"case\", \"fields\", "
                       "\"cases\")"},
        BrokenDocument{"particular not a text", R"({"shape": "cross", "project": {"date": 2026}})",
                       TDocumentKind::dkProject, "\"project\": \"date\" must be a string"},
        BrokenDocument{"no shape", R"({"cases": {}})", TDocumentKind::dkProject,
                       "missing \"shape\""}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase::project
