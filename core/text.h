// Texts meant for people, in the reader's language.
//
// The engine writes its messages in English. A program that can translate installs a
// translator at start; every message then passes through it, so the engine needs no
// translation machinery of its own. Each text is written where it is used, as
//
//   Arg(Translate("core", "line %1: latitude %2 is out of range"), {Line, Quoted})
//
// and the translation tools find it there by the call's name.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rsbn {

// Gives the translation of a source text of a context, in UTF-8, or the source itself.
using Translator = std::string (*)(const char* context, const char* source);

// Installs the translator used from now on; nullptr restores the English sources.
void SetTranslator(Translator translator);

// The source text in the reader's language: the installed translator's answer, or the
// source itself when none is installed.
std::string Translate(const char* context, const char* source);

// The text with %1 ... %9 replaced by the arguments, each mark once, in one pass (so an
// argument that itself holds "%2" is left as it is). A mark without an argument stays.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

// The length of the well-formed UTF-8 character that starts at text[i] (no stray or
// overlong forms, no surrogates), or 0 when none starts there.
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Appends the UTF-8 form of the code point `cp`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace rsbn
