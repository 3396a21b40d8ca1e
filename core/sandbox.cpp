#include "core/sandbox.h"

#include "core/diagnostic.h"
#include "core/luafields.h"
#include "core/plans/common.h"
#include "core/text.h"

// Debian's C++ build of Lua: an error raised inside Lua unwinds the C++ frames between it
// and the protected call as an exception, so that the copies made in CopyGlobal are freed.
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace rsbn {
namespace {

// The hook runs every this many instructions: often enough that even instructions that take
// milliseconds (comparing two strings of 30 MB) are stopped within a tenth of a second.
constexpr int kHookEvery = 100;
// Allocations at least this large look at the clock: an instruction that copies a long
// string may take as long as a hundred small ones.
constexpr std::size_t kTimedAllocation = 64 * 1024;
constexpr int kMaxDepth = 100;
// The chunk's name in Lua's messages ("chunk:12: ..."), from which the line is read.
constexpr char kChunkName[] = "=chunk";
constexpr std::string_view kChunkPrefix = "chunk:";

// The base functions a data file may call (see the header for why these).
constexpr const char* kAllowed[] = {"assert", "error",  "ipairs",   "next",     "pairs",
                                    "rawequal", "rawget", "rawlen", "rawset", "select",
                                    "tonumber", "tostring", "type", "_G", "_VERSION"};
// Names a file may reach for that a data file has no use for; naming one stops the file.
constexpr const char* kRefused[] = {
    "os",       "io",         "require",      "load",         "loadstring", "loadfile",
    "dofile",   "package",    "debug",        "string",       "table",      "math",
    "utf8",     "coroutine",  "collectgarbage", "pcall",      "xpcall",     "setmetatable",
    "getmetatable", "print",  "warn",         "module",       "setfenv",    "getfenv"};

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A copy that went over its budget; caught before it can reach Lua.
class CopyRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "chunk:12: attempt to ..." as line 12 and "attempt to ...", the text made valid UTF-8 and
// cut short: Lua quotes the file's bytes ("near '...'"), a whole long string among them.
SandboxError SplitLuaMessage(std::string_view message) {
  constexpr std::size_t kMaxShown = 200;
  SandboxError e;
  if (message.starts_with(kChunkPrefix)) {
    std::string_view rest = message.substr(kChunkPrefix.size());
    std::size_t digits = 0;
    int line = 0;
    while (digits < rest.size() && digits < 9 && rest[digits] >= '0' && rest[digits] <= '9')
      line = line * 10 + (rest[digits++] - '0');
    if (digits > 0 && rest.substr(digits).starts_with(": ")) {
      e.Line = line;
      message = rest.substr(digits + 2);
    }
  }
  if (message.size() > kMaxShown) {
    std::size_t cut = kMaxShown;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    e.Message = ValidUtf8(message.substr(0, cut)) + "...";
  } else {
    e.Message = ValidUtf8(message);
  }
  return e;
}

// The line of the Lua code at `level` of the stack, 0 when it has none.
int LineAt(lua_State* L, int level) {
  lua_Debug ar;
  if (lua_getstack(L, level, &ar) == 0 || lua_getinfo(L, "l", &ar) == 0) return 0;
  return ar.currentline > 0 ? ar.currentline : 0;
}

struct CopyState {
  std::size_t budget;     // bytes of copies still allowed
  std::int64_t deadlineNs;  // steady clock
  double seconds;         // the time allowed, for the message
  unsigned spent = 0;     // calls of Spend
};

void Spend(CopyState& state, std::size_t bytes) {
  if (bytes > state.budget)
    throw CopyRefused(Translate("core", "the data is too large to be read (a table repeated "
                                        "many times?)"));
  state.budget -= bytes;
  if (++state.spent % 4096 == 0 && NowNs() > state.deadlineNs) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", state.seconds);
    throw CopyRefused(
        Arg(Translate("core", "reading the data takes too long: stopped after %1 s"), {seconds}));
  }
}

LuaValue CopyValue(lua_State* L, int index, int depth, CopyState& state);

LuaTable CopyTable(lua_State* L, int index, int depth, CopyState& state) {
  if (depth > kMaxDepth)
    throw CopyRefused(Arg(Translate("core", "the data nests deeper than %1 tables"),
                          {std::to_string(kMaxDepth)}));
  luaL_checkstack(L, 3, "copying a table");
  LuaTable table;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // The key is at -2 and the value at -1; neither is converted in place, so that
    // lua_next still finds the key.
    Spend(state, sizeof(std::pair<std::string, LuaValue>));
    const int key = lua_type(L, -2);
    if (key == LUA_TSTRING) {
      std::size_t size = 0;
      const char* bytes = lua_tolstring(L, -2, &size);
      Spend(state, size);
      std::string name(bytes, size);
      table.Named.emplace_back(std::move(name), CopyValue(L, lua_gettop(L), depth, state));
    } else if (key == LUA_TNUMBER && lua_isinteger(L, -2)) {
      table.Indexed.emplace_back(lua_tointeger(L, -2), CopyValue(L, lua_gettop(L), depth, state));
    } else {
      ++table.OtherKeys;
    }
    lua_pop(L, 1);
  }
  table.Sort();
  return table;
}

