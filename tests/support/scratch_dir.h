// Test support: a fresh directory under the system's temporary directory,
// removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace zvsw::testing {

class ScratchDir {
 public:
  ScratchDir() {
    // Creating a directory fails when the name is taken, so a random name
    // that was created is this object's alone.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::filesystem::path candidate =
          temp / ("zvsw-test-" + std::to_string(random() % 1000000000));
      if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("cannot create a scratch directory");
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Tests may leave read-only files and directories (the read-only
  // attribute on Windows); they are made writable first, symbolic links
  // excepted, whose targets lie outside.
  ~ScratchDir() {
    MakeWritable(path_);
    std::error_code walk;
    for (std::filesystem::recursive_directory_iterator entry(path_, walk), end;
         !walk && entry != end; entry.increment(walk)) {
      std::error_code ignored;
      if (!entry->is_symlink(ignored)) MakeWritable(entry->path());
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
  }

  // The whole file's bytes; "<missing>" when it does not exist.
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  static void MakeWritable(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }

  std::filesystem::path path_;
};

// Makes a scratch directory the current one for the lifetime of the object.
class InScratchDir {
 public:
  InScratchDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~InScratchDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  const ScratchDir& dir() const { return dir_; }

 private:
  ScratchDir dir_;
  std::filesystem::path previous_;
};

}  // namespace zvsw::testing
