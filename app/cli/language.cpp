/*
 * Picks the message language from the environment and translates texts by a binary search of the
 * compiled Russian table. SpeakRussian installs that lookup both here and, through SetTranslator,
 * in the engine, and InstalledTranslator hands it on, as draw_open.cpp does for the drawing
 * module.
 */
#include "language.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

namespace rsbn::cli {
namespace {

struct Translation {
  const char* Context;
  const char* Source;
  const char* Text;
};

// Sorted by context, then source.
constexpr Translation kRussian[] = {
#include "cli_translations_ru.inc"
};

Translator installed = nullptr;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string RussianOrSource(const char* context, const char* source) {
  const char* text = RussianText(context, source);
  return text ? text : source;
}

}  // namespace

bool SystemAsksForRussian() {
  std::string first = Variable("LANGUAGE");
  // Only the first entry of LANGUAGE counts: "ru:en" gives "ru". An unset or empty one falls
  // through to the locale variables.
  first = first.substr(0, first.find(':'));
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (first.empty()) first = Variable(name);
  return first.size() >= 2 && (first[0] == 'r' || first[0] == 'R') &&
         (first[1] == 'u' || first[1] == 'U');
}

void SpeakRussian() {
  installed = &RussianOrSource;
  SetTranslator(installed);
}

Translator InstalledTranslator() { return installed; }

const char* RussianText(std::string_view context, std::string_view source) {
  using Key = std::pair<std::string_view, std::string_view>;
  const Key wanted(context, source);
  // lower_bound needs kRussian sorted by (context, source). An absent key gives nullptr, and
  // RussianOrSource then returns the source text itself.
  const auto* it = std::lower_bound(
      std::begin(kRussian), std::end(kRussian), wanted,
      [](const Translation& t, const Key& w) { return Key(t.Context, t.Source) < w; });
  return it != std::end(kRussian) && Key(it->Context, it->Source) == wanted ? it->Text : nullptr;
}

}  // namespace rsbn::cli
