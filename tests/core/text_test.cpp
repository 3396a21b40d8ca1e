#include "core/text.h"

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
  EXPECT_EQ(Translate("core", "cannot open"), "cannot open");
  SetTranslator([](const char* context, const char* source) {
    return std::strcmp(source, "cannot open") == 0 ? std::string(context) + ": не открывается"
                                                   : std::string(source);
  });
  EXPECT_EQ(Translate("core", "cannot open"), "core: не открывается");
  EXPECT_EQ(Translate("core", "other"), "other");
  SetTranslator(nullptr);
  EXPECT_EQ(Translate("core", "cannot open"), "cannot open");
}

}  // namespace
}  // namespace rsbn
