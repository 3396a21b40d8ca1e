/*
 * Reads and writes route files made of a signature followed by fixed-size little-endian records,
 * one per waypoint. Decoding goes through RecordDecoder. It refuses the file at the first record
 * no writer could produce, warns about impossible positions and keeps each record's raw bytes in
 * the waypoint's FileRecord. Encoding starts from those raw bytes and overwrites a field only when
 * the model's value differs from what the bytes already mean, so an unedited point is written back
 * byte for byte. EncodeRpl and DecodeRpl work on a whole buffer, while SaveRpl and LoadRpl go
 * through the file 256 records at a time with the same record functions. RplLosses lists what a
 * route loses when written in this format.
 */
#include "core/formats/rpl.h"

#include "core/cp1251.h"
#include "core/figures.h"
#include "core/files.h"
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace rsbn {
namespace {

// Field offsets within a record.
constexpr std::size_t kWayName = 0, kFrequency = 100, kWayLat = 104, kWayLon = 116,
                      kMagVar = 128, kBeaconName = 132, kChannel = 232, kBeaconLat = 236,
                      kBeaconLon = 248, kAzimuth = 264, kRange = 268, kTrack = 272,
                      kCourse = 276, kLeg = 280, kNameField = 100;

// Assembles four bytes least significant first, so bytes 01 02 00 00 give 0x201 = 513 whatever the
// host's byte order.
std::uint32_t GetU32(const char* in) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(in[k])} << (8 * k);
  return v;
}
void PutU32(char* out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
// Signed and float fields use the same byte order, reinterpreting the 32 bits unchanged.
std::int32_t GetI32(const char* in) { return std::bit_cast<std::int32_t>(GetU32(in)); }
float GetF32(const char* in) { return std::bit_cast<float>(GetU32(in)); }
void PutI32(char* out, std::int32_t v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }
void PutF32(char* out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

// The text of a name field: up to its zero byte, at most 99 bytes.
std::string_view NameText(const char* field) {
  // With no zero byte in the first kRplNameBytes bytes, the name takes all of them.
  const void* zero = std::memchr(field, 0, kRplNameBytes);
  return {field, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field)
                      : kRplNameBytes};
}

// A coordinate is 12 bytes: hemisphere flag, whole degrees and float minutes; a position is
// latitude then longitude, 24 bytes in all.
GeoCoord GetCoord(const char* in) { return {GetI32(in), GetI32(in + 4), GetF32(in + 8)}; }
void PutCoord(char* out, GeoCoord c) {
  PutI32(out, c.Hemi);
  PutI32(out + 4, c.Deg);
  PutF32(out + 8, c.Min);
}
GeoPos GetPos(const char* in) { return {GetCoord(in), GetCoord(in + 12)}; }

// An all-zero position counts as no position.
bool BlankPos(GeoPos p) { return p == GeoPos{}; }

// Why a record cannot have been written by any version of the program, or nothing.
std::string RecordFault(const char* r) {
  // Each of the four coordinates' hemisphere flags must be 0 or 1.
  for (const std::size_t at : {kWayLat, kWayLon, kBeaconLat, kBeaconLon}) {
    const std::int32_t hemi = GetI32(r + at);
    if (hemi != 0 && hemi != 1)
      return Arg(Translate("core", "hemisphere flag %1 is neither 0 nor 1"),
                 {std::to_string(hemi)});
  }
  // The offsets plus 8 are the minutes of each coordinate, checked together with the other float
  // fields.
  for (const std::size_t at : {kFrequency, kWayLat + 8, kWayLon + 8, kMagVar, kBeaconLat + 8,
                               kBeaconLon + 8, kAzimuth, kRange, kTrack, kCourse, kLeg})
    if (!std::isfinite(GetF32(r + at)))
      return Translate("core", "a value that is not a finite number");
  // Bytes below 0x20 and 0x7F in a name mark the record as not text; bytes from 0x80 up pass,
  // being code page 1251 letters.
  for (const std::size_t at : {kWayName, kBeaconName})
    for (const char c : NameText(r + at))
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        return Translate("core", "a name with control characters: not text");
  return {};
}

Waypoint DecodeRecord(const char* r) {
  Waypoint p;
  p.Name = Cp1251ToUtf8(NameText(r + kWayName));
  p.Frequency = GetF32(r + kFrequency);
  // The waypoint's position is always set, even when its bytes are all zero.
  p.Position = PosDegrees({GetCoord(r + kWayLat), GetCoord(r + kWayLon)});
  p.MagVarDeg = GetF32(r + kMagVar);
  const std::string_view beaconName = NameText(r + kBeaconName);
  const std::int32_t channel = GetI32(r + kChannel);
  const GeoPos beaconPos = GetPos(r + kBeaconLat);
  // A beacon exists when any of its name, channel or position is set; this format holds no other
  // kind, so it is RSBN.
  if (!beaconName.empty() || channel != 0 || !BlankPos(beaconPos)) {
    Beacon& b = p.AssignedBeacon.emplace();
    b.Name = Cp1251ToUtf8(beaconName);
    b.Kind = BeaconKind::Rsbn;
    b.Channel = channel;
    if (!BlankPos(beaconPos)) b.Position = PosDegrees(beaconPos);
  }
  // The raw record is kept so that EncodeRecord can write unchanged fields back bit for bit.
  p.FileRecord.assign(r, kRplRecordSize);
  return p;
}

// Whether the record's coordinate at `at` stands for `degrees`: then its bytes are kept.
bool SameCoord(const std::string& record, std::size_t at, double degrees) {
  // A record of another size, such as the empty FileRecord of a new point, never matches.
  return record.size() == kRplRecordSize && CoordDegrees(GetCoord(record.data() + at)) == degrees;
}

void PutPosition(char* out, const std::string& record, std::size_t at,
                 const std::optional<LatLonDeg>& pos) {
  // An absent position compares as 0, 0, so a stored blank position keeps its bytes and any other
  // stored position is overwritten.
  const LatLonDeg p = pos.value_or(LatLonDeg{});
  // A position never entered is written as 0°00' N 0°00' E.
  if (!(SameCoord(record, at, p.Lat) && SameCoord(record, at + 12, p.Lon))) {
    const GeoPos g = pos ? PosFromDegrees(p) : GeoPos{};
    PutCoord(out + at, g.Lat);
    PutCoord(out + at + 12, g.Lon);
  }
}

void PutName(char* out, const std::string& record, std::size_t at, const std::string& utf8) {
  if (record.size() == kRplRecordSize && Cp1251ToUtf8(NameText(record.data() + at)) == utf8)
    return;  // the read bytes, filler included
  std::string text = Utf8ToCp1251(utf8);
  // Code page 1251 uses one byte per character, so this cut is by characters as well as bytes.
  if (text.size() > kRplNameBytes) text.resize(kRplNameBytes);
  // A control character would make a record no reader takes, this one included.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  // The whole field is zeroed first, so no byte of an earlier name is left after the new one.
  std::memset(out + at, 0, kNameField);
  std::memcpy(out + at, text.data(), text.size());
}

// A value of the model as the file's float: beyond float's range it is the largest float
// (an infinity would make a file no reader takes), no number is 0.
float FileFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0f;
  // For example, 1e40 becomes the largest float, about 3.4e38, instead of an infinity.
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// A float field: the record's bytes when they hold `value`, else `value` rounded to float.
void PutFloat(char* out, const std::string& record, std::size_t at, double value) {
  // The stored float is widened and compared exactly, so a value loaded from this record matches
  // and keeps its bytes.
  if (record.size() == kRplRecordSize && static_cast<double>(GetF32(record.data() + at)) == value)
    return;
  PutF32(out + at, FileFloat(value));
}

// Whether a stored computed value agrees with the computed one as the table shows them:
// within half a unit of the last shown digit (angles across north too).
bool Agrees(float stored, double computed, bool angle) {
  double d = std::fabs(static_cast<double>(stored) - computed);
  // Across north, stored 359.998 against computed 0.001 differ by 359.997, but 360 minus that is
  // 0.003, within 0.005.
  if (angle) d = std::min(d, std::fabs(d - 360.0));
  return d <= 0.005;
}

void PutComputed(char* out, const std::string& record, std::size_t at, double value, bool angle) {
  // A stored figure that still agrees keeps its exact bytes, so saving an unedited route does not
  // alter its rounding.
  if (record.size() == kRplRecordSize && Agrees(GetF32(record.data() + at), value, angle)) return;
  // Positions far out of range (a damaged file, loaded with its warning) can give values that
  // are no finite number, which no reader takes: the file keeps 0 for them.
  PutF32(out + at, std::isfinite(value) ? FileFloat(value) : 0.0f);
}

void EncodeRecord(const Waypoint& p, const PointFigures& f, char* out) {
  const std::string& record = p.FileRecord;
  // Starting from the stored record keeps every byte that no Put call writes, such as name filler
  // and the bytes between fields; a new point starts from zeros.
  if (record.size() == kRplRecordSize)
    std::memcpy(out, record.data(), kRplRecordSize);
  else
    std::memset(out, 0, kRplRecordSize);
  PutName(out, record, kWayName, p.Name);
  PutFloat(out, record, kFrequency, p.Frequency);
  PutPosition(out, record, kWayLat, p.Position);
  PutFloat(out, record, kMagVar, p.MagVarDeg);
  static const Beacon kNone;
  // A point without a beacon is written with a default Beacon in the beacon fields.
  const Beacon& b = p.AssignedBeacon ? *p.AssignedBeacon : kNone;
  PutName(out, record, kBeaconName, b.Name);
  // The channel has no stored-bytes comparison and is always written.
  PutI32(out + kChannel, b.Channel);
  PutPosition(out, record, kBeaconLat, b.Position);
  // A figure that could not be computed is written as 0.
  PutComputed(out, record, kAzimuth, f.AzimuthDeg.value_or(0), true);
  PutComputed(out, record, kRange, f.RangeKm.value_or(0), false);
  PutComputed(out, record, kTrack, f.TrackDeg.value_or(0), true);
  PutComputed(out, record, kCourse, f.MagCourseDeg.value_or(0), true);
  PutComputed(out, record, kLeg, f.LegKm.value_or(0), false);
}

std::string IncompleteRecordWarning(std::size_t bytes) {
  return Arg(Translate("core", "ignored %1 bytes at the end (an incomplete point record)"),
             {std::to_string(bytes)});
}

// Why a stored position is not a possible one: the first fault of the waypoint and of the
// beacon ("waypoint latitude over 90°; beacon longitude minutes of 60 or more"), or an
// empty text.
std::string RecordPositionFault(const char* r) {
  auto first = [](GeoPos pos) {
    std::string fault = LatitudeFault(pos.Lat);
    // The latitude is checked first; a longitude fault is reported only when the latitude has
    // none.
    return fault.empty() ? LongitudeFault(pos.Lon) : fault;
  };
  const std::string way = first(GetPos(r + kWayLat)), beacon = first(GetPos(r + kBeaconLat));
  if (way.empty() && beacon.empty()) return {};
  //: %1: what is wrong with the waypoint's position, "latitude over 90°"
  if (beacon.empty()) return Arg(Translate("core", "waypoint %1"), {way});
  //: %1: what is wrong with the beacon's position, "latitude over 90°"
  if (way.empty()) return Arg(Translate("core", "beacon %1"), {beacon});
  //: %1, %2: what is wrong with the waypoint's and the beacon's positions
  return Arg(Translate("core", "waypoint %1; beacon %2"), {way, beacon});
}

// Decodes whole records; the first record no program can have written refuses the file.
class RecordDecoder {
 public:
  explicit RecordDecoder(const std::string& fileName) : fileName_(fileName) {}

  bool Add(const char* r) {
    const std::size_t number = points_.size() + 1;
    // A record that fails RecordFault ends decoding; its name is still decoded for the message
    // when it has one.
    if (const std::string fault = RecordFault(r); !fault.empty()) {
      const std::string name = Cp1251ToUtf8(NameText(r + kWayName));
      error_ = Diagnostic{
          fileName_, 0,
          name.empty()
              ? Arg(Translate("core", "record %1 cannot be a route point: %2"),
                    {std::to_string(number), fault})
              : Arg(Translate("core", "record %1 (%2) cannot be a route point: %3"),
                    {std::to_string(number), QuoteName(name), fault})};
      return false;
    }
    // An impossible position is only a warning: the point keeps its stored values.
    if (const std::string fault = RecordPositionFault(r); !fault.empty()) {
      // Only the first kListed such points are named; the rest are counted for one summary warning
      // in Finish.
      if (listed_ < kListed) {
        ++listed_;
        warnings_.push_back(
            {fileName_, 0,
             Arg(Translate("core", "point %1 %2 has an impossible position, kept as stored: %3"),
                 {std::to_string(number), QuoteName(Cp1251ToUtf8(NameText(r + kWayName))),
                  fault})});
      } else {
        ++unlisted_;
      }
    }
    points_.push_back(DecodeRecord(r));
    return true;
  }

  void Reserve(std::size_t n) { points_.reserve(n); }
  const std::optional<Diagnostic>& Error() const { return error_; }

  // The route, once every record is in; `rest` bytes of an incomplete record were left.
  void Finish(std::size_t rest, Route& route, FileReport& report) {
    report.Warnings = std::move(warnings_);
    // The incomplete-record warning goes first, ahead of the per-point warnings.
    if (rest != 0) report.Warnings.insert(report.Warnings.begin(), {fileName_, 0, IncompleteRecordWarning(rest)});
    if (unlisted_ != 0)
      report.Warnings.push_back(
          {fileName_, 0,
           Arg(Translate("core",
                         "%1 more points have impossible positions (the first %2 are listed)"),
               {std::to_string(unlisted_), std::to_string(kListed)})});
    route.Points = std::move(points_);
    // The file holds no route data, so any name, airfields or cruise altitude the route had are
    // cleared.
    route.Data = RouteData{};
  }

 private:
  static constexpr std::size_t kListed = 20;
  std::string fileName_;
  std::vector<Waypoint> points_;
  std::vector<Diagnostic> warnings_;
  std::size_t listed_ = 0, unlisted_ = 0;
  std::optional<Diagnostic> error_;
};

}  // namespace

