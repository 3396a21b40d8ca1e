/*
 * Registers a command's options with CLI11 so that numbers go through the program's own readers.
 * Transforms rewrite whole and decimal text into a plain form that CLI11 converts as it is, and
 * checks carry a description rather than a message. FindRefusal later reruns each given value
 * through its option's validators to name the one that refuses it.
 */
#include "options.h"

#include "core/calendar.h"
#include "core/diagnostic.h"
#include "core/numbers.h"
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace rsbn::cli {
namespace {

// The shortest text that reads back as the same double.
std::string Shortest(double value) {
  char text[32];
  // to_chars without a format gives the shortest form that reads back as the same double: 0.1
  // gives "0.1" and 360 gives "360".
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

// Turns a whole number as the program reads it into the plain decimal form CLI11 converts
// as it is ("010" would otherwise be octal, "0x10" hexadecimal).
CLI::Validator WholeText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        try {
          // The text is replaced by the number's decimal form, so the range check that follows
          // sees the rewritten text.
          text = std::to_string(StrToInt(text));
          return {};
        } catch (const ParseError&) {
          // Any non-empty string marks the value as refused; FindRefusal reports the validator's
          // description, not this text.
          return "no";
        }
      },
      Translate("cli", "a whole number"));
}

// Turns a decimal number as the program reads it ("," or ".") into the shortest text of
// the same double.
CLI::Validator DecimalText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!TryParseDecimal(text, value) || !std::isfinite(value)) return "no";
        text = Shortest(value);
        return {};
      },
      Translate("cli", "a number"));
}

std::string FromTo(const std::string& min, const std::string& max) {
  return Arg(Translate("cli", "from %1 to %2"), {min, max});
}

}  // namespace

// Wraps a yes-or-no test as a CLI11 check that leaves the text unchanged; a refusal is the string
// "no".
CLI::Validator Check(std::function<bool(const std::string& text)> accepts,
                     const std::string& description) {
  return CLI::Validator(
      [accepts = std::move(accepts)](std::string& text) -> std::string {
        return accepts(text) ? std::string() : std::string("no");
      },
      description);
}

CLI::Option* AddInput(CLI::App& command, std::string& file, const std::string& name,
                      const std::string& help) {
  return command.add_option(name, file, help)->required()->type_name("");
}

CLI::Option* AddText(CLI::App& command, const std::string& name, std::string& value,
                     const std::string& valueName, const std::string& help) {
  return command.add_option(name, value, help)->option_text(valueName);
}

CLI::Option* AddWhole(CLI::App& command, const std::string& name, std::int32_t& value,
                      const std::string& valueName, const std::string& help, std::int32_t min,
                      std::int32_t max) {
  // INT32_MAX as the maximum stands for no upper bound, so the help reads "1 or more" instead of a
  // range up to 2147483647.
  const std::string range = max == INT32_MAX
                                ? Arg(Translate("cli", "%1 or more"), {std::to_string(min)})
                                : FromTo(std::to_string(min), std::to_string(max));
  return command.add_option(name, value, help)
      ->option_text(valueName)
      ->transform(WholeText())
      ->check(CLI::Range(min, max).description(range));
}

CLI::Option* AddDecimal(CLI::App& command, const std::string& name, double& value,
                        const std::string& valueName, const std::string& help, double min,
                        double max, bool maxExcluded) {
  // Converted by the program's own reader, as exact as every other number it reads.
  CLI::Option* option = command.add_option_function<std::string>(
      name, [&value](const std::string& text) { value = ParseDecimal(text); }, help);
  // The transform rewrites the text before the function runs, so ParseDecimal reads the shortest
  // form. The value is captured by reference and must outlive parsing.
  option->option_text(valueName)->transform(DecimalText());
  // With maxExcluded the upper bound is open: for an azimuth from 0 to 360, 360 is refused and
  // 359.9 is accepted.
  if (maxExcluded)
    option->check(Check(
        [min, max](const std::string& text) {
          double v = 0;
          return TryParseDecimal(text, v) && v >= min && v < max;
        },
        Arg(Translate("cli", "from %1 to less than %2"), {Shortest(min), Shortest(max)})));
  else
    option->check(CLI::Range(min, max).description(FromTo(Shortest(min), Shortest(max))));
  return option;
}

CLI::Option* AddChoice(CLI::App& command, const std::string& name, std::string& value,
                       const std::string& valueName, const std::string& help,
                       const std::vector<std::string>& choices, const std::string& description) {
  return command.add_option(name, value, help)
      ->option_text(valueName)
      ->transform(CLI::IsMember(choices, CLI::ignore_case).description(description));
}

CLI::Option* AddDate(CLI::App& command, const std::string& name, std::string& value,
                     const std::string& help) {
  return command.add_option(name, value, help)
      ->option_text("YYYY-MM-DD")
      ->check(Check(
          [](const std::string& text) {
            try {
              ParseDate(text);
              return true;
            } catch (const ParseError&) {
              return false;
            }
          },
          Translate("cli", "a date YYYY-MM-DD")));
}

CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value,
                     const std::string& help) {
  return command.add_flag(name, value, help);
}

std::optional<Refusal> FindRefusal(CLI::App& command) {
  for (CLI::Option* option : command.get_options()) {
    if (option->count() == 0) continue;
    for (const std::string& given : option->results()) {
      std::string value = given;
      // Validators are tried in the order they were added, each on the text the earlier ones left.
      // The index runs until get_validator throws OptionNotFound.
      for (int i = 0;; ++i) {
        const CLI::Validator* validator = nullptr;
        try {
          validator = option->get_validator(i);
        } catch (const CLI::OptionNotFound&) {
          break;
        }
        // A non-empty result is a refusal. It names the value as given, not as transformed, along
        // with the refusing validator's description.
        if (!(*validator)(value).empty())
          return Refusal{option->get_name(), given, validator->get_description()};
      }
    }
  }
  return std::nullopt;
}

}  // namespace rsbn::cli
