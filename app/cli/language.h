// The language the command-line program speaks: Russian when the system asks for it,
// English otherwise. The Russian texts are the program's translation file, compiled into
// the program (app/cli/tstable.cpp), so that speaking it loads no library.
#pragma once

#include "core/text.h"

#include <string_view>

namespace rsbn::cli {

// Whether the system's first language for messages is Russian, read from the environment
// as the window program's Qt reads it: the first entry of LANGUAGE, else the locale of
// LC_ALL, LC_MESSAGES or LANG (the first that is set).
bool SystemAsksForRussian();

// Makes the program's and the engine's messages Russian from now on.
void SpeakRussian();
// The translator SpeakRussian installed, nullptr before (English).
Translator InstalledTranslator();

// The Russian translation of a text of a context, or nothing when there is none.
const char* RussianText(std::string_view context, std::string_view source);

}  // namespace rsbn::cli
