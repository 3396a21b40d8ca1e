#include "text.h"

#include <atomic>

namespace rsbn {

namespace {
std::atomic<Translator> installed{nullptr};
}  // namespace

void SetTranslator(Translator translator) { installed.store(translator); }

std::string Translate(const char* context, const char* source) {
  const Translator translate = installed.load();
  return translate ? translate(context, source) : std::string(source);
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16 * args.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace rsbn
