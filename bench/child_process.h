// Running a program of ours as a fresh process, the way a user or a script starts it, for the
// benchmarks that time whole processes: the batch tool's throughput and the window's start-up.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace cranebase::bench {

using TClock = std::chrono::steady_clock;

struct TChildRun {
  TClock::time_point Spawned;   // just before the process was created
  TClock::time_point Finished;  // when it had ended and both of its outputs were read
  bool Started = false;
  bool TimedOut = false;
  int ExitStatus = -1;  // the exit code, or -1 when it did not exit normally
  std::string Output;   // standard output
  std::string Errors;   // standard error
  std::string Failure;  // why it could not be started, empty otherwise
  // User and system time the process used: on a shared machine, unlike Seconds(), it leaves out
  // the time spent waiting for a core.
  double ProcessorSeconds = 0;

  double Seconds() const { return std::chrono::duration<double>(Finished - Spawned).count(); }
  bool Succeeded() const { return Started && !TimedOut && ExitStatus == 0; }
  // One line saying how it ended, for a benchmark that has to give up.
  std::string Describe() const;
};

struct TChildRequest {
  std::vector<std::string> Arguments;  // the program's path first
  // NAME=VALUE pairs that override or extend the benchmark's own environment.
  std::vector<std::string> Environment;
  std::string WorkingDirectory;  // empty: the benchmark's own
  std::string InputFile;         // becomes standard input; empty: /dev/null
  double TimeoutSeconds = 60;    // then the process is killed, so that no run can hang
};

TChildRun RunChild(const TChildRequest& request);

// Median of a non-empty list; the mean of the two middle values for an even count.
double Median(std::vector<double> values);

// The value of NAME=value in a line of "NAME=value" words, or an empty text.
std::string WordValue(const std::string& line, const std::string& name);

// The same value as a whole decimal number; nothing when it is missing or not a number.
std::optional<long long> WordNumber(const std::string& line, const std::string& name);

}  // namespace cranebase::bench
