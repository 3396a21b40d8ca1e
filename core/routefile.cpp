#include "core/routefile.h"

#include "core/textfile.h"

#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define RSBN_HAVE_FSYNC 1
#endif

namespace rsbn {
namespace {

void PutU32(char* out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

std::uint32_t GetU32(const char* in) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(in[k])} << (8 * k);
  return v;
}

// Writes one record; `at` advances past each field.
struct RecordWriter {
  char* at;
  void Name(const char (&field)[kNameFieldSize]) {
    const std::string_view text = NameText(field);
    std::memset(at, 0, kNameFieldSize);
    std::memcpy(at, text.data(), text.size());
    at += kNameFieldSize;
  }
  void U32(std::uint32_t v) {
    PutU32(at, v);
    at += 4;
  }
  void I32(std::int32_t v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
};

struct RecordReader {
  const char* at;
  void Name(char (&field)[kNameFieldSize]) {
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
  return "ignored " + std::to_string(bytes) + " bytes at the end (an incomplete point record)";
}

// A name for the temporary file beside `file` that no other writer picks.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& file, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::path tmp = file;
  tmp += "." + std::to_string(stamp % 1000000007ULL) + "-" + std::to_string(counter++) + "-" +
         std::to_string(attempt) + ".tmp";
  return tmp;
}

}  // namespace

std::string EncodeRouteFile(const RouteList& list) {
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
  if (bytes.substr(0, kRouteSignature.size()) != kRouteSignature) {
    report.Errors.push_back({fileName, 0, "not a route file (it does not start with \"RaPl\")"});
    return report;
  }
  bytes.remove_prefix(kRouteSignature.size());
  RouteList loaded;
  loaded.Points.resize(bytes.size() / kRouteRecordSize);
  for (std::size_t i = 0; i < loaded.Points.size(); ++i)
    DecodeRecord(bytes.data() + i * kRouteRecordSize, loaded.Points[i]);
  if (const std::size_t rest = bytes.size() % kRouteRecordSize; rest != 0)
    report.Warnings.push_back({fileName, 0, IncompleteRecordWarning(rest)});
  list = std::move(loaded);
  return report;
}

FileReport WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  FileReport report;
  auto fail = [&](const std::string& why) {
    report.Errors.push_back({DisplayPath(file), 0, "cannot save: " + why});
    return report;
  };
  std::error_code ec;
  std::filesystem::path target = file;
  // Save through symbolic links into the file they name, keeping the links, also when that
  // file does not exist yet (the rename would otherwise put the file in place of the link).
  constexpr int kMaxLinks = 40;
  for (int links = 0; std::filesystem::is_symlink(target, ec); ++links) {
    if (links == kMaxLinks) return fail("too many levels of symbolic links");
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) return fail(ec.message());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  if (std::filesystem::is_directory(target, ec)) return fail("it is a folder");

  std::filesystem::path tmp;
  std::FILE* raw = nullptr;
  for (int attempt = 0; attempt < 16 && !raw; ++attempt) {
    tmp = TemporaryPathBeside(target, attempt);
    raw = std::fopen(tmp.c_str(), "wbx");  // never reuses an existing name
    if (!raw && errno != EEXIST) break;
  }
  if (!raw) return fail(std::strerror(errno));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(raw, &std::fclose);

  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() &&
            std::fflush(f.get()) == 0;
#ifdef RSBN_HAVE_FSYNC
  ok = ok && ::fsync(::fileno(f.get())) == 0;
#endif
  std::string error = ok ? "" : std::strerror(errno);
  if (std::fclose(f.release()) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok) {
    // Keep the permissions of the file being replaced.
    const auto status = std::filesystem::status(target, ec);
    if (!ec && std::filesystem::exists(status))
      std::filesystem::permissions(tmp, status.permissions(), ec);
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
      ok = false;
      error = ec.message();
    }
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return fail(error);
  }
  return report;
}

FileReport SaveRouteFile(const RouteList& list, const std::filesystem::path& file) {
  return WriteFileAtomically(file, EncodeRouteFile(list));
}

FileReport LoadRouteFile(RouteList& list, const std::filesystem::path& file) {
  // Read record by record into a buffer of whole records, so a large file costs one copy.
  const std::string name = DisplayPath(file);
  FileReport report;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    report.Errors.push_back({name, 0, "cannot read: it is a folder"});
    return report;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) {
    report.Errors.push_back({name, 0, std::string("cannot read: ") + std::strerror(errno)});
    return report;
  }
  char signature[4] = {};
  const std::size_t got = std::fread(signature, 1, sizeof signature, f.get());
  if (got < sizeof signature && std::ferror(f.get())) {
    report.Errors.push_back({name, 0, std::string("cannot read: ") + std::strerror(errno)});
    return report;
  }
  if (std::string_view(signature, got) != kRouteSignature)
    return DecodeRouteFile(std::string_view(signature, got), list, name);

  RouteList loaded;
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kRouteSignature.size())
    loaded.Points.reserve(
        static_cast<std::size_t>((size - kRouteSignature.size()) / kRouteRecordSize));
  constexpr std::size_t kRecordsPerRead = 256;
  std::vector<char> buffer(kRecordsPerRead * kRouteRecordSize);
  std::size_t pending = 0;  // bytes of an incomplete record kept at the front of the buffer
  for (;;) {
    const std::size_t n = std::fread(buffer.data() + pending, 1, buffer.size() - pending, f.get());
    const std::size_t available = pending + n;
    const std::size_t records = available / kRouteRecordSize;
    for (std::size_t i = 0; i < records; ++i)
      DecodeRecord(buffer.data() + i * kRouteRecordSize, loaded.Points.emplace_back());
    pending = available - records * kRouteRecordSize;
    std::memmove(buffer.data(), buffer.data() + records * kRouteRecordSize, pending);
    if (n == 0 || std::feof(f.get()) || std::ferror(f.get())) break;
  }
  if (std::ferror(f.get())) {
    report.Errors.push_back({name, 0, std::string("cannot read: ") + std::strerror(errno)});
    return report;
  }
  if (pending != 0) report.Warnings.push_back({name, 0, IncompleteRecordWarning(pending)});
  list = std::move(loaded);
  return report;
}

}  // namespace rsbn
