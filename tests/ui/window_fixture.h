// What the window tests share: a stand-in for the user's answers and the desktop, and a
// fixture that runs the program's windows in a working directory of their own.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/figures.h"
#include "core/formats/rsbn.h"
#include "core/model.h"
#include "document/routedocument.h"
#include "support/support.h"
#include "ui/beacondialog.h"
#include "ui/interaction.h"
#include "ui/mainwindow.h"
#include "ui/progressdialog.h"
#include "ui/settingsdialog.h"
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPrinter>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace rsbn::test {

// Answers file dialogs and questions from queues, records messages and opened documents,
// and lets a test drive each modal dialog before it "closes".
class FakeInteraction : public Interaction {
 public:
  struct Message {
    QMessageBox::Icon Icon;
    QString Text;
  };

  std::deque<QString> FileNames;      // answers of the file dialogs in turn; "" cancels
  QStringList Filters;                // the filter each file dialog was shown with
  QStringList Proposed;               // the name each save dialog offered
  std::deque<QString> ChosenFilters;  // the filter left chosen in each dialog of several
  std::vector<Message> Messages;
  std::deque<SaveAnswer> SaveAnswers;
  int Questions = 0;
  std::function<void(QDialog&)> OnDialog;  // drives the dialog; unset: it is cancelled
  QStringList Opened;
  std::function<void()> BeforeFileDialog;  // may throw, as a failing handler would
  // Answers the print dialog: sets the printer up as the user would (a PDF file to print
  // to, the paper) and accepts it; unset, the dialog is cancelled.
  std::function<void(QPrinter&)> OnPrint;
  int PrintDialogs = 0;

  QString OpenFileName(QWidget*, const QString& filter) override { return Next(filter); }
  QString SaveFileName(QWidget*, const QString& filter, const QString& proposed) override {
    Proposed << proposed;
    return Next(filter);
  }
  QString SaveFileNameAndFilter(QWidget*, const QString& filters, const QString& proposed,
                                QString& chosenFilter) override {
    Proposed << proposed;
    if (!ChosenFilters.empty()) {
      chosenFilter = ChosenFilters.front();
      ChosenFilters.pop_front();
    }
    return Next(filters);
  }
  void ShowMessage(QWidget*, QMessageBox::Icon icon, const QString& text) override {
    Messages.push_back({icon, text});
  }
  SaveAnswer AskSaveChanges(QWidget*) override {
    ++Questions;
    if (SaveAnswers.empty()) return SaveAnswer::Cancel;
    const SaveAnswer answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
  }
  int RunModal(QDialog& dialog) override {
    dialog.setResult(QDialog::Rejected);
    if (OnDialog) OnDialog(dialog);
    return dialog.result();
  }
  bool RunPrintDialog(QWidget*, QPrinter& printer) override {
    ++PrintDialogs;
    if (!OnPrint) return false;
    OnPrint(printer);
    return true;
  }
  void OpenDocument(const QString& path) override { Opened << path; }

 private:
  QString Next(const QString& filter) {
    if (BeforeFileDialog) BeforeFileDialog();
    Filters << filter;
    if (FileNames.empty()) return {};
    const QString name = FileNames.front();
    FileNames.pop_front();
    return name;
  }
};

// A point with a name and a waypoint position, north and east, in degrees and minutes.
inline Waypoint Way(const char* name, int latDeg, float latMin, int lonDeg, float lonMin) {
  return Point(name).At({N(latDeg, latMin), E(lonDeg, lonMin)});
}

// Two library beacons 1 degree apart, and one with more decimals than a field shows.
inline constexpr const char* kLibrary =
    "12 55 00.00 37 00.00 ALFA\n"
    "7 56 00.00 38 00.00 BRAVO CHARLIE\n"
    "5 50 45.678 30 10.125 DELTA LONG BEACON NAME\n";

// A child of `parent` by its objectName; a missing one fails the test with its name.
template <typename T = QWidget>
T* Child(const QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(name);
  if (!child) throw std::runtime_error(std::string("no child named ") + name);
  return child;
}

class WindowTest : public ::testing::Test {
 protected:
  QTemporaryDir Dir;  // the working directory of the run
  std::unique_ptr<MainWindow> W;
  FakeInteraction* Fake = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(Dir.path());
    Stored()->clear();
  }
  void TearDown() override {
    W.reset();
    QDir::setCurrent(oldDir_);
    QLocale::setDefault(QLocale::c());
  }

  // The stored settings, where the program keeps them.
  static std::unique_ptr<QSettings> Stored() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       kSettingsOrganisation);
  }

  QString PathIn(const QString& name) const { return Dir.filePath(name); }

  void WriteFile(const QString& name, const std::string& bytes) const {
    QFile f(PathIn(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  std::string ReadFile(const QString& name) const {
    QFile f(PathIn(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
  }

  // Number cells with a comma, as under regional settings that write one.
  static void UseDecimalComma() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  // Creates the windows; `tick` runs the start-up work at once, on the first tick of the
  // window's start-up timer.
  void Start(bool tick = true) {
    W = std::make_unique<MainWindow>();
    auto fake = std::make_unique<FakeInteraction>();
    Fake = fake.get();
    W->SetInteraction(std::move(fake));
    if (tick) Tick();
  }
  void StartWithLibrary(const char* library = kLibrary) {
    WriteFile("RSBN.db", library);
    Start();
  }
  // Lets the start-up timer tick now, if it has not ticked yet.
  void Tick() {
    QTimer* timer = StartupTimer();
    if (timer->isActive()) timer->setInterval(0);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000));
  }

  // The window's own parts, found by their names.
  QTimer* StartupTimer() const { return Child<QTimer>(W.get(), "startupTimer"); }
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return Child<T>(W->centralWidget(), name);
  }
  QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
  MaskEdit* Masked(const char* name) const { return Control<MaskEdit>(name); }
  HemiBox* List(const char* name) const { return Control<HemiBox>(name); }
  QAbstractButton* Button(const char* name) const { return Control<QAbstractButton>(name); }
  void Click(const char* button) const { QTest::mouseClick(Button(button), Qt::LeftButton); }
  QAction* Action(const char* name) const { return Child<QAction>(W.get(), name); }
  QUndoStack* History() const { return &W->Document().History(); }
  QTableView* Table() const { return Control<QTableView>("routeTable"); }
  QAbstractItemModel* Model() const { return Table()->model(); }
  // The other windows, which belong to the main window.
  BeaconDialog* BeaconPicker() const { return Child<BeaconDialog>(W.get(), "beaconDialog"); }
  SettingsDialog* SettingsWindow() const {
    return Child<SettingsDialog>(W.get(), "settingsDialog");
  }
  ProgressDialog* ProgressWindow() const {
    return Child<ProgressDialog>(W.get(), "progressDialog");
  }
  QListWidget* LibraryNames() const { return Child<QListWidget>(BeaconPicker(), "beaconList"); }
  DisplaySettings Display() const { return SettingsWindow()->Display('.'); }

  // The selected row of the table, counted from 1; 0 when there is none.
  int SelectedRow() const {
    const QModelIndex current = Table()->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
  }

  // Replaces the route as a route document (set-route.rsbn, which keeps every value)
  // would, and selects `row`.
  void SetRoute(const std::vector<Waypoint>& points, int row = 1) {
    WriteFile("set-route.rsbn", EncodeRsbn(MakeRoute(points)));
    W->OpenFile(PathIn("set-route.rsbn"));
    ClickRow(row);
  }

  // Clicks a row of the table, counted from 1 as the table's rows are.
  void ClickRow(int row) const {
    QTableView* grid = Table();
    const QModelIndex index = grid->model()->index(row - 1, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }

  // Shows the window and makes it the active one, so that its keys reach it.
  void Activate() const {
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  }
  // Presses keys where the focus is, as the user would.
  static void PressKeys(QKeyCombination keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
  }
  // The title as the window system shows it, "*" and all.
  QString ShownTitle() const {
    W->winId();
    return W->windowHandle()->title();
  }

  // The cells the engine gives the point of `row` (counted from 1) of `route`, with the
  // values it computes, as the table should show them.
  QStringList EngineRow(const rsbn::Route& route, int row, char separator = '.') const {
    DisplaySettings settings = Display();
    settings.DecimalSeparator = separator;
    const auto at = static_cast<std::size_t>(row - 1);
    const PointFigures figures = ComputeFigures(route).at(at);
    QStringList cells;
    for (int c = 0; c < kGridColumnCount; ++c)
      cells << FromUtf8(GridCell(route.Points.at(at), figures, c, settings));
    return cells;
  }

  QString Cell(int row, int column) const {
    return Model()->index(row - 1, column).data().toString();
  }
  QStringList Row(int row) const {
    QStringList cells;
    for (int c = 0; c < kGridColumnCount; ++c) cells << Cell(row, c);
    return cells;
  }

  // Types into a field from a character position, as the user would after clicking there.
  static void Type(QLineEdit* field, const QString& keys, int at = 0) {
    field->setCursorPosition(at);
    for (const QChar c : keys) {
      // QTest::keyClicks knows ASCII keys only; other letters come as text.
      if (c.unicode() < 0x80)
        QTest::keyClick(field, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // Picks the other item of a two-item list with the keyboard.
  static void PickOther(QComboBox* list) {
    QTest::keyClick(list, list->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
  }

  // What a field shows: a masked field's text as shown, a list's item, an edit's text.
  QString Shown(const char* name) const {
    QWidget* w = Control(name);
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* masked = qobject_cast<MaskEdit*>(w)) return masked->Value();
    return qobject_cast<QLineEdit*>(w)->text();
  }
  // The editor fields' texts, name fields included, in keyboard order.
  QStringList Fields() const {
    QStringList texts;
    for (const char* name :
         {"waypointNameField", "frequencyField", "waypointLatitudeField",
          "waypointLatitudeHemisphere", "waypointLongitudeField", "waypointLongitudeHemisphere",
          "variationField", "beaconNameField", "channelField", "beaconLatitudeField",
          "beaconLatitudeHemisphere", "beaconLongitudeField", "beaconLongitudeHemisphere"})
      texts << Shown(name);
    return texts;
  }

  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    for (const auto& m : Fake->Messages) texts.push_back(m.Text);
    return texts;
  }

 private:
  QString oldDir_;
};

// The signs of a position's coordinates: a zero keeps its sign, as a hemisphere picked
// before the digits.
inline std::pair<bool, bool> Signs(const std::optional<LatLonDeg>& p) {
  return p ? std::pair{std::signbit(p->Lat), std::signbit(p->Lon)} : std::pair{false, false};
}

// Every value of both routes alike, the signs of zero coordinates too.
inline bool SameRoute(const rsbn::Route& a, const rsbn::Route& b) {
  if (!(a == b)) return false;
  const auto beacon = [](const Waypoint& p) {
    return p.AssignedBeacon ? p.AssignedBeacon->Position : std::nullopt;
  };
  for (std::size_t i = 0; i < a.Points.size(); ++i)
    if (Signs(a.Points[i].Position) != Signs(b.Points[i].Position) ||
        Signs(beacon(a.Points[i])) != Signs(beacon(b.Points[i])))
      return false;
  return true;
}

}  // namespace rsbn::test
