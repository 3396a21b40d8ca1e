/*
 * Tests ParseLuaData, which reads Lua text made only of assignments of literal data. It returns
 * the table last assigned to the given name, or returns nothing and puts a line-numbered message
 * in the error string. Nodes are looked up with Find by a string or an integer key, and each node
 * keeps the span of its source text.
 */
#include "core/formats/luadata.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

TEST(LuaData, ValuesAndWhereTheyStand) {
  const std::string text =
      "-- a comment\n--[==[ a long\ncomment ]==]\nother = { 1 }\n"
      "data = { [\"x\"] = -6710.505371, y = 0x10, [3] = 'a\\tb\\65\\x41\\u{42F}\\z\n  c',\n"
      "  long = [[\nline]], list = { true, false, nil, 2.5e3, }; [\"n\\\"q\"] = .5 }\n"
      "data = { again = 1 }; data = { last = { - 3 } }";
  std::string error;
  // Parsing only the text before the second assignment makes the first data table the result; the
  // assignment to other is passed over.
  const auto first = ParseLuaData(text.substr(0, text.find("data = { again")), "data", error);
  ASSERT_TRUE(first) << error;
  const LuaDataNode& d = *first;
  ASSERT_EQ(d.Type, LuaDataNode::Kind::Table);
  const LuaDataNode* x = d.Find(std::string("x"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Number, -6710.505371);
  EXPECT_EQ(text.substr(x->Span.Begin, x->Span.End - x->Span.Begin), "-6710.505371");
  EXPECT_EQ(d.Find(std::string("y"))->Number, 16);
  EXPECT_EQ(d.Find(std::int64_t{3})->Text, "a\tbAA\xD0\xAF" "c");
  EXPECT_EQ(d.Find(std::string("long"))->Text, "line");
  const LuaDataNode* list = d.Find(std::string("list"));
  // The trailing comma adds no field, while nil still takes index 3.
  ASSERT_EQ(list->Fields.size(), 4u);
  EXPECT_EQ(list->Find(std::int64_t{1})->Type, LuaDataNode::Kind::Boolean);
  EXPECT_EQ(list->Find(std::int64_t{3})->Type, LuaDataNode::Kind::Nil);
  EXPECT_EQ(list->Find(std::int64_t{4})->Number, 2500);
  EXPECT_EQ(d.Find(std::string("n\"q"))->Number, 0.5);

  const auto last = ParseLuaData(text, "data", error);  // the last assignment counts
  ASSERT_TRUE(last) << error;
  EXPECT_EQ(last->Find(std::string("last"))->Find(std::int64_t{1})->Number, -3);
}

TEST(LuaData, CodeIsNoData) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"data = { x = f() }", "line 1: a value that is no literal"},
      {"local data = {}", "line 1: a statement where only assignments of data may stand"},
      {"data = {}\nfor i = 1, 2 do end", "line 2: '=' expected"},
      {"data = { x = 1 + 2 }", "line 1: '}' expected"},
      {"data = { x = 'open }", "line 1: a string without its end"},
      {"data = { x = 1e }", "line 1: a malformed number"},
      {"data = { x = y }", "line 1: a value that is no literal"},
      {"\n\ndata = [[ never closed", "line 3: a long string or comment without its end"},
      {"other = 1", "the data sets no 'data'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLuaData(c.text, "data", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string deep = "data = ";
  for (int i = 0; i < 300; ++i) deep += "{";
  std::string error;
  EXPECT_FALSE(ParseLuaData(deep, "data", error));
  EXPECT_EQ(error, "line 1: tables nested too deep");
}

}  // namespace
}  // namespace rsbn
