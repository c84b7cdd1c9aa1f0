// The batch tool's I/O alone: reads its lines and answers each with one fixed answer, through the
// tool's own line reader and answer output. The throughput benchmark sets the tool beside it, so
// the figure shows how much the calculations and answers add to the cost of reading and writing.
#include <string>

#include "cli/line_io.h"

int main() {
  // A message answer as the tool writes one.
  const std::string answer =
      "{\"outcome\":\"message\",\"message\":\"输入数据不合理，请重新输入\"}\n";
  cranebase::cli::TLineReader input;
  cranebase::cli::TAnswerOutput answers;
  std::string line;
  while (input.Next(line)) {
    answers.Pending() += answer;
    if (!answers.Answered(input))
      return 1;
  }
  return answers.Flush() ? 0 : 1;
}
