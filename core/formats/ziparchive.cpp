/*
 * Wraps libzip for reading one entry at a time and for rewriting one entry. ZipArchive owns an
 * archive opened read-only with consistency checks, from memory or from a file. Read locates and
 * stats an entry, refuses encryption, and checks the declared size and ratio before inflating. It
 * then inflates in 64 KiB chunks, checking both limits again as bytes arrive. ReplaceZipEntry
 * opens a writable archive over a buffer source it keeps alive, replaces the entry, and lets
 * closing write the new archive into that source. It then reads that source back into `result`.
 * Failures come back as translated text, success as no value.
 */
#include "core/formats/ziparchive.h"

#include "core/text.h"

#include <zip.h>

#include <memory>
#include <new>

namespace rsbn {
namespace {

std::string LibzipMessage(zip_error_t* error) {
  return Arg(Translate("core", "not a readable zip archive: %1"), {zip_error_strerror(error)});
}

// Lets each early return in Read close the open entry.
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

// The archive is only ever read, so it is freed without writing anything back.
ZipArchive::~ZipArchive() {
  if (zip_ != nullptr) zip_discard(zip_);
}

// The buffer source neither copies nor frees `bytes`. Libzip owns the source only once the archive
// opens, so a failed open frees it here.
std::optional<std::string> ZipArchive::OpenBytes(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    std::string message = LibzipMessage(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip_ == nullptr) {
    zip_source_free(source);
    std::string message = LibzipMessage(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_error_fini(&error);
  return std::nullopt;
}

// Offset 0 and length -1 read the file to its end. A failure from either creating the source or
// opening the archive reaches the same message through `error`.
std::optional<std::string> ZipArchive::OpenFile(const std::filesystem::path& file) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(file.c_str(), 0, -1, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip_ == nullptr) zip_source_free(source);
  }
  if (zip_ == nullptr) {
    std::string message = LibzipMessage(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_error_fini(&error);
  return std::nullopt;
}

// Flags 0 make the match case-sensitive and include the directory part of the name.
bool ZipArchive::Has(std::string_view name) const {
  return zip_ != nullptr && zip_name_locate(zip_, std::string(name).c_str(), 0) >= 0;
}

// `bytes` is assigned only after a complete read within the limits; on any error it keeps what it
// held.
std::optional<std::string> ZipArchive::Read(std::string_view name, std::string& bytes,
                                            const ZipLimits& limits) const {
  const std::string entry(name);
  const zip_int64_t index = zip_ != nullptr ? zip_name_locate(zip_, entry.c_str(), 0) : -1;
  if (index < 0) return Arg(Translate("core", "the archive has no entry '%1'"), {entry});
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0)
    return LibzipMessage(zip_get_error(zip_));
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE)
    return Arg(Translate("core", "the archive's entry '%1' is encrypted"), {entry});
  // The cap is shown in whole MB: the default 64 << 20 bytes shows as 64.
  const std::string tooLarge =
      Arg(Translate("core", "the archive's entry '%1' is larger than %2 MB"),
          {entry, std::to_string(limits.MaxEntryBytes >> 20)});
  const std::string tooCompressed =
      Arg(Translate("core", "the archive's entry '%1' is compressed more than %2 times: refused "
                            "as a possible zip bomb"),
          {entry, std::to_string(static_cast<long long>(limits.MaxRatio))});
  // The ratio check needs the stored size. It applies only past RatioFromBytes: with the defaults,
  // an entry of 5000 stored bytes is refused once it inflates past 500000 bytes and past 1 MiB,
  // that is at 1 MiB.
  const bool knowsStored = (st.valid & ZIP_STAT_COMP_SIZE) != 0;
  auto overRatio = [&](std::uint64_t inflated) {
    return knowsStored && inflated > limits.RatioFromBytes &&
           static_cast<double>(inflated) >
               limits.MaxRatio * static_cast<double>(st.comp_size);
  };
  // The declared sizes are checked first, before anything is inflated.
  if ((st.valid & ZIP_STAT_SIZE) != 0) {
    if (st.size > limits.MaxEntryBytes) return tooLarge;
    if (overRatio(st.size)) return tooCompressed;
  }
  std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0));
  if (!file) return LibzipMessage(zip_get_error(zip_));
  std::string read;
  // The declared size is only a hint for the first allocation.
  if ((st.valid & ZIP_STAT_SIZE) != 0) read.reserve(static_cast<std::size_t>(st.size));
  char chunk[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
    // Any read error, damaged data included, ends the read with libzip's message.
    if (got < 0) return LibzipMessage(zip_file_get_error(file.get()));
    if (got == 0) break;
    // Subtracting instead of adding cannot overflow, and read.size() never exceeds the cap because
    // every append is checked. With 10 bytes left under the cap, a 64 KiB chunk is refused.
    if (static_cast<std::uint64_t>(got) > limits.MaxEntryBytes - read.size()) return tooLarge;
    read.append(chunk, static_cast<std::size_t>(got));
    if (overRatio(read.size())) return tooCompressed;
  }
  bytes = std::move(read);
  return std::nullopt;
}

