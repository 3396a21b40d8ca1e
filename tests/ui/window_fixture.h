// What the window tests share: a stand-in for the user's answers and the desktop, and a
// fixture that runs the program's windows in a working directory of their own.
#pragma once

#include "core/route.h"
#include "ui/ChooseRSBN.h"
#include "ui/Options.h"
#include "ui/RSBN.h"
#include "ui/Wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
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

  std::deque<QString> FileNames;  // answers of the file dialogs in turn; "" cancels
  QStringList Filters;            // the filter each file dialog was shown with
  std::vector<Message> Messages;
  std::deque<SaveAnswer> SaveAnswers;
  int Questions = 0;
  std::function<void(QDialog&)> OnDialog;  // drives the dialog; unset: it is cancelled
  QStringList Opened;
  std::function<void()> BeforeFileDialog;  // may throw, as a failing handler would

  QString OpenFileName(QWidget*, const QString& filter) override { return Next(filter); }
  QString SaveFileName(QWidget*, const QString& filter) override { return Next(filter); }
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

// A point with a name and a waypoint position, north and east.
inline RoutePoint Point(const char* name, int latDeg, float latMin, int lonDeg, float lonMin) {
  RoutePoint p;
  CopyName(p.WayName, name);
  p.WayLatDeg = latDeg;
  p.WayLatMin = latMin;
  p.WayLonDeg = lonDeg;
  p.WayLonMin = lonMin;
  return p;
}

// Two library beacons 1 degree apart, and one with more decimals than a field shows.
inline constexpr const char* kLibrary =
    "12 55 00.00 37 00.00 ALFA\n"
    "7 56 00.00 38 00.00 BRAVO CHARLIE\n"
    "5 50 45.678 30 10.125 DELTA LONG BEACON NAME\n";

class WindowTest : public ::testing::Test {
 protected:
  QTemporaryDir Dir;  // the working directory of the run
  std::unique_ptr<TCalcRout> W;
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

  // Creates the windows; `tick` runs the start-up work as the first timer tick would.
  void Start(bool tick = true) {
    W = CreateWindows();
    auto fake = std::make_unique<FakeInteraction>();
    Fake = fake.get();
    W->Ask = std::move(fake);
    if (tick) W->Timer1Timer();
  }
  void StartWithLibrary(const char* library = kLibrary) {
    WriteFile("RSBN.db", library);
    Start();
  }

  // Replaces the route, shows it and selects `row`.
  void SetRoute(const std::vector<RoutePoint>& points, int row = 1) {
    W->Route.Points = points;
    W->RefreshGrid();
    ClickRow(row);
  }

  // Clicks a row of the table, counted from 1 as the table's rows are.
  void ClickRow(int row) {
    const QModelIndex index = W->Model->index(row - 1, 0);
    W->Grid->scrollTo(index);
    QTest::mouseClick(W->Grid->viewport(), Qt::LeftButton, {}, W->Grid->visualRect(index).center());
  }

  QString Cell(int row, int column) const {
    return W->Model->index(row - 1, column).data().toString();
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

  // The editor fields' texts, name fields included, as one list.
  QStringList Fields() const {
    return {W->WayName->text(),        W->Frenq->Value(),          W->WayLat->Value(),
            W->WayLatC->currentText(), W->WayLon->Value(),         W->WayLonC->currentText(),
            W->WayMag->Value(),        W->RSBNName->text(),        W->Chanal->Value(),
            W->RSBNLat->Value(),       W->RSBNLatC->currentText(), W->RSBNLon->Value(),
            W->RSBNLonC->currentText()};
  }

  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    for (const auto& m : Fake->Messages) texts.push_back(m.Text);
    return texts;
  }

 private:
  QString oldDir_;
};

inline bool SameRoute(const RouteList& a, const RouteList& b) {
  return std::equal(a.Points.begin(), a.Points.end(), b.Points.begin(), b.Points.end(), SamePoint);
}

}  // namespace rsbn::test
