/*
 * Looks for the library in an ordered list of folders: the current directory, then the application
 * data folder when Qt gives one. It takes the first folder where a regular file of that name
 * exists; when none has it, the path in the first folder is returned with Found false.
 */
#include "document/libraryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rsbn {
namespace {

constexpr const char* kLibraryFile = "RSBN.db";

}  // namespace

LibraryPlace FindLibraryFile() {
  LibraryPlace place;
  place.Folders << QDir::currentPath();
  if (const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
      !data.isEmpty())
    place.Folders << data;
  for (const QString& folder : place.Folders)
    if (QFileInfo(QDir(folder).filePath(kLibraryFile)).isFile()) {
      place.File = QDir(folder).filePath(kLibraryFile);
      place.Found = true;
      return place;
    }
  // Folders is never empty here, because the current directory is always added first.
  place.File = QDir(place.Folders.first()).filePath(kLibraryFile);
  return place;
}

QString LibraryMissingText(const LibraryPlace& place) {
  QStringList folders;
  for (const QString& folder : place.Folders) folders << QDir::toNativeSeparators(folder);
  // The folders are shown with native separators and joined by a translated " и в ".
  return QCoreApplication::translate("Library", "Библиотека маяков %1 не найдена; её ищут в %2")
      .arg(QString::fromLatin1(kLibraryFile),
           folders.join(QCoreApplication::translate("Library", " и в ")));
}

}  // namespace rsbn
