#include "core/diagnostic.h"

#include "core/cp1251.h"

#include <cstdio>

namespace rsbn {

std::string Diagnostic::Text() const {
  std::string text = File;
  if (Line > 0) text += ", line " + std::to_string(Line);
  if (Line > 0 && Column > 0) text += ", column " + std::to_string(Column);
  text += ": ";
  text += Message;
  return text;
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

std::string QuoteInput(std::string_view cp1251Text) {
  // The limit counts what the reader sees, so a run of control bytes (each shown as four
  // characters) cannot stretch the message.
  constexpr std::size_t kMaxShown = 60;
  std::string shown;
  std::size_t width = 0;
  bool cut = false;
  for (unsigned char c : cp1251Text) {
    const bool control = c < 0x20 || c == 0x7F;
    const std::size_t w = control ? 4 : 1;
    if (width + w > kMaxShown) {
      cut = true;
      break;
    }
    width += w;
    if (control) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      shown += buf;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return "'" + Cp1251ToUtf8(shown) + (cut ? "...'" : "'");
}

}  // namespace rsbn
