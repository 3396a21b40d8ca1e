/*
 * Opens the program's help: a help file in the start directory first, then the manual from the
 * help folders in the locale's language or, failing that, the other language, else a message
 * naming where it looked. FindIn returns the first existing file over the folders in order,
 * HelpManualFile applies the language fallback on top of it, and OpenHelp routes every outcome
 * through Interaction.
 */
#include "ui/help.h"

#include "core/datafiles.h"
#include "ui/interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rsbn {
namespace {

constexpr const char* kHelpFile = "Velmarin.hlp";

QString ManualName(bool russian) {
  return russian ? QStringLiteral("manual.ru.html") : QStringLiteral("manual.en.html");
}

// Folders are tried in order, so an earlier folder's copy wins; an empty result means no folder
// holds the name, which is also what an empty folder list gives.
QString FindIn(const QStringList& folders, const QString& name) {
  for (const QString& folder : folders)
    if (const QFileInfo file(QDir(folder).filePath(name)); file.isFile())
      return file.absoluteFilePath();
  return {};
}

}  // namespace

QStringList HelpFolders() {
  QStringList folders;
  for (const std::filesystem::path& folder : DataFolders())
    folders << QString::fromStdString((folder / "help").string());
  return folders;
}

QString HelpManualFile(const QStringList& folders, const QLocale& locale) {
  // Any language other than Russian counts as English, so a German locale looks for manual.en.html
  // first.
  const bool russian = locale.language() == QLocale::Russian;
  const QString own = FindIn(folders, ManualName(russian));
  return own.isEmpty() ? FindIn(folders, ManualName(!russian)) : own;
}

void OpenHelp(Interaction& ask, QWidget* parent, const QString& startDir,
              const QStringList& folders, const QLocale& locale) {
  // An empty startDir makes QDir refer to the working directory, so the help file is then looked
  // for there.
  const QString helpFile = QDir::toNativeSeparators(QDir(startDir).filePath(kHelpFile));
  if (QFileInfo(helpFile).isFile()) {
    ask.OpenDocument(helpFile);
    return;
  }
  if (const QString manual = HelpManualFile(folders, locale); !manual.isEmpty()) {
    ask.OpenDocument(manual);
    return;
  }
  // The message always names the Russian manual, whichever language was looked for first.
  ask.ShowMessage(
      parent, QMessageBox::Information,
      QCoreApplication::translate("Help",
                                  "Справка не найдена: нет ни файла %1, ни руководства программы "
                                  "(%2 в %3).")
          .arg(QFileInfo(helpFile).absoluteFilePath(), ManualName(true),
               folders.join(QStringLiteral(", "))));
}

}  // namespace rsbn
