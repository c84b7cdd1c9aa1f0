// Start-up of the window against a bare Qt window of the same size: each program is started as a
// fresh process many times, alternately, from the repository root; the time from creating the
// process to its first frame and the process's peak memory are compared as medians.
//
// cranebase_startup_bench [--runs N] [--platform NAME] [--root DIR] [--window PATH] [--bare PATH]
//   --platform  the Qt platform plug-in. By default the programs show their frames on an X
//               server: the one of DISPLAY, else a private Xvfb that the benchmark starts; only
//               where neither exists "offscreen", where no frame is shown at all and the bare
//               window never even loads a font.
//   --window, --bare  other builds of the two probes, e.g. to compare a change with its base
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using cranebase::bench::Median;
using cranebase::bench::RunChild;
using cranebase::bench::TChildRequest;
using cranebase::bench::TChildRun;
using cranebase::bench::TClock;
using cranebase::bench::WordNumber;

struct TOptions {
  int Runs = 20;
  std::string Platform;  // empty: an X server if there is one, else offscreen
  std::string Root = CRANEBASE_SOURCE_DIR;
  std::string Window = CRANEBASE_STARTUP_WINDOW;
  std::string Bare = CRANEBASE_STARTUP_BARE;
  std::string Display;  // set for a private X server
};

bool ReadOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--runs" && hasValue) {
      options.Runs = std::atoi(argv[++i]);
    } else if (argument == "--platform" && hasValue) {
      options.Platform = argv[++i];
    } else if (argument == "--root" && hasValue) {
      options.Root = argv[++i];
    } else if (argument == "--window" && hasValue) {
      options.Window = argv[++i];
    } else if (argument == "--bare" && hasValue) {
      options.Bare = argv[++i];
    } else {
      return false;
    }
  }
  return options.Runs > 0;
}

// A private X server for the runs, ended with the benchmark.
class TPrivateXServer {
 public:
  // Starts Xvfb and waits for the display number it chose; false where it cannot be started.
  bool Start() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
      return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(pipeFds[0]);
      const std::string fd = std::to_string(pipeFds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    if (pid_ < 0) {
      close(pipeFds[0]);
      return false;
    }
    // Xvfb writes the display number once it accepts clients; end of file means it failed.
    std::string number;
    char ch;
    while (read(pipeFds[0], &ch, 1) == 1 && ch != '\n')
      number += ch;
    close(pipeFds[0]);
    if (number.empty())
      return false;
    display_ = ":" + number;
    return true;
  }
  const std::string& Display() const { return display_; }
  ~TPrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The figures of one program over all its runs.
struct TProbe {
  const char* Name;
  std::string Path;
  std::vector<double> StartUpMs;  // process created to first frame
  std::vector<double> MainMs;     // main entered to first frame
  std::vector<double> CpuMs;      // processor time of the process up to its first frame
  std::vector<double> PeakKb;     // VmHWM at the first frame
};

bool RunOnce(const TOptions& options, TProbe& probe, bool keep) {
  TChildRequest request;
  request.Arguments = {probe.Path};
  request.Environment = {"QT_QPA_PLATFORM=" + options.Platform};
  if (!options.Display.empty())
    request.Environment.push_back("DISPLAY=" + options.Display);
  request.WorkingDirectory = options.Root;
  request.TimeoutSeconds = 60;
  const TChildRun run = RunChild(request);
  const std::optional<long long> frame = WordNumber(run.Output, "frame_ns");
  const std::optional<long long> main = WordNumber(run.Output, "main_ns");
  const std::optional<long long> processor = WordNumber(run.Output, "cpu_us");
  const std::optional<long long> peak = WordNumber(run.Output, "vmhwm_kb");
  const bool reported = frame && main && processor && peak;
  if (!run.Succeeded() || !reported) {
    std::cerr << probe.Name << " (" << probe.Path << ") " << run.Describe()
              << (reported ? "\n" : "\nit did not report its first frame: " + run.Output + "\n");
    return false;
  }
  if (keep) {
    const TClock::time_point shown{std::chrono::nanoseconds(*frame)};
    probe.StartUpMs.push_back(
        std::chrono::duration<double, std::milli>(shown - run.Spawned).count());
    probe.MainMs.push_back(static_cast<double>(*main) / 1e6);
    probe.CpuMs.push_back(static_cast<double>(*processor) / 1e3);
    probe.PeakKb.push_back(static_cast<double>(*peak));
  }
  return true;
}

void PrintFigures(const TProbe& probe) {
  const auto [fastest, slowest] =
      std::minmax_element(probe.StartUpMs.begin(), probe.StartUpMs.end());
  std::printf(
      "%-8s start-up %6.1f ms (min %.1f, max %.1f)  main to frame %6.1f ms  processor %6.1f ms  "
      "peak RSS %6.0f kB\n",
      probe.Name, Median(probe.StartUpMs), *fastest, *slowest, Median(probe.MainMs),
      Median(probe.CpuMs), Median(probe.PeakKb));
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "usage: cranebase_startup_bench [--runs N] [--platform NAME] [--root DIR] "
                 "[--window PATH] [--bare PATH]\n";
    return 2;
  }
  // Without the crane picture the window would open an error box first and wait for the user.
  const std::filesystem::path picture = std::filesystem::path(options.Root) / "pic" / "taji.bmp";
  if (!std::filesystem::is_regular_file(picture)) {
    std::cerr << "cranebase_startup_bench: " << picture.string()
              << " is missing; --root must name the repository root, where pic/ is\n";
    return 2;
  }

  TPrivateXServer server;
  if (options.Platform.empty()) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
      options.Platform = "xcb";
    } else if (server.Start()) {
      options.Platform = "xcb";
      options.Display = server.Display();
    } else {
      options.Platform = "offscreen";
      std::cerr << "cranebase_startup_bench: no X server (DISPLAY unset, Xvfb not found): timing "
                   "on the offscreen platform, where no frame is shown\n";
    }
  }

  TProbe window{"window", options.Window, {}, {}, {}, {}};
  TProbe bare{"bare", options.Bare, {}, {}, {}, {}};
  // One run of each first, unmeasured, so that both start with their files in the page cache;
  // then alternately, so that a change in the machine's load affects both alike.
  for (int run = 0; run <= options.Runs; ++run) {
    if (!RunOnce(options, window, run > 0) || !RunOnce(options, bare, run > 0)) {
      return 1;
    }
  }

  std::printf("start-up to the first frame, QT_QPA_PLATFORM=%s%s, median of %d runs each\n",
              options.Platform.c_str(),
              options.Display.empty() ? "" : (" on a private Xvfb " + options.Display).c_str(),
              options.Runs);
  PrintFigures(window);
  PrintFigures(bare);
  std::printf(
      "ratio window / bare: start-up %.2f, main to frame %.2f, processor %.2f, peak RSS %.2f\n",
      Median(window.StartUpMs) / Median(bare.StartUpMs),
      Median(window.MainMs) / Median(bare.MainMs), Median(window.CpuMs) / Median(bare.CpuMs),
      Median(window.PeakKb) / Median(bare.PeakKb));
  return 0;
}
