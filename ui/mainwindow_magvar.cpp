// The main window's magnetic variation from the World Magnetic Model: the button "WMM"
// beside "Склонение" fills the selected point, "Опции" > "Склонение по WMM для всех ППМ"
// every point, at the date of the settings ("Дата для склонения"). Each fill is one step of
// the history, and the route is calculated after it as after every change.
#include "ui/mainwindow_p.h"

#include "core/editfields.h"
#include "core/format.h"
#include "core/routemagvar.h"
#include "ui/settingsdialog.h"

#include <QFile>

#include <filesystem>

namespace rsbn {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Reads the model unless it is in memory already; the model stays unread on an error.
FileReport ReadModel(MagneticModel& model, const QString& file) {
  if (model.Loaded()) return {};
  return LoadMagneticModel(
      model, MagneticModelFile(std::filesystem::path(QFile::encodeName(file).toStdString())));
}

// A variation the editor field cannot show (100° or more, only near a magnetic pole) would
// be shown wrong there: the point keeps the one it had, and a warning names it.
void KeepWhatTheFieldCannotShow(const RouteList& before, RouteList& after, MagVarReport& report) {
  for (std::size_t i = 0; i < after.Points.size() && i < before.Points.size(); ++i) {
    float& variation = after.Points[i].MagVar;
    const float old = before.Points[i].MagVar;
    if (variation == old || MagVarFieldHolds(variation)) continue;
    report.Warnings.push_back(
        {static_cast<std::int32_t>(i), "variation " + FormatByPattern("0.0", variation) +
                                           " not filled: the field shows at most 99.9 either way"});
    variation = old;
    --report.Filled;
  }
}

}  // namespace

void MainWindow::Impl::WayMagWmmClick() {
  if (const int row = SelectedRow()) FillVariation(row);
}

void MainWindow::Impl::MagVarAll1Click() { FillVariation(0); }

const MagneticModel* MainWindow::Impl::EnsureMagneticModel() {
  const FileReport report = ReadModel(magneticModel, magneticModelFile);
  if (magneticModel.Loaded()) return &magneticModel;
  ask->ShowMessage(&q, QMessageBox::Critical,
                   MainWindow::tr("Модель WMM не прочитана, склонение не заполнено.\n%1")
                       .arg(Utf8(report.Text())));
  return nullptr;
}

// A date is checked against the model when the model can be read; without it the date is
// taken, and a fill says why it cannot run.
bool MainWindow::Impl::CheckMagVarDate(CalendarDate date) {
  ReadModel(magneticModel, magneticModelFile);
  if (!magneticModel.Loaded()) return true;
  const std::string fault = magneticModel.DateFault(date);
  if (fault.empty()) return true;
  ask->ShowMessage(&q, QMessageBox::Warning,
                   MainWindow::tr("Дата для склонения не принята: %1").arg(Utf8(fault)));
  return false;
}

// `row` counted from 1; 0 fills every point.
void MainWindow::Impl::FillVariation(int row) {
  const MagneticModel* wmm = EnsureMagneticModel();
  if (!wmm) return;
  const CalendarDate date = optionsDlg->MagVarDate();
  const QString dateText = Utf8(DateText(date));
  MagVarReport report;
  model->ShowAll(CurrentDisplay());
  editor->Change(
      row ? MainWindow::tr("Склонение по WMM") : MainWindow::tr("Склонение по WMM для всех ППМ"),
      [&](RouteList& after) {
        report = row ? FillMagVar(after, row - 1, *wmm, date) : FillAllMagVar(after, *wmm, date);
        KeepWhatTheFieldCannotShow(route, after, report);
      },
      SelectedRow());
  GridClick();
  if (!report.Ok()) {
    ask->ShowMessage(&q, QMessageBox::Critical,
                     MainWindow::tr("Склонение не заполнено: %1.\nДата для склонения задаётся в "
                                    "«Настройках».")
                         .arg(Utf8(report.Error)));
    return;
  }
  Status(MainWindow::tr("Склонение по WMM на %1: %2 ППМ").arg(dateText).arg(report.Filled));
  if (!report.Warnings.empty())
    ask->ShowMessage(
        &q, QMessageBox::Warning,
        MainWindow::tr("Склонение по WMM на %1:\n%2").arg(dateText, Utf8(report.Text(route))));
}

}  // namespace rsbn
