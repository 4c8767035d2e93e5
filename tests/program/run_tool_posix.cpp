#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "program/run_tool.h"

namespace zvsw::testing {
namespace {

// A file that vanishes when closed.
int TemporaryFile() {
  std::string name = (std::filesystem::temp_directory_path() / "zvsw-output-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

std::string ReadFromStart(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// Steps of the child before exec; one that fails is reported with its errno.
enum Step : int { kRedirect = 1, kEnter, kDropCapability, kExec };

// With ZVSW_KEEP_CONFIGS naming a directory, every configuration the tool is
// run on is copied there as <test name>.<run>.cfg: the builds for other CPUs
// and for Windows are compared with this one on them. A configuration that
// a test has made unreadable is left out.
void KeepConfig(const std::filesystem::path& directory) {
  const char* keep = std::getenv("ZVSW_KEEP_CONFIGS");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::error_code error;
  if (keep == nullptr || test == nullptr ||
      !std::filesystem::is_regular_file(directory / "ZORVIK.CFG", error))
    return;
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  static std::string last_name;
  static int run = 0;
  run = name == last_name ? run + 1 : 1;
  last_name = name;
  std::filesystem::create_directories(keep, error);
  std::filesystem::copy_file(
      directory / "ZORVIK.CFG",
      std::filesystem::path(keep) / (name + "." + std::to_string(run) + ".cfg"),
      std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace

void ExecTool(char* const argv[]) {
#ifdef ZVSW_EMULATOR
  // A build for another CPU: the tool runs under the emulator that runs the
  // tests, its arguments after the tool's path. No allocation after fork.
  const char* const emulator[] = {ZVSW_EMULATOR};
  const char* command[64];
  std::size_t words = 0;
  for (const char* word : emulator) command[words++] = word;
  command[words++] = ZVSW_BINARY;
  for (int i = 1; argv[i] != nullptr && words < 63; ++i) command[words++] = argv[i];
  command[words] = nullptr;
  ::execv(command[0], const_cast<char* const*>(command));
#else
  ::execv(ZVSW_BINARY, argv);
#endif
}

void ExecTool() {
  char name[] = "zvsw";
  char* const argv[] = {name, nullptr};
  ExecTool(argv);
}

const bool kToolTakesSlashOptions = false;

ToolResult RunTool(const std::filesystem::path& directory, const RunOptions& options) {
  KeepConfig(directory);
  const int output_fd = TemporaryFile();
  const int error_fd = TemporaryFile();
  int input_pipe[2];
  // Closed by a successful exec; otherwise carries the failed step.
  int report[2];
  if (output_fd < 0 || error_fd < 0 || ::pipe(input_pipe) != 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    return {};
  }
  std::vector<std::string> words = {"zvsw"};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int gone[2] = {-1, -1};
  if (options.output_gone) {
    if (::pipe(gone) != 0) return {};
    ::close(gone[0]);
  }
  const int tool_output = options.output_gone ? gone[1] : output_fd;
  const int tool_error = options.output_gone ? gone[1] : error_fd;

  pid_t child = ::fork();
  if (child == 0) {
    int failure[2] = {0, 0};
    if (::dup2(input_pipe[0], 0) != 0 || ::dup2(tool_output, 1) != 1 ||
        ::dup2(tool_error, 2) != 2) {
      failure[0] = kRedirect;
    } else if (::chdir(directory.c_str()) != 0) {
      failure[0] = kEnter;
    } else if (options.bound_by_permissions && ::geteuid() == 0 &&
               ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0) {
      // Dropped from the bounding set, the capability is gone after exec too.
      failure[0] = kDropCapability;
    } else {
      ::close(input_pipe[0]);
      ::close(input_pipe[1]);
      ::close(output_fd);
      ::close(error_fd);
      ExecTool(argv.data());
      failure[0] = kExec;
    }
    failure[1] = errno;
    [[maybe_unused]] ssize_t ignored = ::write(report[1], failure, sizeof failure);
    ::_exit(127);
  }
  ::close(report[1]);
  ::close(input_pipe[0]);
  if (gone[1] >= 0) ::close(gone[1]);
  if (!options.input.empty()) {
    [[maybe_unused]] ssize_t ignored =
        ::write(input_pipe[1], options.input.data(), options.input.size());
  }
  ::close(input_pipe[1]);
  int failure[2] = {0, 0};
  const bool failed = ::read(report[0], failure, sizeof failure) == sizeof failure;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ToolResult result;
  if (failed) {
    result.setup_problem = failure[0] == kDropCapability
                               ? "cannot run the tool without CAP_DAC_OVERRIDE, which file "
                                 "permissions need of root ("
                               : "cannot start the tool (step " + std::to_string(failure[0]) + ": ";
    result.setup_problem += std::strerror(failure[1]) + std::string(")");
  } else {
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  result.output = ReadFromStart(output_fd);
  result.error = ReadFromStart(error_fd);
  ::close(output_fd);
  ::close(error_fd);
  return result;
}

}  // namespace zvsw::testing
