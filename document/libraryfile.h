// Where the window reads the beacon library RSBN.db: the working directory first, then the
// user's data folder (QStandardPaths::AppDataLocation, ~/.local/share/rsbn-route on Linux).
#pragma once

#include <QString>
#include <QStringList>

namespace rsbn {

struct LibraryPlace {
  QString File;  // the library to read: the first that exists, else the first looked at
  bool Found = false;
  QStringList Folders;  // where it was looked for, in order, absolute
};

LibraryPlace FindLibraryFile();

// What the status bar says when there is no library: where it was looked for.
QString LibraryMissingText(const LibraryPlace& place);

}  // namespace rsbn
