#include "terminal/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "support/deadline.h"
#include "support/read_available.h"
#include "support/unprivileged_user.h"

namespace zvsw::testing {

namespace {

// The terminal numbers its colours red 1, green 2, blue 4; the text palette
// blue 1, green 2, red 4. Swapping red and blue turns one into the other.
int PaletteNumber(int terminal_colour) {
  constexpr int kSwapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return (terminal_colour & 8) | kSwapped[terminal_colour & 7];
}

bool SameRgb(VTermColor a, VTermColor b) {
  return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

// The shell of a job, in the forked session leader.
volatile sig_atomic_t job_group = 0;

// SIGUSR1 puts the shell into the terminal's foreground, SIGUSR2 the job.
extern "C" void SwitchForegroundOnRequest(int signal_number) {
  tcsetpgrp(0, signal_number == SIGUSR1 ? getpgrp() : static_cast<pid_t>(job_group));
}

// Reports the job's process id, then every change of its state (stopped,
// continued, ended) as a wait status, and ends after the job.
[[noreturn]] void LeadJob(pid_t job, int report_fd) {
  setpgid(job, job);  // the job does so too: whichever comes first
  job_group = job;
  signal(SIGTTOU, SIG_IGN);  // a shell in the background still moves the foreground
  struct sigaction request {};
  request.sa_handler = SwitchForegroundOnRequest;
  sigemptyset(&request.sa_mask);
  request.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &request, nullptr);
  sigaction(SIGUSR2, &request, nullptr);
  if (write(report_fd, &job, sizeof job) != sizeof job) _exit(1);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED | WCONTINUED) != job) {
      if (errno == EINTR) continue;
      _exit(1);
    }
    if (write(report_fd, &status, sizeof status) != sizeof status) _exit(1);
    if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
  }
}

}  // namespace

PtySession::PtySession(const SessionOptions& options)
    : rows_(options.rows), columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  if (options.tostop) {
    termios modes{};
    tcgetattr(slave_, &modes);
    modes.c_lflag |= TOSTOP;
    tcsetattr(slave_, TCSANOW, &modes);
  }
  tcgetattr(slave_, &start_modes_);

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  state_ = vterm_obtain_state(vterm_);
  screen_ = vterm_obtain_screen(vterm_);
  // Default colours that are no palette colour, so a cell the tool left in
  // the terminal's default colour cannot pass for light grey on black.
  VTermColor default_foreground;
  VTermColor default_background;
  vterm_color_rgb(&default_foreground, 1, 2, 3);
  vterm_color_rgb(&default_background, 4, 5, 6);
  vterm_state_set_default_colors(state_, &default_foreground, &default_background);
  // With the alternate screen available, a tool that drew there would leave
  // the normal screen behind when it switches back at its end.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is made before fork.
  std::vector<std::string> words = {options.program.string()};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string directory = options.working_directory.string();
  int reports[2] = {-1, -1};
  if (options.as_job && pipe2(reports, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  int output[2] = {-1, -1};
  if (options.output_to_pipe && pipe2(output, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // New session with the pseudo-terminal as its controlling terminal and
    // as standard input, output and error.
    if (login_tty(slave_) != 0) _exit(120);
    if (options.as_job) {
      const pid_t job = fork();
      if (job < 0) _exit(126);
      if (job > 0) {
        // The shell execs nothing: it drops what it must not hold open, the
        // output pipe above all, whose reader would otherwise never go.
        for (int fd : {master_, output[0], output[1], reports[0]}) {
          if (fd >= 0) close(fd);
        }
        LeadJob(job, reports[1]);
      }
      // Into a process group of its own, and that into the foreground, as a
      // shell starts a job; until then this process is in the background.
      // A job started with & stays there.
      signal(SIGTTOU, SIG_IGN);
      if (setpgid(0, 0) != 0) _exit(126);
      if (!options.in_background && tcsetpgrp(0, getpid()) != 0) _exit(126);
    }
    if (options.output_to_pipe && dup2(output[1], 1) != 1) _exit(121);
    // The tool starts as from a shell: default signal handling, none blocked.
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGTTOU}) {
      signal(signal_number, SIG_DFL);
    }
    if (options.ignore_hangup) signal(SIGHUP, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!options.input_from_terminal) {
      const int null_input = open("/dev/null", O_RDONLY);
      if (null_input < 0 || dup2(null_input, 0) != 0) _exit(121);
      close(null_input);
    }
    if (chdir(directory.c_str()) != 0) _exit(122);
    if (options.drop_privileges && !BecomeUnprivileged()) _exit(123);
    close_range(3, ~0U, 0);
    if (options.open_file_limit) {
      const rlimit limit{*options.open_file_limit, *options.open_file_limit};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(124);
    }
    if (options.file_size_limit) {
      const rlimit limit{*options.file_size_limit, *options.file_size_limit};
      if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (options.output_to_pipe) {
    close(output[1]);
    output_pipe_ = output[0];
  }
  if (options.as_job) {
    close(reports[1]);
    job_reports_ = reports[0];
    shell_ = pid_;
    pid_t job = -1;
    if (read(job_reports_, &job, sizeof job) != sizeof job) {
      throw std::runtime_error("the job did not start");
    }
    pid_ = job;
  }
}

PtySession::~PtySession() {
  if (pid_ > 0 && !end_) {
    kill(pid_, SIGKILL);
    if (shell_ < 0) waitpid(pid_, nullptr, 0);
  }
  if (shell_ > 0) {
    // Ends after the job; killed, it leaves the job to init.
    if (!end_) kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }
  if (job_reports_ >= 0) close(job_reports_);
  CloseOutputPipe();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  vterm_free(vterm_);
}

void PtySession::Pump(milliseconds wait) {
  if (master_ < 0) {
    // Hung up: nothing more can come, but callers that poll keep their pace.
    std::this_thread::sleep_for(wait);
    return;
  }
  pollfd ready{master_, POLLIN, 0};
  int timeout = static_cast<int>(wait.count());
  char buffer[4096];
  while (poll(&ready, 1, timeout) > 0 && (ready.revents & POLLIN)) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;
    output_.append(buffer, static_cast<std::size_t>(count));
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(count));
    timeout = 0;
  }
}

