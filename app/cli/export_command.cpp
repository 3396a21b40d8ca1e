// The export command: the flight data sheet of a route file as a workbook, as the printed
// pages in a PDF (in a build with Qt), and as the clipboard's HTML table when asked.
#include "common.h"

#include "core/files.h"
#include "core/routefile.h"
#include "core/text.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"

#ifdef RSBN_HAVE_PDF
#include "export/sheetpaint.h"
#include "gui.h"
#endif

#include <algorithm>
#include <cctype>

namespace rsbn::cli {
namespace {

// Keeps the HTML of the block the sheet copies: the table as the clipboard gets it.
class KeepHtml : public ClipboardSink {
 public:
  std::string Html;
  void Put(const ClipboardBlock& block) override { Html = block.Html; }
};

// The files asked for, and the paper the workbook and the PDF are set up for.
struct ExportOutputs {
  std::optional<std::string> Xlsx, Html, Pdf;
  std::optional<PaperSize> Paper;  // the sheet's own when not given
  bool Landscape = false;
};

PaperSize PaperOption(const std::string& text) {
  std::string name = text;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "a4") return PaperSize::A4;
  if (name == "a5") return PaperSize::A5;
  throw UsageError{Arg(Translate("cli", "--paper must be a4 or a5, not '%1'"), {text})};
}

// Lays out the flight data sheet and writes each file asked for. Every file is written and
// synced beside its target first, then all are put in place together: a failure leaves
// every target as it was.
int ExportSheet(const RouteList& route, const DisplaySettings& settings, const std::string& input,
                const ExportOutputs& out) {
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
  if (out.Paper) sheet.Page.Paper = out.Paper;
  if (out.Landscape) sheet.Page.Orientation = PageOrientation::Landscape;

  std::optional<AtomicFile> workbookFile, tableFile, pdfFile;
  std::optional<Diagnostic> error;
  if (out.Xlsx) {
    workbookFile.emplace(*out.Xlsx);
    error = workbookFile->Create(AtomicFile::Fill::ByName);
    if (!error) error = WriteSheetXlsx(sheet, *workbookFile);
    if (!error) error = workbookFile->Finish();
  }
  if (out.Html && !error) {
    tableFile.emplace(*out.Html);
    error = tableFile->Create();
    if (!error) error = tableFile->Write(table.Html);
    if (!error) error = tableFile->Finish();
  }
#ifdef RSBN_HAVE_PDF
  if (out.Pdf && !error) {
    OffscreenGui gui;
    pdfFile.emplace(*out.Pdf);
    error = pdfFile->Create();
    if (!error) error = WriteSheetPdf(sheet, *pdfFile);
    if (!error) error = pdfFile->Finish();
  }
#endif
  if (error) {
    Report(FileReport{{*error}, {}});
    return kExitFailed;
  }
  std::vector<AtomicFile*> outputs;
  for (std::optional<AtomicFile>* file : {&workbookFile, &tableFile, &pdfFile})
    if (*file) outputs.push_back(&**file);
  return Report(CommitTogether(outputs)) ? kExitOk : kExitFailed;
}

}  // namespace

int RunExport(const Invocation& in) {
  const Arguments& a = in.Args;
  ExportOutputs out;
  out.Xlsx = a.Value("--xlsx");
  out.Html = a.Value("--html");
  out.Pdf = a.Value("--pdf");
  if (!out.Xlsx && !out.Pdf) throw UsageError{Translate("cli", "missing --xlsx or --pdf")};
#ifndef RSBN_HAVE_PDF
  if (out.Pdf)
    throw UsageError{
        Translate("cli", "--pdf: this build has no PDF output (it was built without Qt)")};
#endif
  if (const auto paper = a.Value("--paper")) out.Paper = PaperOption(*paper);
  out.Landscape = a.Flag("--landscape");
  DisplaySettings settings = in.Settings;
  settings.NameMethod = IntOption(a, "--name-method");
  if (settings.NameMethod != 0 && settings.NameMethod != 1)
    throw UsageError{Translate("cli", "--name-method must be 0 or 1")};
  settings.NameNumber = IntOption(a, "--name-number", 0, 100, 0);
  // Outputs that clash, or that are no regular file, are refused before anything is written.
  std::vector<NamedFile> outputs;
  if (out.Xlsx) outputs.push_back({"--xlsx", *out.Xlsx});
  if (out.Html) outputs.push_back({"--html", *out.Html});
  if (out.Pdf) outputs.push_back({"--pdf", *out.Pdf});
  RefuseClashes(outputs, {{Translate("cli", "the input route"), a.Input}});
  std::vector<std::string> paths;
  for (const NamedFile& f : outputs) paths.push_back(f.Path);
  if (!OutputsWritable(paths)) return kExitFailed;
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  return ExportSheet(route, settings, DisplayPath(a.Input), out);
}

}  // namespace rsbn::cli
