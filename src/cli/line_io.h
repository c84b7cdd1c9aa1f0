// The batch tool's standard input and output: lines in, answers out, in large reads and writes
// wherever the input allows, and each answer at once for a caller that waits for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cranebase::cli {

// Writes everything to standard output, retrying where the system takes only part; false once
// the output is closed.
bool WriteAll(std::string_view bytes);

// Standard input line by line, in large reads.
class TLineReader {
 public:
  // The next line without its newline; the last line may lack one. False at the end.
  bool Next(std::string& line);

  // Every line read so far has been handed out and no more input is waiting: a caller that feeds
  // one line at a time is waiting for the answer.
  bool Drained() const;

 private:
  bool Fill();

  std::string buffer_;
  std::size_t start_ = 0;
};

// Answers on their way to standard output. They go out when the input read so far is answered and
// no more is waiting, or once a large chunk has gathered: a file or a full pipe is answered in
// large writes, a program that feeds one line at a time gets each answer at once.
class TAnswerOutput {
 public:
  // Where the answers are appended.
  std::string& Pending() { return pending_; }

  // After each line's answer; false once the output is closed.
  bool Answered(const TLineReader& input);

  // Writes what is pending; false once the output is closed.
  bool Flush();

 private:
  std::string pending_;
};

}  // namespace cranebase::cli
