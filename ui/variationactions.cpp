/*
 * Fills the points' magnetic variation from the WMM model, for the selected point or for every
 * point, as one route change through command::ChangeRoute. The model is read from the set file
 * only when first needed and kept in model_ until SetModelFile replaces the file. EnsureModel and
 * CheckDate both rely on this reading. The date comes from the settings dialog, and CheckDate has
 * the shape of that dialog's date check. Variations the editor field cannot show are put back and
 * warned about, and the result goes to the status bar or to a message.
 */
#include "ui/variationactions.h"

#include "core/editfields.h"
#include "core/format.h"
#include "core/routemagvar.h"
#include "document/commands.h"
#include "document/routedocument.h"
#include "ui/mainwindow.h"
#include "ui/settingsdialog.h"
#include "ui/windowcontext.h"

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
void KeepWhatTheFieldCannotShow(const Route& before, Route& after, MagVarReport& report) {
  // Only points present in both routes are compared.
  for (std::size_t i = 0; i < after.Points.size() && i < before.Points.size(); ++i) {
    double& variation = after.Points[i].MagVarDeg;
    const double old = before.Points[i].MagVarDeg;
    // Unchanged values and values the field can hold are left as filled.
    if (variation == old || MagVarFieldHolds(static_cast<float>(variation))) continue;
    report.Warnings.push_back(
        {static_cast<std::int32_t>(i), "variation " + FormatByPattern("0.0", variation) +
                                           " not filled: the field shows at most 99.9 either way"});
    variation = old;
    // With 5.0 before and 101.3 after, the point gets 5.0 back, a warning quoting "101.3" is
    // added, and Filled drops by one so the count covers only the values kept.
    --report.Filled;
  }
}

}  // namespace

VariationActions::VariationActions(WindowContext& context, const SettingsDialog& settings,
                                   QObject* parent)
    : QObject(parent), context_(context), settings_(settings) {}

void VariationActions::FillSelected() {
  // A selected row of 0 fills nothing here, since Fill would read 0 as every point.
  if (const int row = context_.SelectedRow()) Fill(row);
}

void VariationActions::FillAll() { Fill(0); }

void VariationActions::SetModelFile(const QString& file) {
  modelFile_ = file;
  // Emptying the model makes the next use read the new file.
  model_ = MagneticModel{};
}

const MagneticModel* VariationActions::EnsureModel() {
  const FileReport report = ReadModel(model_, modelFile_);
  // ReadModel returns an empty report when the model is already loaded, so only a failed read
  // reaches the message.
  if (model_.Loaded()) return &model_;
  context_.Ask().ShowMessage(&context_.Window(), QMessageBox::Critical,
                             MainWindow::tr("Модель WMM не прочитана, склонение не заполнено.\n%1")
                                 .arg(Utf8(report.Text())));
  return nullptr;
}

bool VariationActions::CheckDate(CalendarDate date) {
  ReadModel(model_, modelFile_);
  // A model that cannot be read accepts any date; the read error is reported when a fill is
  // attempted.
  if (!model_.Loaded()) return true;
  const std::string fault = model_.DateFault(date);
  if (fault.empty()) return true;
  context_.Ask().ShowMessage(&context_.Window(), QMessageBox::Warning,
                             MainWindow::tr("Дата для склонения не принята: %1").arg(Utf8(fault)));
  return false;
}

// `row` counted from 1; 0 fills every point.
void VariationActions::Fill(int row) {
  const MagneticModel* wmm = EnsureModel();
  if (!wmm) return;
  RouteDocument& document = context_.Document();
  // With no chosen date this is today, and dateText quotes that same date.
  const CalendarDate date = settings_.MagVarDate();
  const QString dateText = Utf8(DateText(date));
  MagVarReport report;
  command::ChangeRoute(
      document,
      row ? MainWindow::tr("Склонение по WMM") : MainWindow::tr("Склонение по WMM для всех ППМ"),
      [&](Route& after) {
        // The row counted from 1 becomes the index counted from 0. document.Route() is then passed
        // as the route before the change, to be compared with the filled copy.
        report = row ? FillMagVar(after, row - 1, *wmm, date) : FillAllMagVar(after, *wmm, date);
        KeepWhatTheFieldCannotShow(document.Route(), after, report);
      },
      context_.SelectedRow());
  Interaction& ask = context_.Ask();
  if (!report.Ok()) {
    ask.ShowMessage(&context_.Window(), QMessageBox::Critical,
                    MainWindow::tr("Склонение не заполнено: %1.\nДата для склонения задаётся в "
                                   "«Настройках».")
                        .arg(Utf8(report.Error)));
    return;
  }
  context_.Say(MainWindow::tr("Склонение по WMM на %1: %2 ППМ").arg(dateText).arg(report.Filled));
  // The warnings are listed against document.Route() as it is after the change.
  if (!report.Warnings.empty())
    ask.ShowMessage(&context_.Window(), QMessageBox::Warning,
                    MainWindow::tr("Склонение по WMM на %1:\n%2")
                        .arg(dateText, Utf8(report.Text(document.Route()))));
}

}  // namespace rsbn
