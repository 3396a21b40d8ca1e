/*
 * Encodes a route as the signature followed by one fixed-size little-endian record per point, and
 * decodes such bytes back, either from a string or read from a file in batches. RecordWriter and
 * RecordReader each move a cursor through one record field by field. EncodeRecord and DecodeRecord
 * name the fields in the same order, and that order is the file layout, so the two must change
 * together. Both decode paths build into a separate list and assign it to the caller's list only
 * at the end, so an error leaves the route untouched. Both paths then warn about a trailing
 * partial record and about impossible positions.
 */
#include "core/routefile.h"

#include "core/files.h"
#include "core/text.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace rsbn {
namespace {

// Least significant byte first: 0x01020304 is written as the bytes 04 03 02 01, whatever the
// host's byte order.
void PutU32(char* out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

std::uint32_t GetU32(const char* in) {
  std::uint32_t v = 0;
  // The cast to unsigned char comes before widening, so a byte of 0x80 or more does not
  // sign-extend into the higher bits.
  for (int k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(in[k])} << (8 * k);
  return v;
}

// Writes one record; `at` advances past each field.
struct RecordWriter {
  char* at;
  void Name(const char (&field)[kNameFieldSize]) {
    const std::string_view text = NameText(field);
    // The whole field is cleared before the text goes in, so the bytes after the text are the zero
    // filler the format requires.
    std::memset(at, 0, kNameFieldSize);
    std::memcpy(at, text.data(), text.size());
    at += kNameFieldSize;
  }
  void U32(std::uint32_t v) {
    PutU32(at, v);
    at += 4;
  }
  // bit_cast keeps the exact bit pattern, so negative integers and any float value survive a save
  // and a load unchanged.
  void I32(std::int32_t v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
};

struct RecordReader {
  const char* at;
  void Name(char (&field)[kNameFieldSize]) {
    // The reader looks for the terminator only within kMaxNameLength bytes and takes that many
    // bytes if it finds none. The cursor still skips the full field.
    const void* zero = std::memchr(at, 0, kMaxNameLength);
    const std::size_t len =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - at) : kMaxNameLength;
    CopyName(field, std::string_view(at, len));
    at += kNameFieldSize;
  }
  std::uint32_t U32() {
    const std::uint32_t v = GetU32(at);
    at += 4;
    return v;
  }
  std::int32_t I32() { return std::bit_cast<std::int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
};

// With the header's 100-byte name fields, 2 names and 21 four-byte values give 200 + 84 = 284
// bytes, which is kRouteRecordSize; adding or dropping a field breaks that sum.
void EncodeRecord(const RoutePoint& p, char* out) {
  RecordWriter w{out};
  w.Name(p.WayName);
  w.F32(p.Frequency);
  w.I32(p.WayLatHemi);
  w.I32(p.WayLatDeg);
  w.F32(p.WayLatMin);
  w.I32(p.WayLonHemi);
  w.I32(p.WayLonDeg);
  w.F32(p.WayLonMin);
  w.F32(p.MagVar);
  w.Name(p.RSBNName);
  w.I32(p.Channel);
  w.I32(p.RSBNLatHemi);
  w.I32(p.RSBNLatDeg);
  w.F32(p.RSBNLatMin);
  w.I32(p.RSBNLonHemi);
  w.I32(p.RSBNLonDeg);
  w.F32(p.RSBNLonMin);
  w.U32(p.Reserved);
  w.F32(p.Azimuth);
  w.F32(p.Range);
  w.F32(p.TrackAngle);
  w.F32(p.MagCourse);
  w.F32(p.LegDistance);
}

void DecodeRecord(const char* in, RoutePoint& p) {
  RecordReader r{in};
  r.Name(p.WayName);
  p.Frequency = r.F32();
  p.WayLatHemi = r.I32();
  p.WayLatDeg = r.I32();
  p.WayLatMin = r.F32();
  p.WayLonHemi = r.I32();
  p.WayLonDeg = r.I32();
  p.WayLonMin = r.F32();
  p.MagVar = r.F32();
  r.Name(p.RSBNName);
  p.Channel = r.I32();
  p.RSBNLatHemi = r.I32();
  p.RSBNLatDeg = r.I32();
  p.RSBNLatMin = r.F32();
  p.RSBNLonHemi = r.I32();
  p.RSBNLonDeg = r.I32();
  p.RSBNLonMin = r.F32();
  p.Reserved = r.U32();
  p.Azimuth = r.F32();
  p.Range = r.F32();
  p.TrackAngle = r.F32();
  p.MagCourse = r.F32();
  p.LegDistance = r.F32();
}

std::string IncompleteRecordWarning(std::size_t bytes) {
  return Arg(Translate("core", "ignored %1 bytes at the end (an incomplete point record)"),
             {std::to_string(bytes)});
}

// Names the points whose stored positions are impossible: the route loads as stored (a
// file is not changed by reading it), and the navigator is told which points to mend.
void WarnImpossiblePositions(const RouteList& route, const std::string& fileName,
                             FileReport& report) {
  // At most 20 points are named. With 25 bad points, 20 lines are written and then one line saying
  // 5 more.
  constexpr std::size_t kListed = 20;
  std::size_t listed = 0, unlisted = 0;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const RoutePoint& p = route.Points[i];
    const std::string fault = PointPositionFault(p);
    if (fault.empty()) continue;
    if (listed++ < kListed)
      report.Warnings.push_back(
          {fileName, 0,
           Arg(Translate("core", "point %1 %2 has an impossible position, kept as stored: %3"),
               {std::to_string(i + 1), QuoteInput(NameText(p.WayName)), fault})});
    else
      ++unlisted;
  }
  if (unlisted != 0)
    report.Warnings.push_back(
        {fileName, 0,
         Arg(Translate("core",
                       "%1 more points have impossible positions (the first %2 are listed)"),
             {std::to_string(unlisted), std::to_string(kListed)})});
}

}  // namespace

std::string EncodeRouteFile(const RouteList& list) {
  // The buffer is sized in one step and zero-filled: 3 points take 4 + 3 * 284 = 856 bytes.
  std::string bytes(kRouteSignature.size() + kRouteRecordSize * list.Points.size(), '\0');
  std::memcpy(bytes.data(), kRouteSignature.data(), kRouteSignature.size());
  char* out = bytes.data() + kRouteSignature.size();
  for (const RoutePoint& p : list.Points) {
    EncodeRecord(p, out);
    out += kRouteRecordSize;
  }
  return bytes;
}

FileReport DecodeRouteFile(std::string_view bytes, RouteList& list, const std::string& fileName) {
  FileReport report;
  // substr clips to what exists, so empty input or input shorter than 4 bytes also fails this
  // test.
  if (bytes.substr(0, kRouteSignature.size()) != kRouteSignature) {
    report.Errors.push_back(
        {fileName, 0, Translate("core", "not a route file (it does not start with \"RaPl\")")});
    return report;
  }
  bytes.remove_prefix(kRouteSignature.size());
  RouteList loaded;
  try {
    // The count rounds down. A huge input may ask for more memory than exists, and that failure is
    // reported as an error rather than thrown.
    loaded.Points.resize(bytes.size() / kRouteRecordSize);
  } catch (const std::bad_alloc&) {
    report.Errors.push_back({fileName, 0, Translate("core", "not enough memory to read it")});
    return report;
  }
  for (std::size_t i = 0; i < loaded.Points.size(); ++i)
    DecodeRecord(bytes.data() + i * kRouteRecordSize, loaded.Points[i]);
  // 4 + 600 bytes give 2 records and a warning about 32 leftover bytes.
  if (const std::size_t rest = bytes.size() % kRouteRecordSize; rest != 0)
    report.Warnings.push_back({fileName, 0, IncompleteRecordWarning(rest)});
  WarnImpossiblePositions(loaded, fileName, report);
  // The caller's list changes only here, after decoding has finished.
  list = std::move(loaded);
  return report;
}

FileReport SaveRouteFile(const RouteList& list, const std::filesystem::path& file) {
  return WriteFileAtomically(file, EncodeRouteFile(list));
}

namespace {

// Reads in buffers of whole records, so a large file costs one copy. The file's size, at
// most kMaxInputBytes, bounds what is reserved for its points.
FileReport ReadRouteFile(RouteList& list, const std::filesystem::path& file) {
  const std::string name = DisplayPath(file);
  FileReport report;
  InputFile in;
  if (auto error = in.Open(file)) {
    report.Errors.push_back(*error);
    return report;
  }
  // got may be less than 4 when the file is shorter.
  char signature[4] = {};
  std::size_t got = 0;
  if (auto error = in.Read(signature, sizeof signature, got)) {
    report.Errors.push_back(*error);
    return report;
  }
  // On a mismatch, the bytes read are handed to DecodeRouteFile, so a missing signature gives the
  // same error as decoding from bytes.
  if (std::string_view(signature, got) != kRouteSignature)
    return DecodeRouteFile(std::string_view(signature, got), list, name);

  RouteList loaded;
  // The reservation is only a hint from the file size. When the size is unknown the vector grows
  // as records arrive.
  if (const auto size = in.Size(); size && *size > kRouteSignature.size())
    loaded.Points.reserve(
        static_cast<std::size_t>((*size - kRouteSignature.size()) / kRouteRecordSize));
  constexpr std::size_t kRecordsPerRead = 256;
  std::vector<char> buffer(kRecordsPerRead * kRouteRecordSize);
  std::size_t pending = 0;  // bytes of an incomplete record kept at the front of the buffer
  for (;;) {
    std::size_t n = 0;
    // New bytes go after the pending partial record, so a record split between two reads is
    // joined.
    if (auto error = in.Read(buffer.data() + pending, buffer.size() - pending, n)) {
      report.Errors.push_back(*error);
      return report;
    }
    const std::size_t available = pending + n;
    // Example: with 0 pending and 600 bytes read, 2 records are decoded and 32 bytes move to the
    // front of the buffer.
    const std::size_t records = available / kRouteRecordSize;
    for (std::size_t i = 0; i < records; ++i)
      DecodeRecord(buffer.data() + i * kRouteRecordSize, loaded.Points.emplace_back());
    pending = available - records * kRouteRecordSize;
    std::memmove(buffer.data(), buffer.data() + records * kRouteRecordSize, pending);
    // The loop stops on a read of zero bytes. That last pass can decode nothing, because fewer
    // than a record's bytes are pending.
    if (n == 0) break;
  }
  if (pending != 0) report.Warnings.push_back({name, 0, IncompleteRecordWarning(pending)});
  WarnImpossiblePositions(loaded, name, report);
  list = std::move(loaded);
  return report;
}

}  // namespace

// Any allocation failure while reading becomes an error report, and the route stays as it was
// because it is assigned only at the end.
FileReport LoadRouteFile(RouteList& list, const std::filesystem::path& file) {
  try {
    return ReadRouteFile(list, file);
  } catch (const std::bad_alloc&) {
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

}  // namespace rsbn
