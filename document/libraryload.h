// The beacon library RSBN.db read on a worker thread, so that the window shows itself
// without waiting for it, and handed over once: when the start-up work asks for it, or
// earlier when a command needs it, waiting for the worker then if it has not finished.
#pragma once

#include "core/beacons.h"
#include "document/libraryfile.h"

#include <QFuture>

#include <memory>

namespace rsbn {

struct LoadedLibrary {
  std::unique_ptr<BeaconLibrary> Library;  // loaded; its Report says how the load went
  LibraryPlace Place;                      // where it was looked for
};

class LibraryLoad {
 public:
  LibraryLoad();
  ~LibraryLoad();  // waits for a worker still reading
  LibraryLoad(const LibraryLoad&) = delete;
  LibraryLoad& operator=(const LibraryLoad&) = delete;

  // Starts reading the library FindLibraryFile finds now, on a worker thread; once.
  void Start();
  // The library read by the worker, waiting for it; read here and now when Start never ran.
  // Once: later calls give a library still pending.
  LoadedLibrary Take();

 private:
  QFuture<std::shared_ptr<LoadedLibrary>> reading_;
  bool started_ = false;
  bool taken_ = false;
};

// Finds and reads the library on the calling thread.
LoadedLibrary ReadLibrary();

}  // namespace rsbn
