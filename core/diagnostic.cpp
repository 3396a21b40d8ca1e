#include "core/diagnostic.h"

#include "core/cp1251.h"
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
