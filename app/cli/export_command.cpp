// The export command: the flight data sheet of a route as a workbook, as the printed pages
// in a PDF (drawn by the drawing module, in a build with Qt), and as the clipboard's HTML
// table when asked.
#include "commands.h"
#include "common.h"
#include "draw.h"
#include "options.h"

#include "core/files.h"
#include "core/text.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"

#include <memory>

namespace rsbn::cli {
namespace {

// Keeps the HTML of the block the sheet copies: the table as the clipboard gets it.
class KeepHtml : public ClipboardSink {
 public:
  std::string Html;
  void Put(const ClipboardBlock& block) override { Html = block.Html; }
};

struct ExportOptions {
  std::string Input, Xlsx, Html, Pdf, Paper;  // empty: not given
  bool Landscape = false;
  std::int32_t NameMethod = 0, NameNumber = 0;
};

// Lays out the flight data sheet and writes each file asked for. Every file is written and
// synced beside its target first, then all are put in place together: a failure leaves
// every target as it was.
int ExportSheet(const Route& route, const DisplaySettings& settings, const std::string& input,
                const ExportOptions& out, const DrawModule* draw) {
  KeepHtml table;
  SheetBuilder builder(&table);
  NoProgress progress;
  try {
    if (ExportFlightSheet(route, settings, builder, progress) == ExportResult::EmptyRoute)
      return Failed(input, Translate("cli", "the route is empty, there is no sheet to export"));
  } catch (const std::exception& e) {
    return Failed(input, Arg(Translate("cli", "the flight data sheet failed: %1"), {e.what()}));
  }
  SheetDocument sheet = std::move(builder).TakeDocument();
  if (!out.Paper.empty()) sheet.Page.Paper = out.Paper == "a5" ? PaperSize::A5 : PaperSize::A4;
  if (out.Landscape) sheet.Page.Orientation = PageOrientation::Landscape;

  std::optional<AtomicFile> workbookFile, tableFile, pdfFile;
  std::optional<Diagnostic> error;
  if (!out.Xlsx.empty()) {
    workbookFile.emplace(out.Xlsx);
    error = workbookFile->Create(AtomicFile::Fill::ByName);
    if (!error) error = WriteSheetXlsx(sheet, *workbookFile);
    if (!error) error = workbookFile->Finish();
  }
  if (!out.Html.empty() && !error) {
    tableFile.emplace(out.Html);
    error = tableFile->Create();
    if (!error) error = tableFile->Write(table.Html);
    if (!error) error = tableFile->Finish();
  }
  if (draw && !error) {
    pdfFile.emplace(out.Pdf);
    error = pdfFile->Create();
    if (!error) error = draw->WriteSheetPdf(sheet, *pdfFile);
    if (!error) error = pdfFile->Finish();
  }
  if (error) {
    Report(FileReport{{*error}, {}});
    return kExitFailed;
  }
  std::vector<AtomicFile*> outputs;
  for (std::optional<AtomicFile>* file : {&workbookFile, &tableFile, &pdfFile})
    if (*file) outputs.push_back(&**file);
  return Report(CommitTogether(outputs)) ? kExitOk : kExitFailed;
}

int Export(const ExportOptions& o, const DisplaySettings& display) {
  if (o.Xlsx.empty() && o.Pdf.empty())
    throw UsageError{Translate("cli", "missing --xlsx or --pdf")};
  DisplaySettings settings = display;
  settings.NameMethod = o.NameMethod;
  settings.NameNumber = o.NameNumber;
  // Outputs that clash, or that are no regular file, are refused before anything is written.
  std::vector<NamedFile> outputs;
  if (!o.Xlsx.empty()) outputs.push_back({"--xlsx", o.Xlsx});
  if (!o.Html.empty()) outputs.push_back({"--html", o.Html});
  if (!o.Pdf.empty()) outputs.push_back({"--pdf", o.Pdf});
  RefuseClashes(outputs, {{Translate("cli", "the input route"), o.Input}});
  std::vector<std::string> paths;
  for (const NamedFile& f : outputs) paths.push_back(f.Path);
  if (!OutputsWritable(paths)) return kExitFailed;
  const DrawModule* draw = nullptr;
  if (!o.Pdf.empty()) {
#ifdef RSBN_HAVE_DRAW
    if (!(draw = OpenDrawModule())) return kExitFailed;
#else
    throw UsageError{
        Translate("cli", "--pdf: this build has no PDF output (it was built without Qt)")};
#endif
  }
  Route route;
  if (!LoadRoute(route, o.Input)) return kExitFailed;
  return ExportSheet(route, settings, DisplayPath(o.Input), o, draw);
}

}  // namespace

void AddExportCommand(Program& program) {
  auto o = std::make_shared<ExportOptions>();
  CLI::App& c = program.Add(
      {"export", Translate("cli", "the flight data sheet as a workbook and/or its printed pages"),
       "export ROUTE [--xlsx SHEET.xlsx] [--pdf SHEET.pdf] [--html SHEET.html] [--paper a4|a5] "
       "[--landscape] [--name-method 0|1] [--name-number 0-100]",
       Translate("cli",
                 "At least one of --xlsx and --pdf. All the files are put in place together."),
       "rsbn-route-cli export moscow-yaroslavl.rpl --xlsx sheet.xlsx --pdf sheet.pdf"},
      [o](const DisplaySettings& settings) { return Export(*o, settings); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  AddText(c, "--xlsx", o->Xlsx, "SHEET.xlsx", Translate("cli", "write the sheet as a workbook"));
  AddText(c, "--pdf", o->Pdf, "SHEET.pdf", Translate("cli", "write the sheet's printed pages"));
  AddText(c, "--html", o->Html, "SHEET.html",
          Translate("cli", "also write the clipboard's HTML table"));
  AddChoice(c, "--paper", o->Paper, "a4|a5",
            Translate("cli", "the paper of the workbook and the PDF (default a4)"), {"a4", "a5"},
            Translate("cli", "a4 or a5"));
  AddFlag(c, "--landscape", o->Landscape, Translate("cli", "the paper across (default upright)"));
  c.add_option("--name-method", o->NameMethod,
               Translate("cli", "shorten beacon names by characters (0) or words (1)"))
      ->option_text("0|1")
      ->check(CLI::IsMember({0, 1}).description(Translate("cli", "0 or 1")));
  AddWhole(c, "--name-number", o->NameNumber, "0-100",
           Translate("cli", "how many characters or words; 0 shows whole names"), 0, 100);
}

}  // namespace rsbn::cli