LuaValue CopyValue(lua_State* L, int index, int depth, CopyState& state) {
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return LuaValue::OfBoolean(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      return LuaValue::OfNumber(lua_tonumber(L, index));
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* bytes = lua_tolstring(L, index, &size);
      Spend(state, size);
      return LuaValue::OfString(std::string(bytes, size));
    }
    case LUA_TTABLE:
      return LuaValue::OfTable(CopyTable(L, index, depth + 1, state));
    default:
      return LuaValue::OfOther(lua_typename(L, lua_type(L, index)));
  }
}

// What CopyGlobal works with, passed to it as a light userdata.
struct CopyJob {
  std::initializer_list<std::string_view> path;
  LuaValue* value;
  std::size_t budget;
  double seconds;
  std::optional<SandboxError> error;
};

}  // namespace

LuaSandbox& LuaSandbox::Of(lua_State* L) {
  return **static_cast<LuaSandbox**>(lua_getextraspace(L));
}

void* LuaSandbox::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
  auto& s = *static_cast<LuaSandbox*>(self);
  const std::size_t old = block != nullptr ? oldSize : 0;  // else oldSize is a type code
  if (newSize == 0) {
    std::free(block);
    s.used_ -= old;
    return nullptr;
  }
  if (newSize > old) {
    // A shrink may never fail; only growth is refused.
    if (newSize - old > s.limits_.MemoryBytes - s.used_) return nullptr;
    if (newSize >= kTimedAllocation && s.running_ && s.OutOfTime()) {
      if (!s.stop_) s.stop_ = SandboxError{0, s.TimeMessage()};
      return nullptr;
    }
  }
  void* grown = std::realloc(block, newSize);
  if (grown == nullptr) return nullptr;
  s.used_ = s.used_ - old + newSize;
  return grown;
}

bool LuaSandbox::OutOfTime() const {
  return static_cast<double>(NowNs() - startNs_) > limits_.Seconds * 1e9;
}

std::string LuaSandbox::MemoryMessage() const {
  return Arg(Translate("core", "the Lua code needs more than %1 MB of memory: stopped"),
             {std::to_string(limits_.MemoryBytes >> 20)});
}

std::string LuaSandbox::TimeMessage() const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", limits_.Seconds);
  return Arg(Translate("core", "the Lua code runs too long: stopped after %1 s"), {seconds});
}

void LuaSandbox::StopRun(lua_State* L, SandboxError why) {
  if (!stop_) stop_ = std::move(why);
  // The message on Lua's stack is not read: ErrorOf gives stop_.
  lua_pushliteral(L, "stopped");
  lua_error(L);
  std::abort();  // lua_error does not return
}

