// Test support: which RunError code an action raised.
#pragma once

#include <utility>

#include "ground/run_error.h"

namespace zvsw::testing {

// The code of the RunError that `action` raised; 0, which no RunError
// carries, when it returned. Any other exception goes on to the test.
template <typename Action>
int RaisedCode(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace zvsw::testing
