// The open route: the route itself, the beacon library, the file it came from and goes to,
// the settings it is shown by, and its history of changes (undo and redo). Every change is
// one call of command.h, which pushes one step onto the history; the document then says
// what changed, and the views (table, fields, map, title, status bar) listen. Nothing else
// changes the route.
//
// The values computed from the route (azimuth, range, track, course, leg) are kept here,
// computed anew after every change, so every view reads the same current ones.
//
// A new document holds one blank point and no file, and is unchanged.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/figures.h"
#include "core/model.h"
#include "core/plans/detect.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QUndoStack;

namespace rsbn {

struct RouteDelta;

// The file of a route, for the title and "Сохранить".
struct DocumentFile {
  QString File;    // the route file saving writes; empty for a new or imported route
  QString Origin;  // the route or plan file the title names: the one it was opened from
  std::optional<PlanFormat> Format;  // the format Origin was read as; none for a new route
};

// What the route is shown by: how beacon names are shortened and the decimal separator of
// the number cells, and how far a beacon is received (a range beyond it is marked).
struct DocumentSettings {
  DisplaySettings Display;
  double ReachKm = kDefaultReachKm;
};

class RouteDocument : public QObject {
  Q_OBJECT
 public:
  explicit RouteDocument(QObject* parent = nullptr);
  ~RouteDocument() override;

  const rsbn::Route& Route() const { return route_; }
  int PointCount() const { return static_cast<int>(route_.Points.size()); }
  // What is computed for every point, in route order, for the route as it stands.
  const std::vector<PointFigures>& Figures() const { return figures_; }
  // The library; pending until SetLibrary hands one over.
  const BeaconLibrary& Library() const { return *library_; }
  // The file of the route as it stands at the history's current step: the one the last
  // opening step at or below it opened (as a save has renamed it since), else the file of
  // the route before any opening: none, or the one it was first saved to.
  const DocumentFile& File() const;
  // Whether the route differs from what was last opened or saved: the history is not at
  // its clean step.
  bool Modified() const;
  const DocumentSettings& Settings() const { return settings_; }
  QUndoStack& History() const { return *history_; }

  // The settings in effect from now on; the views redraw by them.
  void SetSettings(const DocumentSettings& settings);
  // A library read elsewhere (on a worker thread, say) takes the place of the one held.
  void SetLibrary(std::unique_ptr<BeaconLibrary> library);
  // The route has been written to `file`: it is now the route's file, and the history's
  // current step its clean one.
  void MarkSaved(const QString& file);

 signals:
  // Points [first, first + removed) were replaced by `inserted` points, now at
  // [first, first + inserted). Points replaced one for one changed in place.
  void pointsReplaced(int first, int removed, int inserted);
  // The user typed or picked field `field` (position in PointFields()) of the point at
  // `index`: the field shows the value already, and the selection stays.
  void fieldEdited(int index, int field);
  // A change, its undo or its redo has run (also a change that found nothing to change):
  // the row it leaves selected, counted from 1, to be clamped to the route.
  void changeApplied(int row);
  // A route read from a file replaced the route, or the undo or redo of an opening put the
  // other route back.
  void routeOpened();
  void libraryChanged();
  // The file, or whether the route differs from it, changed.
  void fileChanged();
  void settingsChanged();
  // A word for the status bar about the change just made ("3 beacons are named ...").
  void noted(const QString& text);

 private:
  friend class RouteStep;
  // Replaces the run of `delta`: Before by After (`forward`), or back.
  void Replace(const RouteDelta& delta, bool forward);
  // The file File() gives, to be renamed by a save.
  DocumentFile& CurrentFile() const;

  rsbn::Route route_;
  std::vector<PointFigures> figures_;
  std::unique_ptr<BeaconLibrary> library_;
  DocumentSettings settings_;
  mutable DocumentFile initialFile_;  // the file below every opening step
  QUndoStack* history_;
};

}  // namespace rsbn
