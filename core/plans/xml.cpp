/*
 * Turns a plan file's bytes into UTF-8, parses them in place with pugixml, and maps each node's
 * byte offset back to a line and column for messages. Load must run first. It keeps the text, the
 * offset past a UTF-8 byte order mark and the line starts, and Place, Line, Column and At all read
 * these afterwards. The free helpers match child elements by local name, ignoring any namespace
 * prefix. SaveXml writes a built document back out as text.
 */
#include "core/plans/xml.h"
#include "core/text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>

namespace rsbn::plans {
namespace {

// Reads the bytes two at a time as UTF-16 code units. A high surrogate followed by a low one
// becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A surrogate of
// either kind that is not part of such a pair becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  constexpr char32_t kReplacement = 0xFFFD;
  auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t u = unit(i);
    // The test i + 3 < size makes sure a whole second unit follows, so a high surrogate in the
    // last unit falls through to the replacement.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char16_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step, this passes over both units of the pair.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : static_cast<char32_t>(u));
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);  // an odd byte at the end
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string TextAsUtf8(std::string bytes) {
  const std::string_view b = bytes;
  // FF FE is the little-endian mark and FE FF the big-endian one. The mark itself is not decoded
  // into the output.
  if (b.size() >= 2 && b[0] == '\xFF' && b[1] == '\xFE') return Utf16ToUtf8(b.substr(2), false);
  if (b.size() >= 2 && b[0] == '\xFE' && b[1] == '\xFF') return Utf16ToUtf8(b.substr(2), true);
  return bytes;
}

std::string_view WithoutBom(std::string_view utf8) {
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  return utf8;
}

bool LooksLikeXml(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size() && IsBlank(utf8[i])) ++i;
  return i < utf8.size() && utf8[i] == '<';
}

std::optional<Diagnostic> XmlPlan::Load(std::string text, const std::string& fileName) {
  text_ = std::move(text);
  fileName_ = fileName;
  // start_ is 3 after a UTF-8 byte order mark and 0 otherwise. Every offset kept or reported later
  // counts from the body past it.
  start_ = text_.size() - WithoutBom(text_).size();
  const std::string_view body = std::string_view(text_).substr(start_);
  // Line starts are stored as 32-bit offsets, so a larger body is refused before any of them is
  // stored.
  if (body.size() > UINT32_MAX)
    return Diagnostic{fileName_, 0, Translate("core", "too large to read as XML")};
  // The parse below writes into the text, so the lines are found first. A line feed at the
  // very end starts no line.
  lineStarts_.assign(1, 0);
  // The byte after each line feed starts a line: "a\nb" gives the starts 0 and 2.
  for (const char* p = body.data();
       (p = static_cast<const char*>(std::memchr(p, '\n', body.data() + body.size() - p)));) {
    ++p;
    if (p == body.data() + body.size()) break;
    lineStarts_.push_back(static_cast<std::uint32_t>(p - body.data()));
  }
  // The default options: no DOCTYPE node (it is skipped unread), no custom entities, no
  // processing instructions or comments kept. An element's text is kept in the element
  // itself, which saves a node per value of a large plan.
  const pugi::xml_parse_result result =
      doc_.load_buffer_inplace(text_.data() + start_, body.size(),
                               pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
  if (result) return std::nullopt;
  Diagnostic d{fileName_, 0, Arg(Translate("core", "malformed XML: %1"), {result.description()})};
  // pugixml's offset counts from the parsed buffer, which begins at start_, so it lines up with
  // the body offsets in lineStarts_.
  Place(result.offset, d.Line, d.Column);
  return d;
}

void XmlPlan::Place(std::ptrdiff_t offset, int& line, int& column) const {
  line = column = 0;
  // A negative offset, which pugixml gives when a node's place is unknown, or a call before Load
  // leaves both values at 0.
  if (offset < 0 || lineStarts_.empty()) return;
  const auto end =
      static_cast<std::uint32_t>(std::min(static_cast<std::size_t>(offset), text_.size() - start_));
  const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), end);
  line = static_cast<int>(next - lineStarts_.begin());
  column = static_cast<int>(end - *(next - 1)) + 1;
}

int XmlPlan::Line(pugi::xml_node node) const {
  int line, column;
  Place(node.offset_debug(), line, column);
  return line;
}

int XmlPlan::Column(pugi::xml_node node) const {
  int line, column;
  Place(node.offset_debug(), line, column);
  return column;
}

Diagnostic XmlPlan::At(pugi::xml_node node, std::string message) const {
  Diagnostic d{fileName_, 0, std::move(message)};
  // offset_debug points at the name, just after "<".
  Place(node.offset_debug() - (node.type() == pugi::node_element ? 1 : 0), d.Line, d.Column);
  return d;
}

std::string_view LocalName(pugi::xml_node node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Only element children are compared; text and other nodes are skipped. When nothing matches, the
// result is an empty node, and ChildText's child_value then gives "".
pugi::xml_node Child(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && LocalName(c) == localName) return c;
  return {};
}

std::string_view ChildText(pugi::xml_node node, std::string_view localName) {
  return Child(node, localName).child_value();
}

std::optional<std::string_view> Attribute(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

std::size_t CountChildren(pugi::xml_node node, std::string_view localName) {
  std::size_t n = 0;
  ForEachChild(node, localName, [&](pugi::xml_node) { ++n; });
  return n;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).text().set(text.c_str());
}

// Indents with four spaces and uses pugixml's default format, which writes the XML declaration.
std::string SaveXml(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
  return std::move(out).str();
}

}  // namespace rsbn::plans
