// The route file reader on any bytes: without the signature, or with a record no program
// can have written, the route stays as it was; otherwise the route holds exactly the
// complete records, which save back to the same bytes but for the computed values (the
// ones computed now, 0 for one that is no number, or the stored ones where they agree to
// the table's last digit), and the route works in the grid, the editor fields and the
// beacon assignment.
#include "core/cp1251.h"
#include "core/figures.h"
#include "core/formats/rpl.h"

#include "fuzz_util.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace rsbn;
using fuzz::Check;

namespace {

constexpr std::size_t kComputed = 264;  // the five computed values, float32 each

std::uint32_t U32(std::string_view r, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(r[at + k])} << (8 * k);
  return v;
}
float F32(std::string_view r, std::size_t at) { return std::bit_cast<float>(U32(r, at)); }
GeoCoord Coord(std::string_view r, std::size_t at) {
  return {static_cast<std::int32_t>(U32(r, at)), static_cast<std::int32_t>(U32(r, at + 4)),
          F32(r, at + 8)};
}
std::string_view Name(std::string_view r, std::size_t at) {
  const std::string_view field = r.substr(at, kRplNameBytes);
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

// Whether a program can have written the record: hemisphere flags 0 or 1, every number
// finite, names without control characters.
bool Writable(std::string_view r) {
  for (const std::size_t at : {104u, 116u, 236u, 248u})
    if (U32(r, at) > 1) return false;
  for (const std::size_t at : {100u, 112u, 124u, 128u, 244u, 256u, 264u, 268u, 272u, 276u, 280u})
    if (!std::isfinite(F32(r, at))) return false;
  for (const std::size_t at : {0u, 132u})
    for (const char c : Name(r, at))
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool Impossible(std::string_view r) {
  for (const std::size_t at : {104u, 236u})
    if (!LatitudeFault(Coord(r, at)).empty() || !LongitudeFault(Coord(r, at + 12)).empty())
      return true;
  return false;
}

// A stored value that agrees with the computed one to the table's last digit (angles
// across north too).
bool Agrees(float stored, double computed, bool angle) {
  double d = std::fabs(static_cast<double>(stored) - computed);
  if (angle) d = std::min(d, std::fabs(d - 360));
  return d <= 0.005;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);

  Waypoint kept;
  kept.Name = "KEEP";
  kept.AltitudeM = 300;
  Route route;
  route.Points.push_back(kept);
  route.Data.Name = "kept";
  const Route before = route;

  const RplLoad load = LoadRpl(route, fuzz::ScratchFile());
  const FileReport& report = load.Report;
  Route decoded = before;
  const RplLoad decodedLoad = DecodeRpl(bytes, decoded, DisplayPath(fuzz::ScratchFile()));
  Check(report.Text() == decodedLoad.Report.Text() && route == decoded,
        "reading the file and decoding its bytes agree",
        report.Text() + "\n" + decodedLoad.Report.Text());
  for (const Diagnostic& d : report.Errors) fuzz::CheckDiagnostic(d, 0);
  for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, 0);

  const bool hasSignature = bytes.substr(0, kRplSignature.size()) == kRplSignature;
  const std::size_t body = hasSignature ? size - kRplSignature.size() : 0;
  const std::size_t records = body / kRplRecordSize, rest = body % kRplRecordSize;
  auto record = [&](std::size_t i) {
    return bytes.substr(kRplSignature.size() + i * kRplRecordSize, kRplRecordSize);
  };
  std::size_t firstBad = records;
  for (std::size_t i = 0; hasSignature && i < records && firstBad == records; ++i)
    if (!Writable(record(i))) firstBad = i;
  Check(report.Ok() == (hasSignature && firstBad == records),
        "a file loads exactly when it has the signature and only records a program can write",
        report.Text());
  if (!report.Ok()) {
    Check(report.Errors.size() == 1, "one error refuses the file", report.Text());
    if (hasSignature)
      Check(report.Errors[0].Message.starts_with("record " + std::to_string(firstBad + 1) + " ") &&
                report.Errors[0].Message.find("cannot be a route point: ") != std::string::npos,
            "the error names the first record that cannot be a point", report.Text());
    Check(route == before, "a failed load leaves the route as it was");
    return 0;
  }
  Check(route.Points.size() == records, "one point per complete record");
  Check(route.Data == RouteData{}, "a route file says nothing of the route");
  std::size_t impossible = 0, named = 0;
  for (std::size_t i = 0; i < records; ++i) {
    const Waypoint& p = route.Points[i];
    Check(p.FileRecord == record(i), "a point keeps its record");
    Check(p.Name == Cp1251ToUtf8(Name(record(i), 0)), "a name is read as code page 1251", p.Name);
    Check(p.Position.has_value(), "a waypoint of a route file has a position");
    impossible += Impossible(record(i));
  }
  for (const Diagnostic& d : report.Warnings)
    named += d.Message.find("impossible position") != std::string::npos;
  Check(report.Warnings.size() - named == (rest != 0 ? 1u : 0u), "a trailing piece is reported",
        report.Text());
  Check(named == std::min<std::size_t>(impossible, 20) + (impossible > 20 ? 1 : 0),
        "the points at impossible positions are named, the first 20 one by one", report.Text());

  // Saved again, the route gives the same bytes but for the computed values: each is the
  // value computed now, or the stored one where that agrees with it.
  const std::vector<PointFigures> figures = ComputeFigures(route);
  const std::string saved = EncodeRpl(route);
  Check(saved.size() == kRplSignature.size() + records * kRplRecordSize,
        "a saved route has whole records");
  std::size_t changed = 0;
  for (std::size_t i = 0; i < records; ++i) {
    const std::string_view in = record(i);
    const std::string_view out =
        std::string_view(saved).substr(kRplSignature.size() + i * kRplRecordSize, kRplRecordSize);
    Check(out.substr(0, kComputed) == in.substr(0, kComputed),
          "every field but the computed values saves bit for bit");
    const PointFigures& f = figures[i];
    const std::optional<double> values[] = {f.AzimuthDeg, f.RangeKm, f.TrackDeg, f.MagCourseDeg,
                                            f.LegKm};
    bool same = true;
    for (std::size_t k = 0; k < 5; ++k) {
      const std::size_t at = kComputed + 4 * k;
      const double value = values[k].value_or(0);
      const bool angle = k != 1 && k != 4;
      const bool agrees = Agrees(F32(in, at), value, angle);
      same = same && agrees;
      // A value that is no number (positions far out of range) is kept as 0: no reader
      // takes a file with it.
      const float written = std::isfinite(value) ? static_cast<float>(value) : 0.0f;
      Check(agrees ? out.substr(at, 4) == in.substr(at, 4) : F32(out, at) == written,
            "a computed value saves as computed now, or as stored where that agrees");
    }
    changed += !same;
  }
  Check(ChangedStoredFigures(route, figures) == changed,
        "the points whose stored values differ are counted");

  Route again;
  Check(DecodeRpl(saved, again, "again.rpl").Report.Ok() && again.Points.size() == records,
        "a saved route reads back");
  for (std::size_t i = 0; i < records; ++i) {
    Waypoint a = again.Points[i], b = route.Points[i];
    a.FileRecord.clear();
    b.FileRecord.clear();
    Check(a == b, "a saved route reads back the same");
  }
  Check(EncodeRpl(again) == saved, "a saved route saves again to the same bytes");

  fuzz::UseRoute(route);
  return 0;
}
