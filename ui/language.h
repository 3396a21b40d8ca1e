// The language the programs speak: Russian or English.
//
// Russian is the source language of the windows' texts and English that of the engine's
// messages; each ships with a translation into the other. The language follows the
// system's, unless the navigator chose one in the settings (it takes effect at the next
// start, since the windows are built in one language).
#pragma once

#include <QString>

class QLocale;
class QSettings;

namespace rsbn {

// What the navigator chose in the settings.
enum class LanguageChoice { System, Russian, English };

LanguageChoice ReadLanguageChoice(const QSettings& settings);
void WriteLanguageChoice(QSettings& settings, LanguageChoice choice);

// "ru" or "en": the choice, or for System Russian when the system's first user-interface
// language is Russian and English otherwise.
QString ResolveLanguage(LanguageChoice choice, const QLocale& system);

// Makes the program speak the language ("ru" or "en") from now on: passes the engine's and
// the command line's messages through the program's translation and, when an application
// object exists, installs that translation and, for Russian, Qt's own (its dialogs and
// buttons) into it. Texts without a translation keep their sources; an empty language
// removes every translation, so that all texts show their sources.
void InstallLanguage(const QString& language);

// The language InstallLanguage last installed ("ru" when none was).
QString InstalledLanguage();

}  // namespace rsbn
