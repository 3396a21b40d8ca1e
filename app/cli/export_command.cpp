// The export command: the flight data sheet of a route file as a workbook, and as the
// clipboard's HTML table when asked.
#include "common.h"

#include "core/files.h"
#include "core/routefile.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"
#include "export/sheetxlsx.h"

namespace rsbn::cli {
namespace {

// Builds the flight data sheet in the built-in spreadsheet and writes its workbook and,
// when asked, its clipboard HTML. Both are made first and put in place together, so a
// failure leaves the files as they were.
int ExportSheet(const RouteList& route, const DisplaySettings& settings, const std::string& input,
                const std::string& xlsx, const std::optional<std::string>& html) {
  SheetModelBackend backend;
  AutomationValue app;
  NoProgress progress;
  std::string workbook, table;
  try {
    const ExportResult result = ExportFlightSheet(backend, app, route, settings, progress);
    if (result == ExportResult::EmptyRoute)
      return Failed(input, "the route is empty, there is no sheet to export");
    if (result != ExportResult::Done) return Failed(input, "cannot start the built-in spreadsheet");
    if (auto error = EncodeSheetXlsx(*FirstWorksheet(app), workbook))
      return Failed(xlsx, "cannot save: " + *error);
    if (const ClipboardBlock* block = LastCopiedBlock(app)) table = block->Html;
  } catch (const AutomationError& e) {
    return Failed(input, std::string("the flight data sheet failed: ") + e.what());
  }
  // Both files are written and synced beside their targets first, then put in place
  // together: a failure leaves both targets as they were.
  AtomicFile workbookFile(xlsx);
  std::optional<AtomicFile> tableFile;
  if (html) tableFile.emplace(*html);
  std::vector<AtomicFile*> outputs{&workbookFile};
  if (tableFile) outputs.push_back(&*tableFile);
  const std::string* contents[] = {&workbook, &table};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    std::optional<Diagnostic> error = outputs[i]->Create();
    if (!error) error = outputs[i]->Write(*contents[i]);
    if (!error) error = outputs[i]->Finish();
    if (error) {
      Report(FileReport{{*error}, {}});
      return kExitFailed;
    }
  }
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
  settings.NameNumber = IntOption(a, "--name-number", 0, 100, 0);
  // Outputs that clash, or that are no regular file, are refused before anything is written.
  std::vector<NamedFile> outputs{{"--xlsx", xlsx}};
  if (const auto html = a.Value("--html")) outputs.push_back({"--html", *html});
  RefuseClashes(outputs, {{"the input route", a.Input}});
  std::vector<std::string> paths;
  for (const NamedFile& f : outputs) paths.push_back(f.Path);
  if (!OutputsWritable(paths)) return kExitFailed;
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  return ExportSheet(route, settings, DisplayPath(a.Input), xlsx, a.Value("--html"));
}

}  // namespace rsbn::cli
