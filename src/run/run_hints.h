// The lines of a run that wrote nothing but look meant as keyword lines
// (config/near_miss.h), gathered while the run goes on (FailureRecorder) and
// told as hints on standard error once it has ended (HintText).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/near_miss.h"

namespace zvsw {

struct RunHints {
  // Told one by one; beyond them a file of hundreds of such lines gets one
  // line more with their number.
  static constexpr std::size_t kToldOneByOne = 20;

  struct Line {
    std::size_t number;  // counted from 1 as the reader counts lines
    NearMiss miss;
  };

  // The configuration under the name it was found by.
  std::string config_name;
  // The first kToldOneByOne of them.
  std::vector<Line> lines;
  // The others: how many, and the first one's number.
  std::size_t more = 0;
  std::size_t first_more = 0;

  void Add(std::size_t number, const NearMiss& miss) {
    if (lines.size() < kToldOneByOne) {
      lines.push_back({number, miss});
      return;
    }
    if (more++ == 0) first_more = number;
  }
  bool empty() const { return lines.empty(); }
};

}  // namespace zvsw
