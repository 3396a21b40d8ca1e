// The XML plans' common ground: their text decoded to UTF-8, parsed by pugixml, and the
// place of a node (line and column) for the messages.
//
// The parser reads no document type definition (a DOCTYPE is passed over unread), expands
// only the five predefined entities and character references, and opens no other file.
#pragma once

#include "core/diagnostic.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn::plans {

// The text of a file as UTF-8: a UTF-16 file (little- or big-endian, with its byte order
// mark) converted, with U+FFFD for an unpaired surrogate; any other file as it is (a UTF-8
// byte order mark kept).
std::string TextAsUtf8(std::string bytes);
// The text without a UTF-8 byte order mark at its start.
std::string_view WithoutBom(std::string_view utf8);

// Whether UTF-8 text starts (after blanks) like an XML document.
bool LooksLikeXml(std::string_view utf8);

// A parsed XML plan.
class XmlPlan {
 public:
  // Parses UTF-8 text (with or without a byte order mark), in the text itself: a large
  // plan is not copied once more. Malformed XML is an error naming the line and column:
  // "malformed XML: Start-end tags mismatch".
  std::optional<Diagnostic> Load(std::string text, const std::string& fileName);

  pugi::xml_node Root() const { return doc_.document_element(); }
  const std::string& FileName() const { return fileName_; }
  // The line (from 1) and column (bytes, from 1) where a node starts; 0 when unknown.
  int Line(pugi::xml_node node) const;
  int Column(pugi::xml_node node) const;
  // An error about a node: the file, the node's line and column, the message.
  Diagnostic At(pugi::xml_node node, std::string message) const;

 private:
  void Place(std::ptrdiff_t offset, int& line, int& column) const;

  std::string text_;                       // parsed in place: its bytes change
  std::size_t start_ = 0;                  // past a byte order mark
  std::vector<std::uint32_t> lineStarts_;  // offsets of the lines, taken before the parse
  std::string fileName_;
  pugi::xml_document doc_;
};

// An element's name without its namespace prefix: "rte" for both "rte" and "gpx:rte".
std::string_view LocalName(pugi::xml_node node);
// The first child element with that local name, or an empty node.
pugi::xml_node Child(pugi::xml_node node, std::string_view localName);
// The text of the first child element with that local name ("" when there is none).
std::string_view ChildText(pugi::xml_node node, std::string_view localName);
// An attribute's value, nothing when the attribute is missing.
std::optional<std::string_view> Attribute(pugi::xml_node node, const char* name);

// Calls fn(child) for every child element with that local name, in document order.
template <typename Fn>
void ForEachChild(pugi::xml_node node, std::string_view localName, Fn&& fn) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && LocalName(c) == localName) fn(c);
}

// Appends <name>text</name> to `parent`.
void AddText(pugi::xml_node parent, const char* name, const std::string& text);

// The number of child elements with that local name.
std::size_t CountChildren(pugi::xml_node node, std::string_view localName);

// The XML text of a document built by a writer: declaration, four-blank indents, "\n".
std::string SaveXml(const pugi::xml_document& doc);

}  // namespace rsbn::plans
