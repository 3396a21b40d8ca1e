// The editor fields of the selected point, "ППМ" and "Маяк": they show the point the
// selection shows, and each field stores its own value into the point, through the
// document, when the user types into it or picks an item; a value set by the program
// stores nothing, and with no point selected nothing is stored. A position no field could
// hold shows its fault in the field and stays out of the point.
#pragma once

#include "document/pointfields.h"

#include <QObject>

#include <array>

class QWidget;

namespace rsbn {

class WindowContext;
struct MainWindowUi;

class PointEditor : public QObject {
 public:
  // `ui` holds the fields; `context` must outlive the editor.
  PointEditor(const MainWindowUi& ui, WindowContext& context, QObject* parent = nullptr);

  // Shows the point at `index` of the route (-1: none; the fields are blank and disabled).
  void ShowPoint(int index);

 private:
  void ShowNoPoint();
  void ShowVariation(float variation);
  void FieldEdited(std::size_t field, QWidget& widget);

  const MainWindowUi& ui_;
  WindowContext& context_;
  std::array<QWidget*, kPointFieldCount> fields_;
};

// What a field's widget holds now: a hemisphere list's item, a masked field's text as
// shown, or an edit field's text.
FieldValue ReadField(const QWidget& widget);

}  // namespace rsbn
