// zvsw_floor: the least work a conversion can cost, to compare the tool with.
//
// Usage: zvsw_floor REFERENCE_HEADER   (run in the directory holding ZORVIK.CFG)
//
// It makes the file system requests that the tool must make for the same
// configuration, and nothing else:
//   - lists the current directory once, as the tool does to find its files
//     under DOS names;
//   - opens "ZORVIK.CFG" for reading and asks for its status (fstat), as the
//     tool does to refuse a directory, and only then opens "ZVDAT.MH" for
//     writing (created or cut to zero), in the tool's order;
//   - reads the whole configuration front to back with read() requests of
//     kReadSize bytes into one buffer, the size the tool's reader uses, until
//     read() reports the end, so the reads are the same in number and size;
//   - writes every statement the tool writes as two write() requests, the
//     statement text and then CR LF, so the writes are the same in number and
//     size;
//   - closes both files.
// What it leaves out is the tool's own work: cutting lines, matching keywords,
// building the statement texts. The statement texts are taken ready-made from
// REFERENCE_HEADER, a header the tool wrote for this configuration: a statement
// never holds a CR (a configuration line cannot hold one, and the tool adds
// none), so cutting the reference at every CR LF gives exactly the tool's
// statements. Loading the reference is work the tool does not do; the floor
// measures that part itself and prints it on stderr as "load_ns N", and the
// benchmark driver subtracts it from the floor's time. The header that the
// floor writes is compared byte for byte with the reference by the driver, so
// the floor cannot write less than the tool.
//
// The floor reads the configuration first and writes the statements after it;
// the tool interleaves them. The order does not change what the requests cost.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The read size of the tool's configuration reader.
constexpr std::size_t kReadSize = 64 * 1024;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "zvsw_floor: %s: %s\n", what, std::strerror(errno));
  std::exit(2);
}

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(fd, bytes, length);
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail("write");
    }
    bytes += put;
    length -= static_cast<std::size_t>(put);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zvsw_floor REFERENCE_HEADER\n");
    return 2;
  }

  // Untimed by the driver: load the reference and cut it into statements.
  auto load_start = std::chrono::steady_clock::now();
  int ref = ::open(argv[1], O_RDONLY);
  if (ref < 0) Fail(argv[1]);
  struct stat info {};
  if (::fstat(ref, &info) != 0) Fail("fstat");
  std::unique_ptr<char[]> reference(new char[static_cast<std::size_t>(info.st_size) + 1]);
  std::size_t loaded = 0;
  for (;;) {
    ssize_t got =
        ::read(ref, reference.get() + loaded, static_cast<std::size_t>(info.st_size) - loaded + 1);
    if (got < 0) Fail("read reference");
    if (got == 0) break;
    loaded += static_cast<std::size_t>(got);
  }
  ::close(ref);
  std::vector<std::string_view> statements;
  std::string_view rest(reference.get(), loaded);
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      std::fprintf(stderr, "zvsw_floor: the reference does not end in CR LF\n");
      return 2;
    }
    statements.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  auto load_end = std::chrono::steady_clock::now();

  // The requests the tool has to make.
  DIR* directory = ::opendir(".");
  if (directory == nullptr) Fail(".");
  while (::readdir(directory) != nullptr) {
  }
  ::closedir(directory);
  int config = ::open("ZORVIK.CFG", O_RDONLY);
  if (config < 0) Fail("ZORVIK.CFG");
  struct stat status {};
  if (::fstat(config, &status) != 0) Fail("fstat ZORVIK.CFG");
  int header = ::open("ZVDAT.MH", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (header < 0) Fail("ZVDAT.MH");
  std::unique_ptr<char[]> buffer(new char[kReadSize]);
  for (;;) {
    ssize_t got = ::read(config, buffer.get(), kReadSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("read ZORVIK.CFG");
    }
    if (got == 0) break;
  }
  for (std::string_view statement : statements) {
    WriteAll(header, statement.data(), statement.size());
    WriteAll(header, "\r\n", 2);
  }
  if (::close(header) != 0) Fail("close ZVDAT.MH");
  ::close(config);

  std::fprintf(
      stderr, "load_ns %lld\n",
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(load_end - load_start).count()));
  return 0;
}
