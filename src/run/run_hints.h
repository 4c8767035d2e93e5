// The hints of a run: the lines that wrote nothing but look meant as keyword
// lines (config/near_miss.h) and the lines whose value writes other than
// meant (config/value_hint.h), gathered while the run goes on
// (FailureRecorder) and told on standard error once it has ended (HintText).
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "config/near_miss.h"
#include "config/value_hint.h"

namespace zvsw {

struct RunHints {
  // Told one by one; beyond them a file of hundreds of such hints gets one
  // line more with their number.
  static constexpr std::size_t kToldOneByOne = 20;

  struct Line {
    std::size_t number;  // counted from 1 as the reader counts lines
    std::variant<NearMiss, ValueHint> hint;
  };

  // The configuration under the name it was found by.
  std::string config_name;
  // The first kToldOneByOne of them, in the order of the lines.
  std::vector<Line> lines;
  // The others: how many, how many of them are lines that write nothing,
  // and the first one's line number.
  std::size_t more = 0;
  std::size_t more_without_effect = 0;
  std::size_t first_more = 0;

  void Add(std::size_t number, const NearMiss& miss) {
    if (Keep(number)) {
      lines.push_back({number, miss});
    } else {
      ++more_without_effect;
    }
  }
  void Add(std::size_t number, const ValueHint& hint) {
    if (Keep(number)) lines.push_back({number, hint});
  }
  // Takes back the hint added last, a ValueHint: the failure it led to
  // tells it.
  void WithdrawLastValueHint() {
    if (more > 0) {
      --more;
    } else if (!lines.empty()) {
      lines.pop_back();
    }
  }
  bool empty() const { return lines.empty(); }

 private:
  // Whether a hint goes into `lines`; counted in `more` when not.
  bool Keep(std::size_t number) {
    if (lines.size() < kToldOneByOne) return true;
    if (more++ == 0) first_more = number;
    return false;
  }
};

}  // namespace zvsw
