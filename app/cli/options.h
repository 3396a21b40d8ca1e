// The options of the commands as CLI11 options: each bound to a member of its command's own
// struct, with the name of its value as the help shows it, and validators whose
// descriptions (in the reader's language) are what a refused value is told it must be:
// "--reach must be from 1 to 20000, not '0'".
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {

// The command's input file, a positional word; its absence is "missing input file". The
// file is not checked here: one that cannot be read is the reader's error (exit 1), named
// with the reason.
CLI::Option* AddInput(CLI::App& command, std::string& file, const std::string& name,
                      const std::string& help);

// An option with a text value, shown as "NAME VALUE" in the help.
CLI::Option* AddText(CLI::App& command, const std::string& name, std::string& value,
                     const std::string& valueName, const std::string& help);

// A whole number from `min` to `max` (decimal digits with an optional sign, nothing else).
CLI::Option* AddWhole(CLI::App& command, const std::string& name, std::int32_t& value,
                      const std::string& valueName, const std::string& help, std::int32_t min,
                      std::int32_t max);

// A decimal number, "." or "," as the separator, as every number the program reads; within
// [min, max], or [min, max) when `maxExcluded`.
CLI::Option* AddDecimal(CLI::App& command, const std::string& name, double& value,
                        const std::string& valueName, const std::string& help, double min,
                        double max, bool maxExcluded = false);

// A text that must be one of `choices` (letter case ignored; the value is the choice as
// listed); `description` says which in words ("a4 or a5").
CLI::Option* AddChoice(CLI::App& command, const std::string& name, std::string& value,
                       const std::string& valueName, const std::string& help,
                       const std::vector<std::string>& choices, const std::string& description);

// A day as YYYY-MM-DD; empty when not given.
CLI::Option* AddDate(CLI::App& command, const std::string& name, std::string& value,
                     const std::string& help);

// A flag: true when given.
CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value,
                     const std::string& help);

// A validator of ours: `accepts` says whether a text is right; `description` is what the
// value must be, in the reader's language.
CLI::Validator Check(std::function<bool(const std::string& text)> accepts,
                     const std::string& description);

// Why the value of an option was refused, found by running its validators again on what
// the command line gave: the option's name, the value as typed and what it must be.
struct Refusal {
  std::string Option, Value, MustBe;
};
// The first option of `command` (in the order declared) whose value its validators refuse.
std::optional<Refusal> FindRefusal(CLI::App& command);

}  // namespace rsbn::cli