void PtySession::Reap() {
  if (end_ || pid_ <= 0) return;
  int status = 0;
  if (shell_ < 0) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) NoteEnd(status);
    return;
  }
  pollfd ready{job_reports_, POLLIN, 0};
  while (!end_ && poll(&ready, 1, 0) > 0) {
    if (read(job_reports_, &status, sizeof status) != sizeof status) {
      throw std::runtime_error("the job's shell is gone");
    }
    if (WIFSTOPPED(status)) {
      stopped_ = true;
      ++stops_;
    } else if (WIFCONTINUED(status)) {
      stopped_ = false;
    } else {
      NoteEnd(status);
    }
  }
}

void PtySession::NoteEnd(int status) {
  ProcessEnd end;
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  end_ = end;
  stopped_ = false;
  Pump();  // what it printed last
}

bool PtySession::PumpUntil(const std::function<bool()>& done, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Deadline(timeout);
  for (;;) {
    Pump();
    Reap();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pump(milliseconds(20));
  }
}

bool PtySession::SwitchForeground(int request_signal, pid_t group) {
  if (shell_ < 0 || kill(shell_, request_signal) != 0) return false;
  return PumpUntil([this, group] { return tcgetpgrp(master_) == group; });
}

bool PtySession::BringShellToFront() {
  return SwitchForeground(SIGUSR1, shell_);
}

bool PtySession::BringToolToFront() {
  return SwitchForeground(SIGUSR2, pid_);
}

std::string PtySession::ShellReadsLine(milliseconds timeout) {
  // In the shell's modes, the terminal reports itself readable once a whole
  // line is there.
  const auto line_typed = [this] {
    pollfd ready{slave_, POLLIN, 0};
    return poll(&ready, 1, 0) > 0;
  };
  if (!PumpUntil(line_typed, timeout)) return "";
  char buffer[256];
  const ssize_t count = read(slave_, buffer, sizeof buffer);
  return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : "";
}

void PtySession::Resize(int rows, int columns, bool clears) {
  Pump();  // what came before is shown at the old size
  vterm_set_size(vterm_, rows, columns);
  rows_ = rows;
  columns_ = columns;
  if (clears) Scribble("\x1b[H\x1b[2J");
  // Only now is the tool told: what it draws comes after.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("cannot resize");
}

void PtySession::Scribble(std::string_view bytes) {
  Pump();  // what the tool printed before comes first
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void PtySession::CloseOutputPipe() {
  if (output_pipe_ >= 0) close(output_pipe_);
  output_pipe_ = -1;
}

bool PtySession::WaitForText(std::string_view text, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Deadline(timeout);
  for (;;) {
    for (int row = 1; row <= rows_; ++row) {
      if (RowText(row).find(text) != std::string::npos) return true;
    }
    if (end_ || std::chrono::steady_clock::now() >= deadline) return false;
    Pump(milliseconds(20));
    Reap();
  }
}

std::optional<ProcessEnd> PtySession::WaitForExit(milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Deadline(timeout);
  Reap();
  while (!end_ && std::chrono::steady_clock::now() < deadline) {
    Pump(milliseconds(20));
    Reap();
  }
  return end_;
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("cannot type on the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::Signal(int signal_number) {
  if (!end_) kill(pid_, signal_number);
}

void PtySession::HangUp() {
  Pump();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

int PtySession::ColourNumber(VTermColor colour) const {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return kDefaultColour;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    return colour.indexed.idx < 16 ? PaletteNumber(colour.indexed.idx) : kOtherColour;
  }
  for (int index = 0; index < 16; ++index) {
    VTermColor palette;
    vterm_state_get_palette_color(state_, index, &palette);
    vterm_state_convert_color_to_rgb(state_, &palette);
    if (SameRgb(palette, colour)) return PaletteNumber(index);
  }
  return kOtherColour;
}

Cell PtySession::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  Cell result;
  if (cell.chars[0] != 0) result.glyph = cell.chars[0];
  result.foreground = ColourNumber(cell.fg);
  result.background = ColourNumber(cell.bg);
  return result;
}

std::string PtySession::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) AppendUtf8(text, CellAt(row, column).glyph);
  return text;
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += RowText(row) + "\n";
  return text;
}

std::pair<int, int> PtySession::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(state_, &position);
  return {position.row + 1, position.col + 1};
}

std::pair<int, int> PtySession::PenColours() const {
  VTermValue foreground{};
  VTermValue background{};
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &background);
  return {ColourNumber(foreground.color), ColourNumber(background.color)};
}

termios PtySession::TerminalModes() const {
  termios modes{};
  if (tcgetattr(slave_, &modes) != 0) return termios{};
  return modes;
}

std::string PtySession::UnreadInput() {
  termios modes = TerminalModes();
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &modes);
  return ReadAvailable(slave_);
}

}  // namespace zvsw::testing