// The source's extra reference outlives zip_close, which writes the rewritten archive into the
// source, and zip_discard. `kept` releases that reference on every return.
std::optional<std::string> ReplaceZipEntry(std::string_view archive, std::string_view name,
                                           std::string_view bytes, std::string& result) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source takes the new archive when the archive is closed, and is kept for
  // reading it back.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (source == nullptr) {
    std::string message = LibzipMessage(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_source_keep(source);
  std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> kept(source, zip_source_free);
  // Opened without read-only mode so the entry can be replaced.
  zip_t* za = zip_open_from_source(source, ZIP_CHECKCONS, &error);
  if (za == nullptr) {
    std::string message = LibzipMessage(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_error_fini(&error);
  // The message is built before discarding, because the error belongs to `za`.
  auto fail = [&](zip_error_t* why) {
    std::string message = LibzipMessage(why);
    zip_discard(za);
    return message;
  };
  const std::string entry(name);
  const zip_int64_t index = zip_name_locate(za, entry.c_str(), 0);
  if (index < 0) {
    zip_discard(za);
    return Arg(Translate("core", "the archive has no entry '%1'"), {entry});
  }
  const auto at = static_cast<zip_uint64_t>(index);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, at, 0, &st) != 0) return fail(zip_get_error(za));
  // The new bytes are not copied, so they must stay valid until zip_close below. If the replace
  // fails the archive does not own that source, so it is freed here.
  zip_source_t* text = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
  if (text == nullptr) return fail(zip_get_error(za));
  if (zip_file_replace(za, at, text, 0) != 0) {
    zip_source_free(text);
    return fail(zip_get_error(za));
  }
  if (zip_set_file_compression(za, at, ZIP_CM_DEFLATE, 0) != 0) return fail(zip_get_error(za));
  // The old entry's time is kept when the old entry had one.
  if ((st.valid & ZIP_STAT_MTIME) != 0 && zip_file_set_mtime(za, at, st.mtime, 0) != 0)
    return fail(zip_get_error(za));
  // On success `za` is freed and never touched again; on failure it is still open and `fail`
  // discards it.
  if (zip_close(za) != 0) return fail(zip_get_error(za));

  zip_stat_t made;
  zip_stat_init(&made);
  // The source now holds the new archive. Its size comes from its stat, and it is read back in one
  // call that must return exactly that many bytes.
  if (zip_source_stat(source, &made) != 0 || (made.valid & ZIP_STAT_SIZE) == 0 ||
      zip_source_open(source) != 0)
    return LibzipMessage(zip_source_error(source));
  std::string out(static_cast<std::size_t>(made.size), '\0');
  const zip_int64_t got = zip_source_read(source, out.data(), made.size);
  zip_source_close(source);
  if (got < 0 || static_cast<zip_uint64_t>(got) != made.size)
    return LibzipMessage(zip_source_error(source));
  result = std::move(out);
  return std::nullopt;
}

}  // namespace rsbn
