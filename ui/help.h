// "Справка": the help file Velmarin.hlp of the start directory where one is present, else
// the program's own manual (HTML, opened in the browser), else a message saying neither is
// there. Everything goes through Interaction, so tests see what would open.
#pragma once

#include "ui/language.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class QWidget;

namespace rsbn {

class Interaction;

// The folders the manual is looked for in: help/ of each folder of the shipped files
// (core/datafiles.h), in their order.
QStringList HelpFolders();

// The manual in the language of `locale` (Russian for a Russian locale, English otherwise),
// from the first of `folders` that holds it; the other language's when none holds that one;
// empty when there is no manual.
QString HelpManualFile(const QStringList& folders, const QLocale& locale);

// Opens `startDir`/Velmarin.hlp when it exists, else the manual in the language the
// program speaks (`locale`), else shows why neither opens. An empty `startDir` (before the start-up
// work) is the working directory.
void OpenHelp(Interaction& ask, QWidget* parent, const QString& startDir,
              const QStringList& folders = HelpFolders(),
              const QLocale& locale = QLocale(InstalledLanguage()));

}  // namespace rsbn
