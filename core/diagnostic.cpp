#include "core/diagnostic.h"

#include "core/text.h"

#include <cstdio>

namespace rsbn {

std::string Diagnostic::Text() const {
  if (Line > 0 && Column > 0)
    return Arg(Translate("core", "%1, line %2, column %3: %4"),
               {File, std::to_string(Line), std::to_string(Column), Message});
  if (Line > 0)
    return Arg(Translate("core", "%1, line %2: %3"), {File, std::to_string(Line), Message});
  return Arg(Translate("core", "%1: %2"), {File, Message});
}

std::string FileReport::Text() const {
  std::string text;
  for (const auto* list : {&Errors, &Warnings}) {
    for (const Diagnostic& d : *list) {
      if (!text.empty()) text += '\n';
      text += d.Text();
    }
  }
  return text;
}

std::string AndMore(const std::string& listed, std::size_t more) {
  return Arg(Translate("core", "%1 and %2 more"), {listed, std::to_string(more)});
}

namespace {

// The length of the well-formed UTF-8 character at s[i], or 0 for a byte of none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  const std::size_t len = (b0 & 0xE0) == 0xC0   ? 2
                          : (b0 & 0xF0) == 0xE0 ? 3
                          : (b0 & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (len == 0 || i + len > s.size()) return 0;
  char32_t cp = b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const char32_t min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string QuoteInput(std::string_view utf8, std::size_t maxChars) {
  // The limit counts what the reader sees, so a run of control bytes (each shown as four
  // characters) cannot stretch the message, nor can letters of several bytes.
  std::string shown;
  std::size_t width = 0;
  bool cut = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const bool control = c < 0x20 || c == 0x7F;
    const std::size_t w = control ? 4 : 1;
    if (width + w > maxChars) {
      cut = true;
      break;
    }
    width += w;
    const std::size_t len = Utf8Length(utf8, i);
    if (control) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      shown += buf;
    } else if (len == 0) {
      shown += '?';  // a byte of no character: the input was not UTF-8
    } else {
      shown += utf8.substr(i, len);
    }
    i += len == 0 ? 1 : len;
  }
  return "'" + shown + (cut ? "...'" : "'");
}

std::string QuoteName(std::string_view utf8) { return QuoteInput(utf8, kQuotedNameChars); }

}  // namespace rsbn
