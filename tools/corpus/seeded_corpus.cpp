#include "seeded_corpus.h"

#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

namespace cranebase::corpus {
namespace {

using Json = nlohmann::ordered_json;

// Draws from the engine's raw output only: std::mt19937 is the same sequence everywhere, unlike
// the standard distributions, so the input is the same file on every machine.
class TInputMaker {
 public:
  std::string Line() {
    const unsigned kind = Below(100);
    if (kind < 64) {
      return Calculation(Below(3), Below(5)).dump();
    }
    if (kind < 70) {
      return Calculation(3, Below(5)).dump();  // the ballast type, refused with its message
    }
    if (kind < 80) {
      return BadFieldText().dump();
    }
    if (kind < 90) {
      return Fault().dump();
    }
    return UnreadableLine();
  }

 private:
  static constexpr const char* kShapes[] = {"square", "circular", "cross", "ballast"};
  static constexpr const char* kCases[] = {"basic", "dynamic", "storm", "unloading",
                                           "installation"};
  static constexpr const char* kFields[] = {"b", "h", "a", "f", "PB", "M", "FH", "F1", "F2", "Fg"};

  unsigned Below(unsigned bound) { return engine_() % bound; }

  // A number as a user types it: lo to hi in steps of 1/scale, without needless decimals.
  std::string Number(unsigned lo, unsigned hi, unsigned scale = 1) {
    const unsigned steps = (hi - lo) * scale;
    const unsigned value = lo * scale + Below(steps + 1);
    std::string text = std::to_string(value / scale);
    if (scale > 1 && value % scale != 0) {
      std::string fraction = std::to_string(value % scale);
      fraction.insert(0, std::to_string(scale).size() - 1 - fraction.size(), '0');
      while (fraction.back() == '0') {
        fraction.pop_back();
      }
      text += "." + fraction;
    }
    return text;
  }

  // Sizes and loads of real tower cranes; the larger moments lift the base off or make the data
  // implausible, so every branch of the checks is taken.
  Json Calculation(unsigned shape, unsigned loadCase) {
    Json fields = {{"b", Number(4, 9, 10)},  {"h", Number(1, 2, 10)},  {"PB", Number(120, 300)},
                   {"M", Number(200, 4000)}, {"FH", Number(0, 120)},   {"F1", Number(300, 1200)},
                   {"F2", Number(0, 200)},   {"Fg", Number(300, 2500)}};
    if (shape >= 2) {
      fields["a"] = Number(1, 3, 10);
    }
    if (shape == 3) {
      fields["f"] = Number(1, 2, 10);
    }
    return Json{{"shape", kShapes[shape]}, {"case", kCases[loadCase]}, {"fields", fields}};
  }

  Json BadFieldText() {
    static constexpr const char* kTexts[] = {"", "abc", "1,5.2", "五", "1e", "--3", " "};
    Json request = Calculation(Below(3), Below(5));
    static constexpr const char* kChecked[] = {"b", "h", "PB", "M", "F1", "F2", "Fg"};
    request["fields"][kChecked[Below(std::size(kChecked))]] = kTexts[Below(std::size(kTexts))];
    return request;
  }

  Json Fault() {
    Json request = Calculation(Below(3), Below(5));
    Json& fields = request["fields"];
    switch (Below(3)) {
      case 0:  // no vertical load at all: the eccentricity divides by zero
        fields["F1"] = fields["F2"] = fields["Fg"] = "0";
        break;
      case 1:  // loads beyond any double
        fields["M"] = fields["F1"] = fields["F2"] = fields["Fg"] = "1e308";
        break;
      default:  // a base of no size
        request["shape"] = "circular";
        fields["b"] = "0";
        break;
    }
    return request;
  }

  std::string UnreadableLine() {
    Json request = Calculation(Below(3), Below(5));
    switch (Below(7)) {
      case 0:
        return request.dump().substr(0, 40);  // cut off
      case 1:
        request["shape"] = "triangle";
        return request.dump();
      case 2:
        request["case"] = "earthquake";
        return request.dump();
      case 3:
        request["fields"][kFields[Below(std::size(kFields))]] = 5;  // a number, not a text
        return request.dump();
      case 4:
        request["units"] = "SI";
        return request.dump();
      case 5:
        return "[1, 2, 3]";
      default:
        return "";
    }
  }

  std::mt19937 engine_{kSeed};
};

}  // namespace

std::string SeededCorpus(long lines) {
  TInputMaker maker;
  std::string input;
  for (long i = 0; i < lines; ++i) {
    input += maker.Line() + '\n';
  }
  return input;
}

}  // namespace cranebase::corpus
