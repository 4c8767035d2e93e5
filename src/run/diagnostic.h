// The message a failed run leaves on standard error once the screen is
// given back: one or two German lines in UTF-8, each beginning with "zvsw: "
// and ended by a line feed. The first says what went wrong and where, in the
// form editors know for a configuration line ("zvsw: ZORVIK.CFG:12: ..."); the
// second what the header holds now.
#pragma once

#include <string>
#include <string_view>

#include "run/run_failure.h"
#include "run/run_hints.h"

namespace zvsw {

std::string DiagnosticText(const RunFailure& failure);

// The hints about lines that look meant but write nothing, in the same form,
// one line each ("zvsw: ZORVIK.CFG:7: Hinweis: ..."), and one for the lines
// beyond the first twenty; empty when there are none.
std::string HintText(const RunHints& hints);

// Bytes of the configuration or a path, made fit to show in UTF-8: text that
// is valid UTF-8 stays as it is, any other is read as code page 437, the
// configuration's own character set. Control bytes show as their code page
// 437 glyphs, so no byte reaches a terminal as a control. A text of more than
// `limit` characters is cut there and ends in "…".
std::string ShowableText(std::string_view bytes, std::size_t limit = std::string_view::npos);

}  // namespace zvsw
