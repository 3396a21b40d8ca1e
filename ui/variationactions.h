// The magnetic variation from the World Magnetic Model: the button "WMM" beside
// "Склонение" fills the selected point, "Опции" > "Склонение по WMM для всех ППМ" every
// point, at the date of the settings ("Дата для склонения"). Each fill is one change of the
// route, calculated after it as after every change.
#pragma once

#include "core/calendar.h"
#include "core/magvar.h"

#include <QObject>
#include <QString>

namespace rsbn {

class SettingsDialog;
class WindowContext;

class VariationActions : public QObject {
 public:
  // `settings` gives the date; both must outlive the actions.
  VariationActions(WindowContext& context, const SettingsDialog& settings,
                   QObject* parent = nullptr);

  // "WMM": the selected point's variation; nothing without a selected point.
  void FillSelected();
  // Every point's variation.
  void FillAll();
  // Whether the model takes `date`; tells the user why not. Without a model the date is
  // taken, and a fill says why it cannot run.
  bool CheckDate(CalendarDate date);
  // Where the model's coefficients are read from (empty: the program's own copy); takes
  // effect at the next use of the model.
  void SetModelFile(const QString& file);

 private:
  // The model, read on first use; null, with the reason shown, when it cannot be read.
  const MagneticModel* EnsureModel();
  // Fills the variation of the point of `row`, or of every point for row 0, as one step.
  void Fill(int row);

  WindowContext& context_;
  const SettingsDialog& settings_;
  MagneticModel model_;  // read on first use from modelFile_
  QString modelFile_;    // empty: where the program's data lies
};

}  // namespace rsbn