std::string EncodeRpl(const Route& route) {
  const std::vector<PointFigures> figures = ComputeFigures(route);
  // The buffer is sized to the signature plus one record per point and starts zero-filled.
  std::string bytes(kRplSignature.size() + kRplRecordSize * route.Points.size(), '\0');
  std::memcpy(bytes.data(), kRplSignature.data(), kRplSignature.size());
  char* out = bytes.data() + kRplSignature.size();
  for (std::size_t i = 0; i < route.Points.size(); ++i, out += kRplRecordSize)
    EncodeRecord(route.Points[i], figures[i], out);
  return bytes;
}

RplLoad DecodeRpl(std::string_view bytes, Route& route, const std::string& fileName) {
  RplLoad load;
  // Input shorter than the signature fails this comparison too, because substr then returns fewer
  // bytes.
  if (bytes.substr(0, kRplSignature.size()) != kRplSignature) {
    load.Report.Errors.push_back(
        {fileName, 0, Translate("core", "not a route file (it does not start with \"RaPl\")")});
    return load;
  }
  bytes.remove_prefix(kRplSignature.size());
  RecordDecoder decoder(fileName);
  try {
    decoder.Reserve(bytes.size() / kRplRecordSize);
    // Only whole records are decoded; for example, 3 records plus 10 bytes give three points and a
    // warning about 10 bytes from Finish.
    for (std::size_t at = 0; at + kRplRecordSize <= bytes.size(); at += kRplRecordSize)
      if (!decoder.Add(bytes.data() + at)) {
        load.Report.Errors.push_back(*decoder.Error());
        return load;
      }
  } catch (const std::bad_alloc&) {
    load.Report.Errors.push_back({fileName, 0, Translate("core", "not enough memory to read it")});
    return load;
  }
  decoder.Finish(bytes.size() % kRplRecordSize, route, load.Report);
  return load;
}

