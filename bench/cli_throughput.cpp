// Throughput of the batch tool as a script uses it: a fresh cranebase-cli process reads a file of
// JSON Lines on standard input and writes its answers to a pipe. The input is a fixed, seeded mix
// of every foundation type and load case, with answers of every kind: reports, messages (bad
// field texts, the ballast type, implausible data), arithmetic faults and unreadable lines.
//
// Beside it, in the same run and on the same file, a loop that only reads the lines and writes a
// fixed answer to each, through the tool's own reader and output: the cost of the tool's I/O.
//
// cranebase_cli_throughput [--lines N] [--runs N] [--cli PATH] [--io-loop PATH] [--all-cases]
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
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "seeded_corpus.h"

namespace {

using cranebase::bench::Median;
using cranebase::bench::RunChild;
using cranebase::bench::TChildRequest;
using cranebase::bench::TChildRun;
using Json = nlohmann::ordered_json;

struct TOptions {
  long Lines = 100000;
  int Runs = 5;
  std::string Cli = CRANEBASE_CLI;
  std::string IoLoop = CRANEBASE_CLI_IO_LOOP;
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
    } else if (argument == "--io-loop" && hasValue) {
      options.IoLoop = argv[++i];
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
                 "[--io-loop PATH] [--all-cases]\n";
    return 2;
  }

  const std::string input = cranebase::corpus::SeededCorpus(options.Lines);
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
  TChildRequest loopRequest = request;
  loopRequest.Arguments = {options.IoLoop};

  // The tool and the loop are taken alternately, so that both meet the same load of a shared
  // machine. One run of each first puts the programs and the input file in the page cache.
  struct TTimes {
    std::vector<double> Seconds;
    std::vector<double> Processor;
  };
  TTimes tool;
  TTimes loop;
  std::string firstOutput;
  long loopOutputBytes = 0;
  const auto fail = [&](const std::string& why) {
    std::filesystem::remove(inputFile);
    std::cerr << why << "\n";
    return 1;
  };
  for (int run = 0; run <= options.Runs; ++run) {
    const TChildRun child = RunChild(request);
    const long lines = CountLines(child.Output);
    if (!child.Succeeded() || lines != options.Lines) {
      return fail("cranebase-cli " + child.Describe() + "; it answered " + std::to_string(lines) +
                  " of " + std::to_string(options.Lines) + " lines");
    }
    if (run == 0) {
      firstOutput = child.Output;
    } else if (child.Output != firstOutput) {
      return fail("cranebase-cli answered the same input differently in run " +
                  std::to_string(run));
    }
    const TChildRun loopChild = RunChild(loopRequest);
    if (!loopChild.Succeeded() || CountLines(loopChild.Output) != options.Lines) {
      return fail("the I/O loop " + loopChild.Describe() + "; it answered " +
                  std::to_string(CountLines(loopChild.Output)) + " lines");
    }
    loopOutputBytes = static_cast<long>(loopChild.Output.size());
    if (run > 0) {
      tool.Seconds.push_back(child.Seconds());
      tool.Processor.push_back(child.ProcessorSeconds);
      loop.Seconds.push_back(loopChild.Seconds());
      loop.Processor.push_back(loopChild.ProcessorSeconds);
    }
  }
  std::filesystem::remove(inputFile);

  const double inMB = static_cast<double>(input.size()) / 1e6;
  const double outMB = static_cast<double>(firstOutput.size()) / 1e6;
  std::printf("cranebase-cli throughput (%s%s)\n", options.Cli.c_str(),
              options.AllCases ? " --all-cases" : "");
  std::printf("input:   %ld lines, %.2f MB (seed %u); output: %ld lines, %.2f MB (checked)\n",
              options.Lines, inMB, cranebase::corpus::kSeed, CountLines(firstOutput), outMB);
  std::printf("answers:");
  for (const auto& [kind, count] : CountOutcomes(firstOutput)) {
    std::printf(" %s %ld", kind.c_str(), count);
  }
  std::printf("\nruns:    %d of each after one warm-up run, tool and I/O loop alternately\n",
              options.Runs);
  const auto list = [](const char* name, const std::vector<double>& values) {
    std::printf("%-28s", name);
    for (const double value : values) {
      std::printf(" %.3f", value);
    }
    std::printf("\n");
  };
  list("tool seconds:", tool.Seconds);
  list("tool processor seconds:", tool.Processor);
  list("I/O loop seconds:", loop.Seconds);
  list("I/O loop processor seconds:", loop.Processor);
  const auto report = [&](const char* name, double s) {
    std::printf("%-18s %.3f s  %.0f lines/s  %.1f MB/s in  %.1f MB/s out\n", name, s,
                static_cast<double>(options.Lines) / s, inMB / s, outMB / s);
  };
  report("median:", Median(tool.Seconds));
  report("best:", *std::min_element(tool.Seconds.begin(), tool.Seconds.end()));
  report("median processor:", Median(tool.Processor));
  std::printf("I/O loop (%s, %.2f MB out): median %.3f s  %.0f lines/s, processor %.3f s\n",
              options.IoLoop.c_str(), static_cast<double>(loopOutputBytes) / 1e6,
              Median(loop.Seconds), static_cast<double>(options.Lines) / Median(loop.Seconds),
              Median(loop.Processor));
  std::printf("tool / I/O loop: %.1f times the time (medians), %.1f times the processor time\n",
              Median(tool.Seconds) / Median(loop.Seconds),
              Median(tool.Processor) / std::max(Median(loop.Processor), 1e-3));
  return 0;
}
