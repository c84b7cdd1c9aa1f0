// The tables that the current-code checks read: the width and depth factors of the soil classes
// (GB 50007-2011 table 5.2.4) and the design strengths of concrete and reinforcing steel
// (GB 50010-2010 tables 4.1.4 and 4.2.3). Each row is found by its key, as the batch tool and the
// project document spell it.
#pragma once

#include <array>
#include <string_view>

namespace cranebase {

// One soil class of table 5.2.4.
struct TSoilClass {
  const char* Key;        // "clay", …; "custom" for factors given with the input
  const char* Caption;    // the table's row, as the window's list shows it
  double EtaB;            // ηb, width factor
  double EtaD;            // ηd, depth factor
  bool FactorsFromInput;  // true for "custom": ηb and ηd are the input's, the row's are zero
};

inline constexpr int kSoilClassCount = 13;

// clang-format off
inline constexpr std::array<TSoilClass, kSoilClassCount> kSoilClasses = {{
    {"silt_mud", "淤泥和淤泥质土", 0, 1.0, false},
    {"fill_or_soft_clay", "人工填土；e 或 IL 大于等于 0.85 的黏性土", 0, 1.0, false},
    {"red_clay_high", "红黏土，含水比 αw > 0.8", 0, 1.2, false},
    {"red_clay_low", "红黏土，含水比 αw ≤ 0.8", 0.15, 1.4, false},
    {"compacted_silt", "大面积压实填土，压实系数大于 0.95、黏粒含量 ρc ≥ 10% 的粉土", 0, 1.5, false},
    {"compacted_gravel", "大面积压实填土，最大干密度大于 2100 kg/m³ 的级配砂石", 0, 2.0, false},
    {"silt_clayey", "粉土，黏粒含量 ρc ≥ 10%", 0.3, 1.5, false},
    {"silt_sandy", "粉土，黏粒含量 ρc < 10%", 0.5, 2.0, false},
    {"clay", "e 及 IL 均小于 0.85 的黏性土", 0.3, 1.6, false},
    {"fine_sand", "粉砂、细砂（不包括很湿与饱和时的稍密状态）", 2.0, 3.0, false},
    {"coarse", "中砂、粗砂、砾砂和碎石土", 3.0, 4.4, false},
    {"none", "不修正（fa 已经修正、由载荷试验确定、或为岩石地基）", 0, 0, false},
    {"custom", "自定义（按输入的 ηb、ηd）", 0, 0, true},
}};
// clang-format on

// One concrete grade: axial compressive and tensile design strengths, N/mm².
struct TConcreteGrade {
  const char* Key;  // "C20" … "C50"
  int Grade;        // the number after the C: the cube strength in N/mm²
  double Fc;
  double Ft;
};

inline constexpr int kConcreteGradeCount = 7;

inline constexpr std::array<TConcreteGrade, kConcreteGradeCount> kConcreteGrades = {{
    {"C20", 20, 9.6, 1.10},
    {"C25", 25, 11.9, 1.27},
    {"C30", 30, 14.3, 1.43},
    {"C35", 35, 16.7, 1.57},
    {"C40", 40, 19.1, 1.71},
    {"C45", 45, 21.1, 1.80},
    {"C50", 50, 23.1, 1.89},
}};

// One reinforcing steel: tensile design strength in N/mm², the relative depth of the compression
// zone at balanced failure, and the letter that stands for the grade in a bar mark ("C20@150").
struct TSteelGrade {
  const char* Key;  // "HPB300" …
  double Fy;
  double XiB;  // ξb
  char Letter;
};

inline constexpr int kSteelGradeCount = 4;

inline constexpr std::array<TSteelGrade, kSteelGradeCount> kSteelGrades = {{
    {"HPB300", 270, 0.576, 'A'},
    {"HRB335", 300, 0.550, 'B'},
    {"HRB400", 360, 0.518, 'C'},
    {"HRB500", 435, 0.482, 'D'},
}};

// α1 of the rectangular stress block, 1.0 up to C50.
inline constexpr double kAlpha1 = 1.0;

// The grades that an input leaves out.
inline constexpr const char* kDefaultConcreteKey = "C35";
inline constexpr const char* kDefaultSteelKey = "HRB400";

// The row of a key, or nullptr for a key not in the table; keys are case-sensitive.
constexpr const TSoilClass* SoilClassByKey(std::string_view key) {
  for (const TSoilClass& row : kSoilClasses) {
    if (key == row.Key)
      return &row;
  }
  return nullptr;
}

constexpr const TConcreteGrade* ConcreteGradeByKey(std::string_view key) {
  for (const TConcreteGrade& row : kConcreteGrades) {
    if (key == row.Key)
      return &row;
  }
  return nullptr;
}

constexpr const TSteelGrade* SteelGradeByKey(std::string_view key) {
  for (const TSteelGrade& row : kSteelGrades) {
    if (key == row.Key)
      return &row;
  }
  return nullptr;
}

}  // namespace cranebase
