#include "ui/pointeditor.h"

#include "core/editfields.h"
#include "core/format.h"
#include "document/commands.h"
#include "document/pointfields.h"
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
void SetValue(MaskEdit& field, const std::string& utf8) {
  const QString text = FromUtf8(utf8);
  if (field.Value() != text) field.SetValue(text);
}

// Fills a position's fields (zeros for none: the masked fields always hold digits);
// nothing is stored.
void ShowPosition(const PositionFields& f, const std::optional<LatLonDeg>& position) {
  const LatLonDeg shown = position.value_or(LatLonDeg{});
  const GeoCoord lat = FieldCoord(shown.Lat);
  const GeoCoord lon = FieldCoord(shown.Lon);
  f.LatitudeHemisphere->SetFlag(lat.Hemi);
  SetValue(*f.Latitude, FormatLatitude(lat.Deg, lat.Min));
  f.LongitudeHemisphere->SetFlag(lon.Hemi);
  SetValue(*f.Longitude, FormatLongitude(lon.Deg, lon.Min));
}

}  // namespace

FieldValue ReadField(const QWidget& widget) {
  if (const auto* list = qobject_cast<const HemiBox*>(&widget)) return {{}, list->Flag()};
  // A masked field is read as shown: its text() drops the zeros.
  if (const auto* masked = qobject_cast<const MaskEdit*>(&widget)) return {masked->ValueText()};
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return {(edit->text()).toStdString()};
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
  // A typed beacon name may bring a library beacon: its channel and position show at once
  // (the name field itself keeps its text as typed).
  connect(&context.Document(), &RouteDocument::fieldEdited, this, [this](int index, int field) {
    if (field == static_cast<int>(kBeaconNameField)) ShowPoint(index);
  });
}

void PointEditor::ShowPoint(int index) {
  const Route& route = context_.Document().Route();
  if (index < 0 || index >= static_cast<int>(route.Points.size())) return ShowNoPoint();
  const Waypoint& p = route.Points[static_cast<std::size_t>(index)];
  ui_.waypointGroup->setEnabled(true);
  ui_.beaconGroup->setEnabled(true);
  SetText(*ui_.waypointNameField, FromUtf8(p.Name));
  SetValue(*ui_.frequencyField, FormatFrequency(static_cast<float>(p.Frequency)));
  ShowPosition(ui_.waypoint, p.Position);
  ShowVariation(static_cast<float>(p.MagVarDeg));
  const Beacon* beacon = p.AssignedBeacon ? &*p.AssignedBeacon : nullptr;
  SetText(*ui_.beaconNameField, beacon ? FromUtf8(beacon->Name) : QString());
  SetValue(*ui_.channelField, ChannelFieldText(beacon ? beacon->Channel : 0));
  ShowPosition(ui_.beacon, beacon ? beacon->Position : std::nullopt);
  // A position the point holds but could not hold is shown as a fault too.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (PointFields()[i].Fault)
      if (auto* edit = qobject_cast<MaskEdit*>(fields_[i]))
        ShowFault(*edit, QString::fromUtf8(PointFields()[i].Fault(edit->ValueText())));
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
  SetText(*ui_.waypointNameField, {});
  SetValue(*ui_.frequencyField, FormatFrequency(0));
  ShowPosition(ui_.waypoint, std::nullopt);
  ShowVariation(0);
  SetText(*ui_.beaconNameField, {});
  SetValue(*ui_.channelField, ChannelFieldText(0));
  ShowPosition(ui_.beacon, std::nullopt);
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
