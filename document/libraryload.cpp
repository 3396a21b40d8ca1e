/*
 * Reads the beacon library either at once on the calling thread (ReadLibrary) or through a
 * LibraryLoad, which starts a QtConcurrent worker in Start and hands its result over once in Take.
 */
#include "document/libraryload.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace rsbn {

LoadedLibrary ReadLibrary() {
  LoadedLibrary loaded;
  loaded.Place = FindLibraryFile();
  loaded.Library = std::make_unique<BeaconLibrary>();
  loaded.Library->EnsureLoaded(QFile::encodeName(loaded.Place.File).toStdString());
  return loaded;
}

LibraryLoad::LibraryLoad() = default;

LibraryLoad::~LibraryLoad() {
  // Waits so that no worker is still running after the loader is gone.
  if (started_) reading_.waitForFinished();
}

void LibraryLoad::Start() {
  // Start after Take does nothing, so the library is never read twice.
  if (started_ || taken_) return;
  started_ = true;
  // The place is found here, before the worker runs: it depends on the working directory.
  LibraryPlace place = FindLibraryFile();
  reading_ = QtConcurrent::run([place = std::move(place)] {
    auto loaded =
        std::make_shared<LoadedLibrary>(LoadedLibrary{std::make_unique<BeaconLibrary>(), place});
    loaded->Library->EnsureLoaded(QFile::encodeName(place.File).toStdString());
    return loaded;
  });
}

LoadedLibrary LibraryLoad::Take() {
  // A second Take gets a fresh BeaconLibrary that was never loaded and an empty place.
  if (taken_) return {std::make_unique<BeaconLibrary>(), {}};
  taken_ = true;
  if (!started_) return ReadLibrary();
  // result() blocks until the worker finishes; the LoadedLibrary is moved out of the shared copy.
  return std::move(*reading_.result());
}

}  // namespace rsbn
