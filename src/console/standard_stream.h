// Standard output and standard error as text streams for people to read: the
// help and version texts, and the message of a failed run. The text is UTF-8.
// A terminal or a file gets its bytes as they are; a Windows console gets it
// as Unicode characters, so that umlauts are right whatever its code page.
#pragma once

#include <string_view>

namespace zvsw {

enum class StandardStream { kOutput, kError };

// True when the stream shows on a terminal (POSIX) or a console (Windows).
bool ShowsOnTerminal(StandardStream stream);

// The width in columns of the terminal or console the stream shows on (on
// Windows, of the console's screen buffer, where its rows break); 0 when it
// shows on none or does not tell.
int TerminalColumns(StandardStream stream);

// Writes the whole text, or as much as the stream takes. A stream that is
// closed or gone ends nothing: neither SIGPIPE nor, for a job in the
// background of its terminal, SIGTTOU stops or ends the process for it.
void WriteText(StandardStream stream, std::string_view utf8_text);

}  // namespace zvsw
