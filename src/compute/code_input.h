// The input of the current-code checks ("code" in the project document and the batch line),
// described once: its keys, what each holds, its default, and how its text is read and checked.
// Texts are read like the fields, with the same decimal separator; beyond being numbers they must
// make sense, or the reason names the key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "checks/code_checks.h"
#include "core/fields.h"
#include "core/foundation_input.h"
#include "core/number_text.h"

namespace cranebase {

// The keys, in the order of the help, the document and the window.
enum TCodeKey {
  ckFak,           // fak, kPa: characteristic bearing capacity of the soil
  ckSoil,          // soil class of GB 50007-2011 table 5.2.4
  ckEtaB,          // ηb, with "custom" only
  ckEtaD,          // ηd, with "custom" only
  ckGamma,         // γ, kN/m³
  ckGammaM,        // γm, kN/m³
  ckDepth,         // d, m: the embedment depth
  ckConcrete,      // C20 … C50
  ckSteel,         // HPB300 … HRB500
  ckMast,          // the mast's side, m
  ckBarDistance,   // as, m
  ckDivisor,       // k of e ≤ b/k
  ckBasicFactor,   // standard to basic combination
  ckGammaC,        // γc, kN/m³: the base's reinforced concrete
  ckWater,         // dw, m below the ground: the water table
  ckCombination,   // "gb55001": the partial factors of GB 55001-2021 instead of the basic factor
  ckCover,         // c, mm: from a face of the base to the nearest bars
  ckOverturning,   // the least K of the overturning check
  ckFriction,      // μ between the base and the ground
  ckWeakDepth,     // z, m: from the underside down to a weak underlying layer
  ckWeakFak,       // fak of the weak layer, kPa
  ckModulusRatio,  // Es1/Es2 of the layer above the weak layer and the weak layer
};

inline constexpr int kCodeKeyCount = 22;

// The texts of "code" as given, by key; none where a key is not given.
using TCodeTexts = std::array<std::optional<std::string>, kCodeKeyCount>;

// What a key's text holds.
enum class TCodeValueKind {
  cvNumber,       // a number, read as a field is
  cvSoil,         // a key of the soil table
  cvConcrete,     // a concrete grade
  cvSteel,        // a steel grade
  cvCombination,  // the name of a combination rule: "gb55001"
};

struct TCodeKeyInfo {
  TCodeKey Key;
  const char* Name;     // as the document spells it: "fak", "gamma_m"
  const char* Symbol;   // as the sheet writes it: "fak", "γm"
  const char* Chinese;  // as the window labels it: "地基承载力特征值"
  const char* Unit;     // "kPa"; empty where none
  TCodeValueKind Kind;
  bool Required;            // without it there is no check of the mode
  const char* Default;      // the text taken where it is not given; null where there is none
  const char* Description;  // in English, for the batch tool's help
};

const std::array<TCodeKeyInfo, kCodeKeyCount>& CodeKeys();

const TCodeKeyInfo& CodeKey(TCodeKey key);

// The key a name of "code" names, or none.
std::optional<TCodeKey> CodeKeyByName(std::string_view name);

// "fak, soil, eta_b, …".
std::string CodeKeyList();

// Why the input of the mode cannot be used, naming the key.
struct TCodeInputError {
  TCodeKey Key = ckFak;
  std::string English;  // the batch tool's reason: "\"code\": \"fak\" is missing …"
  std::string Chinese;  // the window's: "现行规范验算参数 fak（地基承载力特征值）未填写"
  // The same, naming the value as a screen that labels it with CodeKeyLabel does:
  // "现行规范验算参数 地基承载力特征值 fak 未填写".
  std::string Labelled;
};

// A value as a screen labels it, its Chinese name and the symbol the sheet writes:
// "基础埋置深度 d", "土的类别".
std::string CodeKeyLabel(const TCodeKeyInfo& info);

// Reads and checks the texts: every number as a field is read, with the separator given, and in
// the range that makes sense (fak > 0, depth ≥ 0, γ and γm > 0, 0 < mast < b, 0 < as < h, k > 0,
// basic factor ≥ 1, γc > 0, water ≥ 0, cover ≥ 40 mm and less than h/2, overturning K > 0,
// μ > 0, and for the cross a < b; a weak layer with z > 0, its fak > 0 and Es1/Es2 > 0, all three
// or none), the soil class, the grades and the combination by their keys, the defaults where a
// key is not given. The foundation's sizes are its field texts; where they are
// not numbers the checks against them are left to the calculation, which refuses those fields.
std::variant<TCodeInput, TCodeInputError> ReadCodeInput(const TCodeTexts& texts,
                                                        TFoundationShape shape,
                                                        const TFieldTexts& foundation,
                                                        std::string_view separator = kFullStop);

}  // namespace cranebase
