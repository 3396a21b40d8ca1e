/*
 * Tests of the text functions. Arg fills the %1 to %9 marks of a text in one pass, and Translate
 * passes a text through the translator that SetTranslator installed, or returns it unchanged when
 * none is installed. The translator is shared by every test, so each test that installs one also
 * takes it away again. The last test runs a flight plan reader error through a translator, with
 * both the file and line pattern and the reason translated.
 */
#include "core/text.h"

#include "core/plans/fs9.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rsbn {
namespace {

TEST(Text, ArgReplacesEachMarkOnceInOnePass) {
  struct Case {
    const char* Text;
    std::initializer_list<std::string_view> Args;
    const char* Expected;
  };
  // A % that no digit follows stays as it is, so "100% sure, %1%" with "50" becomes "100% sure,
  // 50%".
  const Case cases[] = {
      {"line %1: %2", {"4", "bad"}, "line 4: bad"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1", {"%2"}, "%2"},              // an argument's own marks stay as they are
      {"%1 and %3", {"x"}, "x and %3"},  // a mark without an argument stays
      {"100% sure, %1%", {"50"}, "100% sure, 50%"},
      {"ends in %", {}, "ends in %"},
  };
  for (const Case& c : cases) EXPECT_EQ(Arg(c.Text, c.Args), c.Expected) << c.Text;
}

TEST(Text, TranslateUsesTheInstalledTranslatorUntilItIsRemoved) {
  // With no translator installed, the source text comes back unchanged.
  EXPECT_EQ(Translate("core", "cannot open"), "cannot open");
  SetTranslator([](const char* context, const char* source) {
    return std::strcmp(source, "cannot open") == 0 ? std::string(context) + ": не открывается"
                                                   : std::string(source);
  });
  EXPECT_EQ(Translate("core", "cannot open"), "core: не открывается");
  EXPECT_EQ(Translate("core", "other"), "other");
  // nullptr removes the translator, and later calls return the source again.
  SetTranslator(nullptr);
  EXPECT_EQ(Translate("core", "cannot open"), "cannot open");
}

// Takes the translator away when a test ends, however it ends.
struct InstalledTranslator {
  // The destructor runs even when an ASSERT leaves the test early, so no later test sees this
  // translator.
  explicit InstalledTranslator(Translator t) { SetTranslator(t); }
  ~InstalledTranslator() { SetTranslator(nullptr); }
};

TEST(Text, AReaderMessageComesOutTranslatedWithItsFileAndLine) {
  const InstalledTranslator russian([](const char* context, const char* source) {
    const std::string s = source;
    if (std::string(context) != "core") return s;
    // The pattern that adds the file and line is translated apart from the reason it wraps.
    if (s == "%1, line %2: %3") return std::string("%1, строка %2: %3");
    if (s == "%1 is not a valid integer value") return std::string("%1 — не целое число");
    return s;
  });
  const std::string plan =
      "[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\nwaypoint.1=B, A, N5x* 45.12', "
      "E37* 30.05',\n";
  Route route;
  const FileReport report = ParseFlightPlan(plan, "plan.pln", route);
  EXPECT_EQ(report.Text(), "plan.pln, строка 3: '5x' — не целое число");
  // A text the translator does not know stays English, with its marks filled all the same.
  EXPECT_EQ(ParseFlightPlan("", "empty.pln", route).Text(),
            "empty.pln: not a flight plan: the file is empty");
}

}  // namespace
}  // namespace rsbn