void LuaSandbox::Hook(lua_State* L, lua_Debug* ar) {
  LuaSandbox& s = Of(L);
  s.executed_ += kHookEvery;
  const bool tooMany = s.executed_ > s.limits_.Instructions;
  if (!tooMany && !s.OutOfTime()) return;
  const int line = lua_getinfo(L, "l", ar) != 0 && ar->currentline > 0 ? ar->currentline : 0;
  if (tooMany)
    s.StopRun(L, {line, Arg(Translate("core", "the Lua code runs too long: stopped after %1 "
                                              "instructions"),
                            {std::to_string(s.limits_.Instructions)})});
  s.StopRun(L, {line, s.TimeMessage()});
}

int LuaSandbox::Identity(lua_State* L) {
  LuaSandbox& s = Of(L);
  if (lua_type(L, 1) == LUA_TSTRING) {
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    // The notes count against the state's memory like the state's own.
    const std::size_t cost = size + sizeof(MarkedText);
    if (cost > s.limits_.MemoryBytes - s.used_) s.StopRun(L, {0, s.MemoryMessage()});
    s.used_ += cost;
    // A C++ exception must not cross Lua's frames: the C++ build of Lua would take it for an
    // error of its own without a message.
    try {
      s.marked_.push_back({std::string(text, size), LineAt(L, 1)});
    } catch (const std::bad_alloc&) {
      s.StopRun(L, {0, s.MemoryMessage()});
    }
  }
  lua_settop(L, 1);
  return 1;
}

int LuaSandbox::MissingGlobal(lua_State* L) {
  // __index of the global table: (table, key).
  if (lua_type(L, 2) == LUA_TSTRING) {
    std::size_t size = 0;
    const char* name = lua_tolstring(L, 2, &size);
    const std::string_view key(name, size);
    for (const char* refused : kRefused) {
      if (key == refused)
        Of(L).StopRun(L, {LineAt(L, 1), Arg(Translate("core", "the Lua code uses '%1', which a "
                                                              "data file may not use"),
                                            {refused})});
    }
    // The simulator's beacon types, whatever their number, read as their own names.
    if (key.starts_with("BEACON_TYPE_")) {
      lua_settop(L, 2);
      return 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int LuaSandbox::RefuseStringMethod(lua_State* L) {
  // __index of strings: (string, key).
  LuaSandbox& s = Of(L);
  std::string name = "?";
  if (lua_type(L, 2) == LUA_TSTRING) {
    std::size_t size = 0;
    const char* key = lua_tolstring(L, 2, &size);
    name = QuoteInput(std::string_view(key, size));  // the file's bytes, made readable
  }
  s.StopRun(L, {LineAt(L, 1), Arg(Translate("core", "the Lua code uses the string method %1, "
                                                   "which a data file may not use"),
                                   {name})});
}

LuaSandbox::LuaSandbox(SandboxLimits limits) : limits_(limits) {
  L_ = lua_newstate(&LuaSandbox::Allocate, this);
  if (L_ == nullptr) throw std::bad_alloc();
  *static_cast<LuaSandbox**>(lua_getextraspace(L_)) = this;
  // Setting up runs protected: a memory cap too small for it is an error, not an abort.
  lua_pushcfunction(L_, [](lua_State* L) -> int {
    luaL_requiref(L, "_G", luaopen_base, 1);  // the global table, with the base functions
    const int globals = lua_gettop(L);
    lua_newtable(L);  // the allowed ones
    const int allowed = lua_gettop(L);
    for (const char* name : kAllowed) {
      lua_getfield(L, globals, name);
      lua_setfield(L, allowed, name);
    }
    // Empty the global table, then put back the allowed functions.
    for (;;) {
      lua_pushnil(L);
      if (lua_next(L, globals) == 0) break;
      lua_pop(L, 1);
      lua_pushnil(L);
      lua_rawset(L, globals);
    }
    lua_pushnil(L);
    while (lua_next(L, allowed) != 0) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, globals);
    }
    lua_pushvalue(L, globals);
    lua_setfield(L, globals, "_G");
    lua_pushcfunction(L, &LuaSandbox::Identity);
    lua_setfield(L, globals, "_");
    lua_newtable(L);  // the global table's metatable
    lua_pushcfunction(L, &LuaSandbox::MissingGlobal);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, globals);
    lua_pushliteral(L, "");  // the strings' metatable
    lua_newtable(L);
    lua_pushcfunction(L, &LuaSandbox::RefuseStringMethod);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_settop(L, 0);
    // The loaded-modules table that luaL_requiref made is not reachable from Lua code.
    return 0;
  });
  if (lua_pcall(L_, 0, 0, 0) != LUA_OK) {
    lua_close(L_);
    throw std::bad_alloc();
  }
  lua_sethook(L_, &LuaSandbox::Hook, LUA_MASKCOUNT, kHookEvery);
}

