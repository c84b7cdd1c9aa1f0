#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <sstream>

extern char** environ;

namespace cranebase::bench {

namespace {

// The benchmark's environment with the request's entries put over it, as execve wants it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::map<std::string, std::string> entries;
  const auto put = [&entries](const std::string& entry) {
    entries[entry.substr(0, entry.find('='))] = entry;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    put(*entry);
  }
  for (const std::string& entry : overrides) {
    put(entry);
  }
  std::vector<std::string> merged;
  for (const auto& [name, entry] : entries) {
    merged.push_back(entry);
  }
  return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes until the child closes them or the deadline passes; true when it finished. A
// pipe that has been read to its end is closed and its descriptor set to -1.
bool ReadUntilClosed(std::array<int, 2>& fds, std::array<std::string*, 2> sinks,
                     TClock::time_point deadline) {
  std::array<char, 1 << 16> buffer;
  while (fds[0] >= 0 || fds[1] >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    if (left.count() <= 0) {
      return false;
    }
    std::array<pollfd, 2> polled{{{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}}};
    if (poll(polled.data(), polled.size(), static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i] < 0 || polled[i].revents == 0) {
        continue;
      }
      const ssize_t count = read(fds[i], buffer.data(), buffer.size());
      if (count > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i]);
        fds[i] = -1;
      }
    }
  }
  return true;
}

}  // namespace

std::string TChildRun::Describe() const {
  std::ostringstream text;
  if (!Started) {
    text << "could not be started: " << Failure;
  } else if (TimedOut) {
    text << "did not end in time and was killed";
  } else if (ExitStatus != 0) {
    text << "ended with exit status " << ExitStatus;
  } else {
    text << "succeeded";
  }
  if (!Errors.empty()) {
    text << "; its standard error:\n" << Errors;
  }
  return text.str();
}

TChildRun RunChild(const TChildRequest& request) {
  TChildRun run;
  std::vector<std::string> arguments = request.Arguments;
  std::vector<std::string> environment = MergedEnvironment(request.Environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    run.Failure = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string input = request.InputFile.empty() ? "/dev/null" : request.InputFile;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  if (!request.WorkingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, request.WorkingDirectory.c_str());
  }

  pid_t pid = -1;
  run.Spawned = TClock::now();
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (error != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    run.Failure = request.Arguments.front() + ": " + std::strerror(error);
    return run;
  }
  run.Started = true;

  const auto deadline = run.Spawned + std::chrono::duration_cast<TClock::duration>(
                                          std::chrono::duration<double>(request.TimeoutSeconds));
  std::array<int, 2> readEnds = {outPipe[0], errPipe[0]};
  if (!ReadUntilClosed(readEnds, {&run.Output, &run.Errors}, deadline)) {
    run.TimedOut = true;
    kill(pid, SIGKILL);
  }
  for (const int fd : readEnds) {
    if (fd >= 0) {
      close(fd);
    }
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.Finished = TClock::now();
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  run.ProcessorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string WordValue(const std::string& line, const std::string& name) {
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    if (word.starts_with(name + "=")) {
      return word.substr(name.size() + 1);
    }
  }
  return {};
}

std::optional<long long> WordNumber(const std::string& line, const std::string& name) {
  const std::string text = WordValue(line, name);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace cranebase::bench
