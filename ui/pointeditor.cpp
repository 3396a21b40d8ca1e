#include "ui/pointeditor.h"

#include "core/editfields.h"
#include "core/format.h"
#include "document/commands.h"
#include "document/routedocument.h"
#include "ui/mainwindow.h"
#include "ui/mainwindowui.h"
#include "ui/routeselection.h"
#include "ui/widgets.h"
#include "ui/windowcontext.h"

#include <QGroupBox>
#include <QLineEdit>

namespace rsbn {
namespace {

// Sets a field's text only when it differs, so that a field being typed into keeps its
// cursor.
void SetText(QLineEdit& field, const QString& text) {
  if (field.text() != text) field.setText(text);
}
void SetValue(MaskEdit& field, const std::string& cp1251) {
  const QString text = FromCp1251(cp1251);
  if (field.Value() != text) field.SetValue(text);
}

// Fills a position's fields; nothing is stored.
void ShowPosition(const PositionFields& f, const GeoPos& pos) {
  f.LatitudeHemisphere->SetFlag(pos.Lat.Hemi);
  SetValue(*f.Latitude, FormatLatitude(pos.Lat.Deg, pos.Lat.Min));
  f.LongitudeHemisphere->SetFlag(pos.Lon.Hemi);
  SetValue(*f.Longitude, FormatLongitude(pos.Lon.Deg, pos.Lon.Min));
}

}  // namespace

FieldValue ReadField(const QWidget& widget) {
  if (const auto* list = qobject_cast<const HemiBox*>(&widget)) return {{}, list->Flag()};
  // A masked field is read as shown: its text() drops the zeros.
  if (const auto* masked = qobject_cast<const MaskEdit*>(&widget)) return {masked->ValueBytes()};
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return {ToCp1251(edit->text())};
  return {};
}

PointEditor::PointEditor(const MainWindowUi& ui, WindowContext& context, QObject* parent)
    : QObject(parent), ui_(ui), context_(context), fields_(ui.PointFieldWidgets()) {
  auto* keys = new HistoryKeys(this);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    QWidget* widget = fields_[i];
    const auto store = [this, i, widget] { context_.Guarded([&] { FieldEdited(i, *widget); }); };
    if (auto* list = qobject_cast<HemiBox*>(widget)) {
      connect(list, &QComboBox::activated, this, store);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      connect(edit, &QLineEdit::textEdited, this, store);
      edit->installEventFilter(keys);
      // A file dragged over a field is for the window, not the field's text.
      edit->setAcceptDrops(false);
    }
  }
  connect(&context.Selection(), &RouteSelection::pointShown, this, &PointEditor::ShowPoint);
}

void PointEditor::ShowPoint(int index) {
  const RouteList& route = context_.Document().Route();
  if (index < 0 || index >= RouteCount(route)) return ShowNoPoint();
  const RoutePoint& p = route.Points[static_cast<std::size_t>(index)];
  ui_.waypointGroup->setEnabled(true);
  ui_.beaconGroup->setEnabled(true);
  SetText(*ui_.waypointNameField, FromCp1251(NameText(p.WayName)));
  SetValue(*ui_.frequencyField, FormatFrequency(p.Frequency));
  ShowPosition(ui_.waypoint, p.WayPos());
  ShowVariation(p.MagVar);
  SetText(*ui_.beaconNameField, FromCp1251(NameText(p.RSBNName)));
  SetValue(*ui_.channelField, ChannelFieldText(p.Channel));
  ShowPosition(ui_.beacon, p.RSBNPos());
  // A position the point holds but could not hold is shown as a fault too.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (PointFields()[i].Fault)
      if (auto* edit = qobject_cast<MaskEdit*>(fields_[i]))
        ShowFault(*edit, QString::fromUtf8(PointFields()[i].Fault(edit->ValueBytes())));
}

// A variation the field cannot show (100° or more, only near the magnetic poles) is left
// out of it, and the field says why; the route and the table keep the value as it is.
void PointEditor::ShowVariation(float variation) {
  MaskEdit& field = *ui_.variationField;
  const bool holds = MagVarFieldHolds(variation);
  // The mask would show a blank field as "00.0": without its mask the field is empty, and
  // it takes no typing until it shows a variation again.
  if (holds && field.inputMask().isEmpty()) field.setInputMask(kMagVarMask);
  if (!holds) field.setInputMask(QString());
  field.setReadOnly(!holds);
  SetValue(field, holds ? FormatMagVar(variation) : std::string());
  ShowFault(field,
            holds ? QString()
                  : MainWindow::tr("Склонение %1 не помещается в поле; в маршруте оно хранится "
                                   "как есть")
                        .arg(static_cast<double>(variation), 0, 'f', 1));
  if (holds) field.setToolTip(MagVarSignTip());
}

// With no point to show, the fields are blank and cannot be typed into.
void PointEditor::ShowNoPoint() {
  const RoutePoint blank = BlankPoint();
  SetText(*ui_.waypointNameField, {});
  SetValue(*ui_.frequencyField, FormatFrequency(blank.Frequency));
  ShowPosition(ui_.waypoint, blank.WayPos());
  ShowVariation(blank.MagVar);
  SetText(*ui_.beaconNameField, {});
  SetValue(*ui_.channelField, ChannelFieldText(blank.Channel));
  ShowPosition(ui_.beacon, blank.RSBNPos());
  for (MaskEdit* edit :
       {ui_.waypoint.Latitude, ui_.waypoint.Longitude, ui_.beacon.Latitude, ui_.beacon.Longitude})
    ShowFault(*edit, {});
  ui_.waypointGroup->setEnabled(false);
  ui_.beaconGroup->setEnabled(false);
}

// An impossible position shows its fault in the field and stays out of the point; the
// fault goes when the text becomes possible.
void PointEditor::FieldEdited(std::size_t field, QWidget& widget) {
  const int row = context_.SelectedRow();
  if (row == 0) return;
  const FieldValue value = ReadField(widget);
  if (const auto fault = PointFields()[field].Fault) {
    const QString text = QString::fromUtf8(fault(value.Text));
    ShowFault(static_cast<QLineEdit&>(widget), text);
    if (!text.isEmpty()) return;
  }
  command::EditField(context_.Document(), row - 1, field, value);
}

}  // namespace rsbn
