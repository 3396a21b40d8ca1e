// The flight data sheet: the route laid out as a sheet and copied to the clipboard.
//
// The sheet: B1 the title, H1 "first name - last name" (B1:G1 and H1:J1 merged), B3 "Sобщ="
// and C3 the total distance, row 5 the 13 column headers on grey, then two rows per point
// (rows 2i + 6 and 2i + 7 for the point at index i), every column but C and F merged over
// the two rows; lines around every cell of A5:M(2n + 5), a thick frame and a thick line under
// the header; the table centred; the block A1:M(2n + 5) copied at the end. On paper the
// sheet is A4 upright, fitted to the page's width, with the header row on every page.
#pragma once

#include "core/display.h"
#include "core/model.h"
#include "export/sheetwriter.h"

#include <cstdint>
#include <string_view>

namespace rsbn {

// The progress window shown while the sheet is written.
class ExportProgress {
 public:
  virtual ~ExportProgress() = default;
  // Shows the window with its bar from 0 to `maximum` (the number of points minus one).
  virtual void Show(std::int32_t maximum) = 0;
  // Sets the bar to `position`, 1 to the number of points: the last may lie past the maximum.
  virtual void SetPosition(std::int32_t position) = 0;
  virtual void Close() = 0;
};

// For callers without a window.
class NoProgress : public ExportProgress {
 public:
  void Show(std::int32_t) override {}
  void SetPosition(std::int32_t) override {}
  void Close() override {}
};

enum class ExportResult {
  Done,        // the sheet is written and copied
  EmptyRoute,  // nothing was written
};

// The message box text for a result other than Done (UTF-8), empty for Done.
std::string_view ExportResultMessage(ExportResult result);

// Lays out the sheet of `route` through `sheet`, with the progress window shown from before
// the first effect to after the copy. `settings` gives the beacon name shortening and the
// decimal separator of the number cells (coordinates always carry "."). When an effect
// fails, the progress window is closed and then the error is raised. The route is not
// changed.
ExportResult ExportFlightSheet(const Route& route, const DisplaySettings& settings,
                               SheetWriter& sheet, ExportProgress& progress);

// The sheet's page setup: A4 upright, fitted to the page's width (the 13 columns are a
// little wider than A4's printable width), row 5 repeated at the top of every page.
PageSetup FlightSheetPage();

// The last table row for n points: 2n + 5.
inline std::int32_t FlightSheetLastRow(std::int32_t pointCount) { return 2 * pointCount + 5; }
inline constexpr std::int32_t kFlightSheetColumns = 13;

}  // namespace rsbn
