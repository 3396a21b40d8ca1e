// The one Lua state for data files: Lua files of other programs (a terrain's beacon list, a
// mission) are run, not parsed, so each runs in a sandbox that lets it build tables and
// nothing else:
//   - no standard library: of the base functions only those that work on values (assert,
//     error, ipairs, next, pairs, rawequal, rawget, rawlen, rawset, select, tonumber,
//     tostring, type); no pcall or xpcall (a file that catches errors would outlive the
//     limits below, which stop it by an error), no setmetatable or getmetatable (a
//     metatable would run the file's code while its tables are read), no load, dofile,
//     require, print, collectgarbage; a file that names os, io, string, require, load,
//     dofile and the like, or calls a string method, is stopped with the name it used;
//   - `_` is the identity (names are written `_('Name')`), and each call is noted with its
//     line, so that a reader can say where a record's name stands; a global named
//     BEACON_TYPE_... that the file does not set reads as its own name (the simulator's
//     beacon types, "BEACON_TYPE_VOR");
//   - only Lua text is loaded, never a precompiled chunk;
//   - the memory the state holds is capped, and a running file is stopped after a number of
//     Lua instructions and after a time, so that neither a loop nor an allocation without
//     end outlasts about a second.
// The tables the file left are then copied out of Lua into plain values (LuaValue) under a
// budget, so that the readers never touch the Lua state.
#pragma once

#include "core/luavalue.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace rsbn {

struct SandboxLimits {
  std::size_t MemoryBytes = std::size_t{64} << 20;  // all the state holds, bytes
  std::uint64_t Instructions = 100'000'000;         // Lua instructions a Run may execute
  double Seconds = 1.0;                             // wall-clock time a Run may take (not parsing)
};

// Why a run or a copy failed: a message (UTF-8, English or translated), and the file's line
// when Lua could tell it (0 otherwise).
struct SandboxError {
  int Line = 0;
  std::string Message;
};

// A text passed to `_`, and the line of the call.
struct MarkedText {
  std::string Text;
  int Line = 0;
};

// One Lua state with the rules above. Not copyable; one thread at a time.
class LuaSandbox {
 public:
  // Throws std::bad_alloc when the state cannot be made.
  explicit LuaSandbox(SandboxLimits limits = {});
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // Loads `code` as Lua text and runs it; nothing when it ran to its end, otherwise why not
  // (a syntax error, an error the code raised, a forbidden name, or a limit reached). The
  // globals it set stay in the state for Global.
  std::optional<SandboxError> Run(std::string_view code);

  // A copy of the global reached by `path` (a global's name, then field names): nil when a
  // step of the path is missing or no table. Fails when the copy would nest deeper than 100
  // tables, would take more than twice the memory cap in copies (a table that holds the
  // same table many times), or would take longer than the time a Run may take.
  std::optional<SandboxError> Global(std::initializer_list<std::string_view> path,
                                     LuaValue& value);

  // Every call of `_` with a string, in the order of the calls.
  const std::vector<MarkedText>& MarkedTexts() const { return marked_; }

 private:
  static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
  static void Hook(lua_State* L, lua_Debug* ar);
  static int Identity(lua_State* L);
  static int MissingGlobal(lua_State* L);
  static int RefuseStringMethod(lua_State* L);
  static int CopyGlobal(lua_State* L);
  static LuaSandbox& Of(lua_State* L);
  // Stops the running code for `why` (the first reason given stays).
  [[noreturn]] void StopRun(lua_State* L, SandboxError why);
  bool OutOfTime() const;
  std::string TimeMessage() const;
  std::string MemoryMessage() const;
  SandboxError ErrorOf(int status);

  SandboxLimits limits_;
  std::size_t used_ = 0;  // bytes the state holds
  std::uint64_t executed_ = 0;
  std::int64_t startNs_ = 0;  // of the current Run, steady clock
  bool running_ = false;
  std::optional<SandboxError> stop_;  // why the running code was stopped
  std::vector<MarkedText> marked_;
  lua_State* L_ = nullptr;
};

}  // namespace rsbn
