// The search of library beacons by text (core/beaconindex.h).
#include "core/beaconindex.h"

#include "core/libraries/common.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>

namespace rsbn {
namespace {

// The lower case of Latin (with the accented letters of Latin-1) and Cyrillic capitals;
// every other character, and every byte that is not UTF-8, as it is.
std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      char32_t cp =
          (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x410 && cp <= 0x42F))
        cp += 0x20;
      else if (cp >= 0x400 && cp <= 0x40F)
        cp += 0x50;
      AppendUtf8(out, cp);
      i += 2;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// A channel as searched for: its number, and its band when the text gives one.
struct ChannelQuery {
  std::int32_t Number = 0;
  char Band = 0;
};

std::optional<ChannelQuery> ParseChannelQuery(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ChannelQuery q;
  if (const char last = static_cast<char>(text.back() & ~0x20); last == 'X' || last == 'Y') {
    q.Band = last;
    text.remove_suffix(1);
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), q.Number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || q.Number <= 0)
    return std::nullopt;
  return q;
}

bool ChannelMatches(const Beacon& b, const ChannelQuery& q) {
  if (b.Channel != q.Number) return false;
  if (q.Band == 0) return true;
  return b.ChannelBand == q.Band;
}

}  // namespace

std::vector<BeaconRef> SearchBeacons(std::span<const std::span<const Beacon>> libraries,
                                     std::string_view text) {
  const std::string wanted = FoldCase(Trim(text));
  if (wanted.empty()) return {};
  const std::optional<ChannelQuery> channel = ParseChannelQuery(wanted);
  // Rank 0: the ident or channel is the text; 1: the name or ident begins with it; 2: holds it.
  std::vector<std::pair<int, BeaconRef>> found;
  for (std::size_t l = 0; l < libraries.size(); ++l)
    for (std::size_t i = 0; i < libraries[l].size(); ++i) {
      const Beacon& b = libraries[l][i];
      const std::string ident = FoldCase(b.Ident), name = FoldCase(b.Name);
      int rank = 3;
      if (ident == wanted || (channel && ChannelMatches(b, *channel)))
        rank = 0;
      else if (name.starts_with(wanted) || ident.starts_with(wanted))
        rank = 1;
      else if (name.find(wanted) != std::string::npos || ident.find(wanted) != std::string::npos)
        rank = 2;
      if (rank < 3)
        found.push_back({rank, {static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(i)}});
    }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BeaconRef> refs;
  refs.reserve(found.size());
  for (const auto& f : found) refs.push_back(f.second);
  return refs;
}

std::vector<BeaconRef> SearchBeacons(std::span<const Beacon> library, std::string_view text) {
  return SearchBeacons(std::span<const std::span<const Beacon>>(&library, 1), text);
}

}  // namespace rsbn