std::size_t ChangedStoredFigures(const Route& route, const std::vector<PointFigures>& figures) {
  std::size_t changed = 0;
  // Points are paired with figures up to the shorter list; a point with no stored record, such as
  // a new one, has nothing to disagree with and is not counted.
  for (std::size_t i = 0; i < route.Points.size() && i < figures.size(); ++i) {
    const std::string& r = route.Points[i].FileRecord;
    if (r.size() != kRplRecordSize) continue;
    const PointFigures& f = figures[i];
    const bool same = Agrees(GetF32(r.data() + kAzimuth), f.AzimuthDeg.value_or(0), true) &&
                      Agrees(GetF32(r.data() + kRange), f.RangeKm.value_or(0), false) &&
                      Agrees(GetF32(r.data() + kTrack), f.TrackDeg.value_or(0), true) &&
                      Agrees(GetF32(r.data() + kCourse), f.MagCourseDeg.value_or(0), true) &&
                      Agrees(GetF32(r.data() + kLeg), f.LegKm.value_or(0), false);
    if (!same) ++changed;
  }
  return changed;
}

// Written a few hundred records at a time, so a long route never needs its whole file in
// memory beside it.
FileReport SaveRpl(const Route& route, const std::filesystem::path& file) {
  constexpr std::size_t kRecordsPerWrite = 256;
  const std::vector<PointFigures> figures = ComputeFigures(route);
  AtomicFile out(file);
  FileReport report;
  // Each step runs only if all before it succeeded, and the first error is the one reported; a
  // warning from the file is reported whether or not there is an error.
  std::optional<Diagnostic> error = out.Create();
  if (!error) error = out.Write(kRplSignature);
  std::string chunk;
  for (std::size_t i = 0; !error && i < route.Points.size(); i += kRecordsPerWrite) {
    const std::size_t n = std::min(kRecordsPerWrite, route.Points.size() - i);
    // Each chunk is sized to its own record count, so the last chunk is shorter when the count is
    // not a multiple of 256.
    chunk.assign(n * kRplRecordSize, '\0');
    for (std::size_t k = 0; k < n; ++k)
      EncodeRecord(route.Points[i + k], figures[i + k], chunk.data() + k * kRplRecordSize);
    error = out.Write(chunk);
  }
  if (!error) error = out.Finish();
  // Commit runs only after Finish has succeeded.
  if (!error) error = out.Commit();
  if (error) report.Errors.push_back(*error);
  if (out.Warning()) report.Warnings.push_back(*out.Warning());
  return report;
}

