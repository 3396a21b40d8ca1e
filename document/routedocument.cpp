/*
 * Holds the route, its computed figures, the beacon library and the undo history, and applies the
 * runs of points that the history's steps replay. The file is not stored beside the route: it is
 * found in the latest applied OpenStep, or in initialFile_ when there is none. Undoing past an
 * Open therefore gives back the earlier file.
 */
#include "document/routedocument.h"

#include "document/routedelta.h"
#include "document/steps.h"

#include <QFile>
#include <QUndoStack>

#include <algorithm>

namespace rsbn {

RouteDocument::RouteDocument(QObject* parent)
    : QObject(parent), library_(std::make_unique<BeaconLibrary>()), history_(new QUndoStack(this)) {
  history_->setObjectName(QStringLiteral("undoStack"));
  // A new document starts with one blank point, as DeletePoint also keeps it.
  route_.Points.emplace_back();
  figures_ = ComputeFigures(route_);
  connect(history_, &QUndoStack::indexChanged, this, &RouteDocument::fileChanged);
  connect(history_, &QUndoStack::cleanChanged, this, &RouteDocument::fileChanged);
}

// The steps refer to the document: they go first.
RouteDocument::~RouteDocument() {
  // Signals are blocked so that clearing the history reaches no slot of a document being
  // destroyed.
  const QSignalBlocker quiet(history_);
  history_->clear();
}

const DocumentFile& RouteDocument::File() const { return CurrentFile(); }

DocumentFile& RouteDocument::CurrentFile() const {
  // index() is the number of applied steps, so the search runs newest first over applied steps
  // only.
  for (int i = history_->index() - 1; i >= 0; --i)
    if (const auto* step = dynamic_cast<const OpenStep*>(history_->command(i))) return step->File();
  return initialFile_;
}

bool RouteDocument::Modified() const { return !history_->isClean(); }

void RouteDocument::SetSettings(const DocumentSettings& settings) {
  settings_ = settings;
  emit settingsChanged();
}

void RouteDocument::SetLibrary(std::unique_ptr<BeaconLibrary> library) {
  library_ = std::move(library);
  emit libraryChanged();
}

void RouteDocument::MarkSaved(const QString& file) {
  DocumentFile& current = CurrentFile();
  current.File = file;
  current.Origin = file;
  // A file whose extension is not recognised takes the kRoute format.
  current.Format =
      FormatFromExtension(QFile::encodeName(file).toStdString()).value_or(PlanFormat::kRoute);
  // The history's current index becomes the clean point.
  history_->setClean();
  emit fileChanged();
}

void RouteDocument::Replace(const RouteDelta& delta, bool forward) {
  const auto& gone = forward ? delta.Before : delta.After;
  const auto& come = forward ? delta.After : delta.Before;
  auto& points = route_.Points;
  // Positions in both runs are overwritten in place, and the rest are inserted or erased.
  // Replacing 2 points by 3 at First 1 copies 2 and inserts 1 at position 3.
  const auto at = points.begin() + delta.First;
  const auto removed = static_cast<std::ptrdiff_t>(gone.size());
  const auto inserted = static_cast<std::ptrdiff_t>(come.size());
  const std::ptrdiff_t kept = std::min(removed, inserted);
  std::copy(come.begin(), come.begin() + kept, at);
  if (inserted > removed)
    points.insert(at + kept, come.begin() + kept, come.end());
  else if (removed > inserted)
    points.erase(at + kept, at + removed);
  // Difference sets DataBefore and DataAfter together, so one test covers both.
  if (delta.DataBefore) route_.Data = forward ? *delta.DataAfter : *delta.DataBefore;
  figures_ = ComputeFigures(route_);
  // Views receive the first position and the counts removed and inserted, in the direction just
  // applied.
  emit pointsReplaced(delta.First, static_cast<int>(removed), static_cast<int>(inserted));
}

}  // namespace rsbn
