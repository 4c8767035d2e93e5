#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "console/standard_stream.h"

namespace zvsw {
namespace {

int Descriptor(StandardStream stream) {
  return stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
}

// Ignores a signal for as long as it lives, then puts its handling back.
class SignalIgnored {
 public:
  explicit SignalIgnored(int signal_number) : signal_number_(signal_number) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = sigaction(signal_number_, &ignore, &previous_) == 0;
  }
  ~SignalIgnored() {
    if (saved_) sigaction(signal_number_, &previous_, nullptr);
  }
  SignalIgnored(const SignalIgnored&) = delete;
  SignalIgnored& operator=(const SignalIgnored&) = delete;

 private:
  int signal_number_;
  struct sigaction previous_ {};
  bool saved_ = false;
};

}  // namespace

bool ShowsOnTerminal(StandardStream stream) {
  return isatty(Descriptor(stream)) == 1;
}

int TerminalColumns(StandardStream stream) {
  winsize size{};
  if (ioctl(Descriptor(stream), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void WriteText(StandardStream stream, std::string_view utf8_text) {
  // A reader that has gone would end the process by SIGPIPE; a terminal
  // with `stty tostop` would stop a job in its background by SIGTTOU until
  // `fg`. Ignored, the first is a failed write, the second lets the text
  // through, and the run ends with its own status either way.
  const SignalIgnored no_pipe_signal(SIGPIPE);
  const SignalIgnored no_stop_for_output(SIGTTOU);
  const int fd = Descriptor(stream);
  std::size_t done = 0;
  while (done < utf8_text.size()) {
    const ssize_t written = write(fd, utf8_text.data() + done, utf8_text.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor left non-blocking by whoever opened it: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    } else {
      return;  // closed, gone or full: there is nowhere else to say it
    }
  }
}

}  // namespace zvsw