RplLoad LoadRpl(Route& route, const std::filesystem::path& file) {
  const std::string name = DisplayPath(file);
  RplLoad load;
  try {
    InputFile in;
    if (auto error = in.Open(file)) {
      load.Report.Errors.push_back(*error);
      return load;
    }
    // Up to four bytes are read first; a shorter file leaves got below four.
    char signature[4] = {};
    std::size_t got = 0;
    if (auto error = in.Read(signature, sizeof signature, got)) {
      load.Report.Errors.push_back(*error);
      return load;
    }
    // A wrong or short signature is handed to DecodeRpl, which gives the same not-a-route-file
    // error as the in-memory path.
    if (std::string_view(signature, got) != kRplSignature)
      return DecodeRpl(std::string_view(signature, got), route, name);
    // Reads in buffers of whole records, so a large file costs one copy.
    RecordDecoder decoder(name);
    // The size only sizes the reserve; records are still decoded as they arrive.
    if (const auto size = in.Size(); size && *size > kRplSignature.size())
      decoder.Reserve(static_cast<std::size_t>((*size - kRplSignature.size()) / kRplRecordSize));
    constexpr std::size_t kRecordsPerRead = 256;
    std::vector<char> buffer(kRecordsPerRead * kRplRecordSize);
    std::size_t pending = 0;  // bytes of an incomplete record kept at the front of the buffer
    for (;;) {
      std::size_t n = 0;
      // New bytes go after the pending partial record, which is always shorter than one record, so
      // there is room for more.
      if (auto error = in.Read(buffer.data() + pending, buffer.size() - pending, n)) {
        load.Report.Errors.push_back(*error);
        return load;
      }
      const std::size_t available = pending + n;
      const std::size_t records = available / kRplRecordSize;
      for (std::size_t i = 0; i < records; ++i)
        if (!decoder.Add(buffer.data() + i * kRplRecordSize)) {
          load.Report.Errors.push_back(*decoder.Error());
          return load;
        }
      pending = available - records * kRplRecordSize;
      // The leftover bytes move to the front, to be completed by the next read.
      std::memmove(buffer.data(), buffer.data() + records * kRplRecordSize, pending);
      // A read of zero bytes ends the loop after the last whole records were decoded; pending then
      // holds the bytes of the trailing partial record.
      if (n == 0) break;
    }
    decoder.Finish(pending, route, load.Report);
  } catch (const std::bad_alloc&) {
    return RplLoad{FileReport{{OutOfMemoryError(file)}, {}}};
  }
  return load;
}

