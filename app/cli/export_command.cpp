// The export command: the flight data sheet of a route file as a workbook, and as the
// clipboard's HTML table when asked.
#include "common.h"

#include "core/files.h"
#include "core/routefile.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"

namespace rsbn::cli {
namespace {

// Keeps the HTML of the block the sheet copies: the table as the clipboard gets it.
class KeepHtml : public ClipboardSink {
 public:
  std::string Html;
  void Put(const ClipboardBlock& block) override { Html = block.Html; }
};

// Lays out the flight data sheet and writes its workbook and, when asked, its clipboard
// HTML. Both files are written and synced beside their targets first, then put in place
// together: a failure leaves both targets as they were.
int ExportSheet(const RouteList& route, const DisplaySettings& settings, const std::string& input,
                const std::string& xlsx, const std::optional<std::string>& html) {
  KeepHtml table;
  SheetBuilder sheet(&table);
  NoProgress progress;
  try {
    if (ExportFlightSheet(route, settings, sheet, progress) == ExportResult::EmptyRoute)
      return Failed(input, "the route is empty, there is no sheet to export");
  } catch (const std::exception& e) {
    return Failed(input, std::string("the flight data sheet failed: ") + e.what());
  }

  AtomicFile workbookFile(xlsx);
  std::optional<Diagnostic> error = workbookFile.Create();
  if (!error) error = WriteSheetXlsx(sheet.Document(), workbookFile);
  if (!error) error = workbookFile.Finish();
  std::optional<AtomicFile> tableFile;
  if (html && !error) {
    tableFile.emplace(*html);
    error = tableFile->Create();
    if (!error) error = tableFile->Write(table.Html);
    if (!error) error = tableFile->Finish();
  }
  if (error) {
    Report(FileReport{{*error}, {}});
    return kExitFailed;
  }
  std::vector<AtomicFile*> outputs{&workbookFile};
  if (tableFile) outputs.push_back(&*tableFile);
  return Report(CommitTogether(outputs)) ? kExitOk : kExitFailed;
}

}  // namespace

int RunExport(const Invocation& in) {
  const Arguments a =
      ParseArguments(in.Args, {"--xlsx", "--html", "--name-method", "--name-number"}, {});
  const std::string xlsx = Require(a, "--xlsx");
  DisplaySettings settings = in.Settings;
  settings.NameMethod = IntOption(a, "--name-method");
  if (settings.NameMethod != 0 && settings.NameMethod != 1)
    throw UsageError{"--name-method must be 0 or 1"};
  settings.NameNumber = IntOption(a, "--name-number");
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  return ExportSheet(route, settings, DisplayPath(a.Input), xlsx, a.Value("--html"));
}

}  // namespace rsbn::cli
