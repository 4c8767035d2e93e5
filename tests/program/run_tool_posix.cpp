#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "program/run_tool.h"

namespace zvsw::testing {
namespace {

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

void ExecTool(const char* argument) {
#ifdef ZVSW_EMULATOR
  // A build for another CPU: the tool runs under the emulator that runs the tests.
  const char* command[] = {ZVSW_EMULATOR, ZVSW_BINARY, argument, nullptr};
  ::execv(command[0], const_cast<char* const*>(command));
#else
  ::execl(ZVSW_BINARY, "zvsw", argument, static_cast<char*>(nullptr));
#endif
}

ToolResult RunTool(const std::filesystem::path& directory, const std::string& input) {
  KeepConfig(directory);
  std::string output_template =
      (std::filesystem::temp_directory_path() / "zvsw-output-XXXXXX").string();
  int output_fd = ::mkstemp(output_template.data());
  ::unlink(output_template.c_str());
  int input_pipe[2];
  if (output_fd < 0 || ::pipe(input_pipe) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input_pipe[0], 0);
    ::dup2(output_fd, 1);
    ::close(input_pipe[0]);
    ::close(input_pipe[1]);
    ::close(output_fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ExecTool("ignored-argument");
    ::_exit(127);
  }
  ::close(input_pipe[0]);
  if (!input.empty()) {
    [[maybe_unused]] ssize_t ignored = ::write(input_pipe[1], input.data(), input.size());
  }
  ::close(input_pipe[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ToolResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  ::lseek(output_fd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(output_fd, buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(got));
  ::close(output_fd);
  return result;
}

}  // namespace zvsw::testing
