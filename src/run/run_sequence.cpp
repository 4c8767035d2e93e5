#include "run/run_sequence.h"

#include <string>
#include <vector>

#include "config/config_reader.h"
#include "config/convert_lines.h"
#include "config/entry_statements.h"
#include "config/keyword_table.h"
#include "config/text_source.h"
#include "files/dos_file_name.h"
#include "files/input_file.h"
#include "ground/break_flag.h"
#include "ground/check_point.h"
#include "ground/run_error.h"
#include "header/header_writer.h"
#include "header/number_text.h"
#include "run/failure_recorder.h"
#include "run/screen_panels.h"

namespace zvsw {
namespace {

constexpr const char* kConfigFileName = "ZORVIK.CFG";

void WriteCountStatement(HeaderWriter& header, float magic_count) {
  header.WriteStatement("midx", NumberText(magic_count));
}

}  // namespace

int RunSequence(TextConsole& console, std::optional<RunFailure>* failure, RunHints* hints) {
  ScreenPanels panels(console);
  // The check points of the configuration's reading bring the screen up to
  // date while the conversion runs.
  CheckPointAction check_points([&console] { console.Update(); });
  HeaderWriter header;
  InputFile config;
  FailureRecorder record(header);
  if (failure != nullptr) failure->reset();
  if (hints != nullptr) *hints = RunHints();
  bool header_complete = false;
  try {
    try {
      CheckBreak();
      console.ClearScreen();
      float magic_count = 0;
      panels.ShowTitleFrame();
      // Files copied from a DOS disk may carry their names in lower case: an
      // existing "zorvik.cfg" is read and an existing "zvdat.mh" rewritten
      // rather than a second header made beside it. The configuration is
      // opened first: when it is missing or unreadable, an existing header
      // stays as it is, and so does a header that is the configuration itself.
      const std::vector<std::string> names = FindDosNames({kConfigFileName, kHeaderFileName});
      record.FoundFiles(names[0], names[1]);
      config.Open(names[0].c_str());
      record.Enter(RunStep::kOpeningHeader);
      header.OpenHeader(names[1].c_str(), config.Identity());
      // A configuration saved as UTF-16 is read as its UTF-8 form.
      TextSource text(config);
      ConfigReader reader(text);
      EntryStatements entries(header, magic_count);
      record.Enter(RunStep::kReading);
      ConvertLines(reader, kKeywordEntries, entries, &record);
      record.Enter(RunStep::kWritingCount);
      WriteCountStatement(header, magic_count);
      record.Enter(RunStep::kClosingHeader);
      header.CloseHeader();
      config.Close();
      header_complete = true;
      if (hints != nullptr) *hints = record.Hints();
      panels.ShowCompletionPanel();
      panels.WaitForKey();
      return kExitCompleted;
    } catch (const RunError& error) {
      // Only a missing configuration file is shown on the screen; every other
      // failure ends the run at once, keeping what the header holds so far.
      // The caller tells what happened once the screen is given back.
      if (failure != nullptr) *failure = record.Failure(error);
      if (hints != nullptr) *hints = record.Hints();
      if (error.code() == kFileNotFound) {
        panels.ShowFileNotFoundPanel();
        panels.WaitForKey();
      }
      return error.code();
    }
  } catch (const BreakRequest&) {
    // A break is no failure to tell, also when it ends the missing file's wait.
    // The hints are handed on once the header is complete: a run broken off
    // before tells nothing.
    if (failure != nullptr) failure->reset();
    console.DiscardInput();
    return header_complete ? kExitCompleted : kExitBreak;
  }
}

}  // namespace zvsw
