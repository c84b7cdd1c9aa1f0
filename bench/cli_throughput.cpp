// Throughput of the batch tool as a script uses it: a fresh cranebase-cli process reads a file of
// JSON Lines on standard input and writes its answers to a pipe. The input is a fixed, seeded mix
// of every foundation type and load case, with answers of every kind: reports, messages (bad
// field texts, the ballast type, implausible data), arithmetic faults and unreadable lines.
//
// cranebase_cli_throughput [--lines N] [--runs N] [--cli PATH] [--all-cases]
//   --all-cases  the tool runs each line under all five load cases (one answer a line still)
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"

namespace {

using cranebase::bench::Median;
using cranebase::bench::RunChild;
using cranebase::bench::TChildRequest;
using cranebase::bench::TChildRun;
using Json = nlohmann::ordered_json;

constexpr std::uint32_t kSeed = 20260317;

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

struct TOptions {
  long Lines = 100000;
  int Runs = 5;
  std::string Cli = CRANEBASE_CLI;
  bool AllCases = false;
};

bool ReadOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--lines" && hasValue) {
      options.Lines = std::atol(argv[++i]);
    } else if (argument == "--runs" && hasValue) {
      options.Runs = std::atoi(argv[++i]);
    } else if (argument == "--cli" && hasValue) {
      options.Cli = argv[++i];
    } else if (argument == "--all-cases") {
      options.AllCases = true;
    } else {
      return false;
    }
  }
  return options.Lines > 0 && options.Runs > 0;
}

// The answers' kinds, from the key every answer starts with.
std::map<std::string, long> CountOutcomes(const std::string& output) {
  std::map<std::string, long> counts;
  const std::string key = "{\"outcome\":\"";
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) {
      end = output.size();
    }
    std::string kind = "(other)";
    if (output.compare(start, key.size(), key) == 0) {
      const std::size_t from = start + key.size();
      kind = output.substr(from, output.find('"', from) - from);
    }
    ++counts[kind];
    start = end + 1;
  }
  return counts;
}

long CountLines(const std::string& text) {
  return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "usage: cranebase_cli_throughput [--lines N] [--runs N] [--cli PATH] "
                 "[--all-cases]\n";
    return 2;
  }

  TInputMaker maker;
  std::string input;
  for (long i = 0; i < options.Lines; ++i) {
    input += maker.Line() + '\n';
  }
  const std::filesystem::path inputFile =
      std::filesystem::temp_directory_path() /
      ("cranebase_cli_throughput-" + std::to_string(getpid()) + ".jsonl");
  std::ofstream(inputFile, std::ios::binary) << input;

  TChildRequest request;
  request.Arguments = {options.Cli, "--decimal-separator", "."};
  if (options.AllCases) {
    request.Arguments.push_back("--all-cases");
  }
  request.InputFile = inputFile.string();
  request.TimeoutSeconds = 600;

  // One run first so that the program and the input file are in the page cache for all runs.
  std::vector<double> seconds;
  std::string firstOutput;
  for (int run = 0; run <= options.Runs; ++run) {
    const TChildRun child = RunChild(request);
    const long lines = CountLines(child.Output);
    if (!child.Succeeded() || lines != options.Lines) {
      std::filesystem::remove(inputFile);
      std::cerr << "cranebase-cli " << child.Describe() << "; it answered " << lines << " of "
                << options.Lines << " lines\n";
      return 1;
    }
    if (run == 0) {
      firstOutput = child.Output;
    } else {
      if (child.Output != firstOutput) {
        std::filesystem::remove(inputFile);
        std::cerr << "cranebase-cli answered the same input differently in run " << run << "\n";
        return 1;
      }
      seconds.push_back(child.Seconds());
    }
  }
  std::filesystem::remove(inputFile);

  const double inMB = static_cast<double>(input.size()) / 1e6;
  const double outMB = static_cast<double>(firstOutput.size()) / 1e6;
  std::printf("cranebase-cli throughput (%s%s)\n", options.Cli.c_str(),
              options.AllCases ? " --all-cases" : "");
  std::printf("input:   %ld lines, %.2f MB (seed %u); output: %ld lines, %.2f MB (checked)\n",
              options.Lines, inMB, kSeed, CountLines(firstOutput), outMB);
  std::printf("answers:");
  for (const auto& [kind, count] : CountOutcomes(firstOutput)) {
    std::printf(" %s %ld", kind.c_str(), count);
  }
  std::printf("\nruns:    %d after one warm-up run; seconds:", options.Runs);
  for (const double s : seconds) {
    std::printf(" %.3f", s);
  }
  std::printf("\n");
  const auto report = [&](const char* name, double s) {
    std::printf("%-8s %.3f s  %.0f lines/s  %.1f MB/s in  %.1f MB/s out\n", name, s,
                static_cast<double>(options.Lines) / s, inMB / s, outMB / s);
  };
  report("median:", Median(seconds));
  report("best:", *std::min_element(seconds.begin(), seconds.end()));
  return 0;
}
