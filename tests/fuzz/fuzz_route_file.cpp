// The route file reader on any bytes: without the signature the route stays as it was;
// with it the route holds exactly the complete records, which save back to the same bytes
// (but for the filler after a name), and the route works in the grid, the editor fields
// and the calculation.
#include "core/routefile.h"

#include "fuzz_util.h"

#include <algorithm>
#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);

  RouteList route;
  RoutePoint kept;
  CopyName(kept.WayName, "KEEP");
  kept.Reserved = 0xDEADBEEF;
  RouteAppend(route, kept);
  const RouteList before = route;

  const FileReport report = LoadRouteFile(route, fuzz::ScratchFile());
  RouteList decoded = before;
  const FileReport decodedReport =
      DecodeRouteFile(bytes, decoded, DisplayPath(fuzz::ScratchFile()));
  Check(report.Text() == decodedReport.Text() && fuzz::SameRoute(route, decoded),
        "reading the file and decoding its bytes agree",
        report.Text() + "\n" + decodedReport.Text());
  for (const Diagnostic& d : report.Errors) fuzz::CheckDiagnostic(d, 0);
  for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, 0);

  const bool hasSignature = bytes.substr(0, kRouteSignature.size()) == kRouteSignature;
  Check(report.Ok() == hasSignature, "a file is a route file exactly when it has the signature",
        report.Text());
  if (!report.Ok()) {
    Check(fuzz::SameRoute(route, before), "a failed load leaves the route as it was");
    return 0;
  }
  const std::size_t records = (size - kRouteSignature.size()) / kRouteRecordSize;
  const std::size_t rest = (size - kRouteSignature.size()) % kRouteRecordSize;
  Check(route.Points.size() == records, "one point per complete record");
  std::size_t impossible = 0, named = 0;
  for (const RoutePoint& p : route.Points) impossible += !PointPositionFault(p).empty();
  for (const Diagnostic& d : report.Warnings)
    named += d.Message.find("impossible position") != std::string::npos;
  Check(report.Warnings.size() - named == (rest != 0 ? 1u : 0u), "a trailing piece is reported",
        report.Text());
  Check(named == std::min<std::size_t>(impossible, 20) + (impossible > 20 ? 1 : 0),
        "the points at impossible positions are named, the first 20 one by one", report.Text());

  // Saved again, the route gives the same bytes but for the filler after each name.
  const std::string saved = EncodeRouteFile(route);
  Check(saved.size() == kRouteSignature.size() + records * kRouteRecordSize,
        "a saved route has whole records");
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = kRouteSignature.size() + i * kRouteRecordSize;
    for (const std::size_t name : {std::size_t{0}, std::size_t{132}}) {
      const std::string_view field = bytes.substr(at + name, kNameFieldSize);
      const std::string_view text = field.substr(0, std::min(field.find('\0'), kMaxNameLength));
      Check(saved.substr(at + name, text.size()) == text && saved[at + name + text.size()] == '\0',
            "a name saves as it was read");
    }
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{100, 132}, {232, 284}})
      Check(saved.substr(at + from, to - from) == bytes.substr(at + from, to - from),
            "every number saves bit for bit");
  }
  RouteList again;
  Check(DecodeRouteFile(saved, again, "again.rpl").Ok() && fuzz::SameRoute(again, route),
        "a saved route reads back the same");

  fuzz::UseRoute(route);
  return 0;
}