std::vector<std::string> RplLosses(const Route& route) {
  std::size_t cut = 0, letters = 0, altitudes = 0, kinds = 0, details = 0, unplaced = 0;
  // A name loses letters when converting to code page 1251 and back does not give it again, and it
  // is cut when its 1251 form is longer than kRplNameBytes.
  auto name = [&](const std::string& utf8) {
    const std::string text = Utf8ToCp1251(utf8);
    if (Cp1251ToUtf8(text) != utf8) ++letters;
    if (text.size() > kRplNameBytes) ++cut;
  };
  for (const Waypoint& p : route.Points) {
    name(p.Name);
    // The record has no altitude field, so every altitude present is counted as lost.
    if (p.AltitudeM) ++altitudes;
    if (!p.Position) ++unplaced;
    if (const auto& b = p.AssignedBeacon) {
      name(b->Name);
      if (b->Kind != BeaconKind::Rsbn) ++kinds;
      // A beacon with any detail the record has no field for is counted once, however many it has.
      if (!b->Ident.empty() || b->ChannelBand != 0 || b->Frequency || b->ElevationM ||
          b->RatedRangeKm || b->StationVariationDeg)
        ++details;
    }
  }
  std::vector<std::string> losses;
  auto add = [&](std::size_t n, const std::string& text) {
    // Counts of zero produce no message.
    if (n != 0) losses.push_back(Arg(text, {std::to_string(n)}));
  };
  add(cut, Translate("core", "%1 names longer than 99 characters are cut"));
  add(letters,
      Translate("core", "%1 names have letters outside code page 1251, written as \"?\""));
  add(altitudes, Translate("core", "%1 altitudes are left out"));
  add(unplaced, Translate("core", "%1 points without a position are written at 0° N 0° E"));
  add(kinds,
      Translate("core", "%1 beacons of kinds other than RSBN are written as RSBN beacons"));
  add(details,
      Translate("core", "%1 beacons lose their ident, frequency, elevation or rated range"));
  const RouteData& d = route.Data;
  // Route data gives one message, whichever of its fields are set.
  if (!d.Name.empty() || !d.Departure.empty() || !d.Destination.empty() || d.CruiseAltitudeM)
    losses.push_back(Translate(
        "core", "the route's name, departure, destination and cruise altitude are left out"));
  return losses;
}

}  // namespace rsbn