LuaSandbox::~LuaSandbox() { lua_close(L_); }

SandboxError LuaSandbox::ErrorOf(int status) {
  std::size_t size = 0;
  const char* text = lua_type(L_, -1) == LUA_TSTRING ? lua_tolstring(L_, -1, &size) : nullptr;
  const std::string_view message = text != nullptr ? std::string_view(text, size)
                                                   : std::string_view("(an error without a text)");
  SandboxError e;
  if (stop_) {
    e = *stop_;
  } else if (status == LUA_ERRMEM) {
    e.Message = MemoryMessage();
  } else if (status == LUA_ERRSYNTAX) {
    e = SplitLuaMessage(message);
    e.Message = Arg(Translate("core", "Lua syntax error: %1"), {e.Message});
  } else {
    e = SplitLuaMessage(message);
    e.Message = Arg(Translate("core", "Lua error: %1"), {e.Message});
  }
  lua_settop(L_, 0);
  return e;
}

std::optional<SandboxError> LuaSandbox::Run(std::string_view code) {
  // A byte order mark, as editors of other systems write one, is skipped as Lua's own file
  // loader skips it.
  if (code.starts_with("\xEF\xBB\xBF")) code.remove_prefix(3);
  if (code.starts_with(LUA_SIGNATURE))
    return SandboxError{0, Translate("core", "a precompiled Lua chunk, not Lua text")};
  lua_settop(L_, 0);
  int status = luaL_loadbufferx(L_, code.data(), code.size(), kChunkName, "t");
  if (status != LUA_OK) return ErrorOf(status);
  startNs_ = NowNs();
  running_ = true;
  status = lua_pcall(L_, 0, 0, 0);
  running_ = false;
  if (status != LUA_OK) return ErrorOf(status);
  return std::nullopt;
}

int LuaSandbox::CopyGlobal(lua_State* L) {
  auto& job = *static_cast<CopyJob*>(lua_touserdata(L, 1));
  try {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    for (const std::string_view step : job.path) {
      if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pushnil(L);
        break;
      }
      lua_pushlstring(L, step.data(), step.size());
      lua_rawget(L, -2);
    }
    CopyState state{job.budget,
                    NowNs() + static_cast<std::int64_t>(job.seconds * 1e9), job.seconds};
    *job.value = CopyValue(L, lua_gettop(L), 0, state);
  } catch (const CopyRefused& e) {
    job.error = SandboxError{0, e.what()};
  } catch (const std::bad_alloc&) {
    job.error = SandboxError{0, Translate("core", "not enough memory to read the data")};
  }
  return 0;
}

std::optional<SandboxError> LuaSandbox::Global(std::initializer_list<std::string_view> path,
                                               LuaValue& value) {
  lua_settop(L_, 0);
  CopyJob job{path, &value, 2 * limits_.MemoryBytes, limits_.Seconds, std::nullopt};
  lua_pushcfunction(L_, &LuaSandbox::CopyGlobal);
  lua_pushlightuserdata(L_, &job);
  const int status = lua_pcall(L_, 1, 0, 0);
  if (status != LUA_OK) {
    value = LuaValue();
    return ErrorOf(status);
  }
  if (job.error) value = LuaValue();
  return job.error;
}

}  // namespace rsbn
