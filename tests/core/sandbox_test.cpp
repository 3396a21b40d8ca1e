/*
 * Tests of LuaSandbox, which runs a data file's Lua under SandboxLimits and hands back what it
 * defined. Run executes a chunk and returns a SandboxError only when the code was refused or
 * stopped, with its message and Lua line. Global then copies a global, or a path of fields under
 * it, out into a LuaValue tree, under bounds of its own on depth and size. MarkedTexts lists the
 * texts the chunk passed to _, with their lines. A sandbox must be given code by Run before Global
 * can read anything from it.
 */
#include "core/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace rsbn {
namespace {

// Each call builds a fresh sandbox, so no globals or counters carry over from one case to the
// next; the result is empty when the code ran to its end.
std::optional<SandboxError> RunCode(std::string_view code, SandboxLimits limits = {}) {
  LuaSandbox sandbox(limits);
  return sandbox.Run(code);
}

TEST(Sandbox, DataFileRunsAndItsTablesAreCopied) {
  // With a byte order mark before it, as some editors write.
  LuaSandbox sandbox;
  ASSERT_FALSE(sandbox.Run("\xEF\xBB\xBF" R"(
    local list = {}
    for i, v in ipairs({10, 20, 30}) do list[#list + 1] = v * 2 end
    data = { name = _('Sosnovka'), list = list, flag = true, n = tonumber('12.5'),
             [2.5] = 'fraction key', fn = type, nested = { deep = { deeper = 'here' } } }
    assert(type(data) == 'table', 'not a table')
  )"));
  LuaValue data;
  ASSERT_FALSE(sandbox.Global({"data"}, data));
  // Table() gives nullptr for a value that is not a table, so this checks that the whole table was
  // copied.
  ASSERT_NE(data.Table(), nullptr);
  EXPECT_EQ(*data["name"].String(), "Sosnovka");
  // The indexes are Lua's, counted from 1: list[1] is 10 * 2 and list[3] is 30 * 2, and list[4]
  // was never set.
  EXPECT_EQ(data["list"][1].Number(), 20.0);
  EXPECT_EQ(data["list"][3].Number(), 60.0);
  EXPECT_TRUE(data["list"][4].IsNil());
  EXPECT_EQ(data["flag"].Boolean(), true);
  EXPECT_EQ(data["n"].Number(), 12.5);
  EXPECT_EQ(data["fn"].TypeName(), "function");
  // Every key but [2.5] is a name, so the fraction key is the one counted here rather than copied.
  EXPECT_EQ(data.Table()->OtherKeys, 1u);
  EXPECT_EQ(*data["nested"]["deep"]["deeper"].String(), "here");
  EXPECT_TRUE(data["name"]["x"].IsNil());  // a field of no table is nil

  LuaValue deeper;
  // A path names one field per level, walked down from the globals.
  ASSERT_FALSE(sandbox.Global({"data", "nested", "deep", "deeper"}, deeper));
  EXPECT_EQ(*deeper.String(), "here");
  LuaValue missing;
  // A path that runs through a string gives nil, not an error.
  ASSERT_FALSE(sandbox.Global({"data", "name", "x"}, missing));
  EXPECT_TRUE(missing.IsNil());

  ASSERT_EQ(sandbox.MarkedTexts().size(), 1u);
  EXPECT_EQ(sandbox.MarkedTexts()[0].Text, "Sosnovka");
  EXPECT_EQ(sandbox.MarkedTexts()[0].Line, 4);
}

TEST(Sandbox, BeaconTypesReadAsTheirNamesUnlessTheFileSetsThem) {
  LuaSandbox sandbox;
  // An unset BEACON_TYPE_ global reads as its own name. Assigning one makes it an ordinary global,
  // and any other unset global stays nil.
  ASSERT_FALSE(sandbox.Run("a = BEACON_TYPE_VOR; BEACON_TYPE_TACAN = 7; b = BEACON_TYPE_TACAN;"
                           "c = SOMETHING_ELSE"));
  LuaValue a, b, c;
  ASSERT_FALSE(sandbox.Global({"a"}, a));
  ASSERT_FALSE(sandbox.Global({"b"}, b));
  ASSERT_FALSE(sandbox.Global({"c"}, c));
  EXPECT_EQ(*a.String(), "BEACON_TYPE_VOR");
  EXPECT_EQ(b.Number(), 7.0);
  EXPECT_TRUE(c.IsNil());
}

// Each hostile or broken file is stopped with its reason and, where Lua knows it, its line.
TEST(Sandbox, HostileAndBrokenCodeIsStoppedWithItsReason) {
  // The limits of memory and instructions, with time enough for them to be reached first on
  // any machine.
  SandboxLimits limits;
  // The count 10,000,000 is the number quoted in the expected message of the endless loop.
  limits.Instructions = 10'000'000;
  // With 120 s allowed, the clock cannot stop a case before the instruction or memory limit does.
  limits.Seconds = 120;
  struct Case {
    const char* code;
    int line;
    std::string message;
  };
  // A line of 0 stands where Lua gives no position: running out of memory, an error value that is
  // not a string, and the precompiled chunk.
  const Case cases[] = {
      {"x = 1\nwhile true do end", 2,
       "the Lua code runs too long: stopped after 10000000 instructions"},
      {"local t = {}\nwhile true do t[#t + 1] = ('x'):rep(1e6) end", 2,
       "the Lua code uses the string method 'rep', which a data file may not use"},
      {"local t, s = {}, 'x'\nwhile true do s = s .. s; t[#t + 1] = s end", 0,
       "the Lua code needs more than 64 MB of memory: stopped"},
      {"local t = {}\nfor i = 1, 1e9 do t[i] = {i, i, i} end", 0,
       "the Lua code needs more than 64 MB of memory: stopped"},
      // A method name of bytes that are no text is shown readable (found by fuzzing).
      {"x = ('x')['\xff\xfe\\n']", 1,
       "the Lua code uses the string method '?\?\\x0A', which a data file may not use"},
      {"os.exit()", 1, "the Lua code uses 'os', which a data file may not use"},
      {"local f = io.open('/etc/passwd')", 1, "the Lua code uses 'io', which a data file may not use"},
      {"require'x'", 1, "the Lua code uses 'require', which a data file may not use"},
      {"load'return 1'()", 1, "the Lua code uses 'load', which a data file may not use"},
      {"\n\ndofile'/etc/passwd'", 3, "the Lua code uses 'dofile', which a data file may not use"},
      {"x = string.rep('x', 1e9)", 1, "the Lua code uses 'string', which a data file may not use"},
      {"pcall(function() while true do end end)", 1,
       "the Lua code uses 'pcall', which a data file may not use"},
      {"setmetatable({}, {__gc = function() end})", 1,
       "the Lua code uses 'setmetatable', which a data file may not use"},
      {"local function f(n) return 1 + f(n + 1) end\nf(1)", 1, "Lua error: stack overflow"},
      {"x = {", 1, "Lua syntax error: unexpected symbol near <eof>"},
      {"beacons = {}\n error('broken on purpose')", 2, "Lua error: broken on purpose"},
      {"error({})", 0, "Lua error: (an error without a text)"},
      {"x = nothing.field", 1, "Lua error: attempt to index a nil value (global 'nothing')"},
      {"\x1bLua\x54\x00", 0, "a precompiled Lua chunk, not Lua text"},
  };
  for (const Case& c : cases) {
    const auto error = RunCode(c.code, limits);
    ASSERT_TRUE(error) << c.code;
    // Only the first c.message.size() characters are compared, so a message may go on after the
    // expected start.
    EXPECT_EQ(error->Message.substr(0, c.message.size()), c.message) << c.code;
    EXPECT_EQ(error->Line, c.line) << c.code;
  }
}

// In Lua, "return f()" is a proper tail call, so the second case loops without ever growing the
// stack and is stopped like the first.
TEST(Sandbox, EndlessLoopsAreStoppedWithTheDefaultLimits) {
  // By the instruction count or by the clock, whichever comes first on this machine.
  for (const char* code : {"while true do end", "local function f() return f() end f()"}) {
    const auto error = RunCode(code);
    ASSERT_TRUE(error) << code;
    EXPECT_TRUE(error->Message.starts_with("the Lua code runs too long: stopped after "))
        << error->Message;
    // Both loops are on the only line there is.
    EXPECT_EQ(error->Line, 1);
  }
}

TEST(Sandbox, LongRunningInstructionsAreStoppedByTheClock) {
  // Comparing two equal strings of 20 MB is one instruction: the instruction count alone
  // would let this run for minutes.
  SandboxLimits limits;
  // 10 bytes doubled 21 times makes 10 × 2^21 = 20,971,520 bytes. The loop makes only a few
  // instructions per turn, so the 0.2 s clock has to be what stops it.
  limits.Seconds = 0.2;
  const auto slow = RunCode(
      "local s = '0123456789'\nfor i = 1, 21 do s = s .. s end\nlocal t = s .. ''\n"
      "while true do local same = (s == t) end",
      limits);
  ASSERT_TRUE(slow);
  // When the clock stops the code, the message gives the limit in seconds instead of an
  // instruction count.
  EXPECT_EQ(slow->Message, "the Lua code runs too long: stopped after 0.2 s");
}

TEST(Sandbox, CopiesOfNestedAndRepeatedTablesAreBounded) {
  SandboxLimits limits;  // a copy budget of 16 MB, reached long before the time
  // 8 << 20 is 8,388,608 bytes.
  limits.MemoryBytes = 8 << 20;
  limits.Seconds = 120;
  LuaSandbox sandbox(limits);
  // deep is 200 tables down, past the depth limit of 100. loop contains itself, so copying it
  // nests without end. Each of bomb's 40 levels holds the level below twice, so a full copy would
  // repeat wide 2^40 times.
  ASSERT_FALSE(sandbox.Run("deep = {} local t = deep for i = 1, 200 do t.next = {} t = t.next end\n"
                           "loop = {} loop.self = loop\n"
                           "wide = {} for i = 1, 100 do wide[i] = i end\n"
                           "bomb = wide for i = 1, 40 do bomb = {bomb, bomb} end"));
  LuaValue v;
  auto error = sandbox.Global({"deep"}, v);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "the data nests deeper than 100 tables");
  // A refused copy leaves the value nil, not half filled.
  EXPECT_TRUE(v.IsNil());
  error = sandbox.Global({"loop"}, v);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "the data nests deeper than 100 tables");
  error = sandbox.Global({"bomb"}, v);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "the data is too large to be read (a table repeated many times?)");
  // An earlier refusal does not stop a later read; wide's 100 numbers fit well within the bounds.
  EXPECT_FALSE(sandbox.Global({"wide"}, v));
  EXPECT_EQ(v.Table()->Indexed.size(), 100u);
}

TEST(Sandbox, MemoryCapCountsTheNotedNames) {
  SandboxLimits limits;
  // 4 << 20 is 4 MB. The string 'name' doubled 12 times is 4 × 4096 = 16,384 bytes, so about 256
  // calls of _ reach the cap, long before the default instruction limit does.
  limits.MemoryBytes = 4 << 20;
  const auto error = RunCode("local s = 'name' for i = 1, 12 do s = s .. s end\n"
                             "while true do _(s) end",
                             limits);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "the Lua code needs more than 4 MB of memory: stopped");
}

}  // namespace
}  // namespace rsbn
