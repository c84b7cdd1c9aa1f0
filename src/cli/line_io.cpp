#include "cli/line_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace cranebase::cli {

namespace {

// Output waiting for the input to drain; beyond this much it goes out anyway.
constexpr std::size_t kOutputChunk = 1 << 20;

}  // namespace

bool WriteAll(std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool TLineReader::Next(std::string& line) {
  for (;;) {
    const std::size_t end = buffer_.find('\n', start_);
    if (end != std::string::npos) {
      line.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      return true;
    }
    buffer_.erase(0, start_);
    start_ = 0;
    if (!Fill()) {
      if (buffer_.empty())
        return false;
      // The last line without its newline.
      line.swap(buffer_);
      buffer_.clear();
      return true;
    }
  }
}

bool TLineReader::Drained() const {
  if (buffer_.find('\n', start_) != std::string::npos)
    return false;
#ifdef __EMSCRIPTEN__
  // Node's standard input offers no poll: answers go out once the lines read are answered.
  return true;
#else
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) <= 0;
#endif
}

bool TLineReader::Fill() {
  char chunk[1 << 16];
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return false;
    buffer_.append(chunk, static_cast<std::size_t>(count));
    return true;
  }
}

bool TAnswerOutput::Answered(const TLineReader& input) {
  if (pending_.size() < kOutputChunk && !input.Drained())
    return true;
  return Flush();
}

bool TAnswerOutput::Flush() {
  const bool written = WriteAll(pending_);
  pending_.clear();
  return written;
}

}  // namespace cranebase::cli
