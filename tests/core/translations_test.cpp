// The Russian translation file of the engine's and the command-line program's texts against
// the sources that ask for them: a text the file lacks reaches a Russian navigator in
// English, and a translation that loses or adds a %N mark drops a file name or a line number
// from the message, or shows a bare "%3".
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rsbn {
namespace {

const std::filesystem::path kSource = RSBN_SOURCE_DIR;
const std::filesystem::path kRussian = kSource / "translations" / "rsbn_ru.ts";

// The %1 ... %9 marks of a text as Arg finds them, sorted: "%2 of %1" gives "%1 %2".
std::string Marks(const std::string& text) {
  std::vector<std::string> marks;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
      marks.push_back(text.substr(i++, 2));
  std::sort(marks.begin(), marks.end());
  std::string joined;
  for (const std::string& m : marks) joined += (joined.empty() ? "" : " ") + m;
  return joined;
}

// Where the texts are asked for, by their context: the engine and the flight data sheet in
// "core", the command-line program in "cli".
const std::pair<const char*, const char*> kFolders[] = {
    {"core", "core"}, {"export", "core"}, {"app/cli", "cli"}};

struct Message {
  std::string Translation;
  bool Finished = false;
};

// A text of a context: {"cli", "missing %1"}.
using Text = std::pair<std::string, std::string>;

// The messages of the file's contexts, "core" and "cli", by context and source text.
std::map<Text, Message> RussianMessages() {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(kRussian.c_str());
  EXPECT_TRUE(parsed) << kRussian << ": " << parsed.description();
  const pugi::xml_node ts = doc.child("TS");
  EXPECT_STREQ(ts.attribute("language").value(), "ru");
  EXPECT_STREQ(ts.attribute("sourcelanguage").value(), "en");
  std::map<Text, Message> messages;
  for (pugi::xml_node context : ts.children("context")) {
    const std::string name = context.child_value("name");
    EXPECT_TRUE(name == "core" || name == "cli") << "a context of no source: " << name;
    for (pugi::xml_node m : context.children("message")) {
      const pugi::xml_node translation = m.child("translation");
      const std::string type = translation.attribute("type").value();
      messages[{name, m.child_value("source")}] = {
          translation.child_value(),
          type != "unfinished" && type != "obsolete" && type != "vanished"};
    }
  }
  return messages;
}

// The context and source text of every Translate call in the engine, the export and the
// command-line program: the adjacent literals joined, escapes read. A call whose source is not
// a literal, or whose context is not its folder's, is reported, since the translation tools
// cannot find its text or file it where the program looks.
std::set<Text> TextsAskedFor() {
  std::set<Text> texts;
  for (const auto& [folder, contextName] : kFolders) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
      const std::filesystem::path& file = entry.path();
      if (file.extension() != ".cpp" && file.extension() != ".h") continue;
      if (file.stem() == "text") continue;  // the mechanism itself, with an example in a comment
      std::ifstream in(file);
      std::stringstream buffer;
      buffer << in.rdbuf();
      const std::string code = buffer.str();
      constexpr std::string_view kCall = "Translate(";
      for (std::size_t at = code.find(kCall); at != std::string::npos;
           at = code.find(kCall, at + 1)) {
        std::size_t i = at + kCall.size();
        auto blanks = [&] {
          while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
        };
        blanks();
        const std::string context = "\"" + std::string(contextName) + "\",";
        if (code.compare(i, context.size(), context) != 0) {
          ADD_FAILURE() << file << ": a Translate call without the context \"" << contextName
                        << '"';
          continue;
        }
        i += context.size();
        blanks();
        if (i >= code.size() || code[i] != '"') {
          ADD_FAILURE() << file << ": a Translate call whose source is not a literal";
          continue;
        }
        std::string text;
        while (i < code.size() && code[i] == '"') {
          for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) {
              const char e = code[++i];
              if (e == 'n')
                text += '\n';
              else if (e == '"' || e == '\\' || e == '\'')
                text += e;
              else
                ADD_FAILURE() << file << ": an escape \\" << e << " in a text; write it plainly";
            } else {
              text += code[i];
            }
          }
          ++i;
          blanks();
        }
        texts.insert({contextName, text});
      }
    }
  }
  return texts;
}

TEST(Translations, EveryTextTheProgramsAskForHasARussianTranslation) {
  const std::map<Text, Message> russian = RussianMessages();
  const std::set<Text> asked = TextsAskedFor();
  for (const char* context : {"core", "cli"})
    EXPECT_TRUE(
        std::any_of(asked.begin(), asked.end(), [&](const Text& t) { return t.first == context; }))
        << "no text of " << context << " found";
  for (const Text& text : asked) {
    const auto it = russian.find(text);
    if (it == russian.end()) {
      ADD_FAILURE() << "not in " << kRussian.filename() << " (run lupdate): " << text.first << ": "
                    << text.second;
      continue;
    }
    EXPECT_TRUE(it->second.Finished && !it->second.Translation.empty())
        << "not translated: " << text.first << ": " << text.second;
  }
  // A text no source asks for any more is dead weight a translator keeps translating.
  for (const auto& [text, message] : russian)
    EXPECT_TRUE(asked.count(text) || !message.Finished)
        << "asked for by no source: " << text.first << ": " << text.second;
}

TEST(Translations, EachTranslationKeepsTheMarksOfItsSource) {
  // The check itself, on the faults it is there to find.
  EXPECT_EQ(Marks("%1, line %2: %3"), "%1 %2 %3");
  EXPECT_EQ(Marks("%2 из %1"), "%1 %2");
  EXPECT_NE(Marks("%1, line %2: %3"), Marks("%1, строка %2"));
  EXPECT_NE(Marks("%1 and %2 more"), Marks("%1 и ещё %1"));
  EXPECT_EQ(Marks("100% sure"), "");

  for (const auto& [text, message] : RussianMessages()) {
    if (!message.Finished) continue;
    EXPECT_EQ(Marks(message.Translation), Marks(text.second))
        << text.first << ": " << text.second << "\n  translated as: " << message.Translation;
  }
}

}  // namespace
}  // namespace rsbn
