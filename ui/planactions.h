// The main window's flight plans of other programs: "Импорт" asks for a plan of any format
// the engine reads, and "Экспорт плана..." writes the route in the format of the filter
// the user chose.
#pragma once

#include <QObject>

namespace rsbn {

class FileActions;
class WindowContext;

class PlanActions : public QObject {
 public:
  // Both must outlive the actions.
  PlanActions(WindowContext& context, FileActions& files, QObject* parent = nullptr);

  // "Импорт", after the unsaved-changes question.
  void Import();
  // "Экспорт плана...".
  void ExportPlan();

 private:
  WindowContext& context_;
  FileActions& files_;
};

}  // namespace rsbn
