// The window's files: "Сохранить" and "Сохранить как...", the unsaved-changes question
// before a route is replaced, recent files, files dropped on the window, and the window's
// own place and size kept from run to run.
#include "window_fixture.h"

#include "core/formats/rpl.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

namespace rsbn::test {
namespace {

using Answer = Interaction::SaveAnswer;
using WindowFiles = WindowTest;

std::vector<Waypoint> Two(const char* first = "ONE") {
  return {Way(first, 55, 0, 37, 0), Way("TWO", 56, 0, 38, 0)};
}

// The save dialog's filters: the route document first, chosen unless the user picks the
// route file.
const QString kSaveFilters = "Маршрут rsbn-route (*.rsbn);;RSBN flight plan (*.rpl)";

TEST_F(WindowFiles, SaveWritesTheRoutesOwnFileSaveAsAlwaysAsks) {
  Start();
  // A new route has no file: "Сохранить" asks, offering nothing, and adds the extension of
  // the filter chosen, ".rsbn".
  Type(Edit("waypointNameField"), "NEW");
  Fake->FileNames = {PathIn("first")};
  Click("saveButton");
  EXPECT_EQ(Fake->Proposed, QStringList({""}));
  EXPECT_EQ(ReadFile("first.rsbn"), EncodeRsbn(W->Route()));
  EXPECT_EQ(W->statusBar()->currentMessage(),
            "Сохранено: " + QDir::toNativeSeparators(PathIn("first.rsbn")));

  // Then it writes that file without a word.
  Type(Edit("waypointNameField"), "X", 3);
  Click("saveButton");
  EXPECT_EQ(Fake->Proposed.size(), 1);
  EXPECT_EQ(ReadFile("first.rsbn"), EncodeRsbn(W->Route()));
  EXPECT_FALSE(W->RouteChangedSinceSaved());

  // "Сохранить как..." asks, offering the route's file; a name with its own extension keeps
  // it, and one that is not ".rsbn" is a route file (which keeps all of a point with a
  // position).
  Type(Masked("waypointLatitudeField"), "55");
  Fake->FileNames = {PathIn("second.route"), ""};
  Action("saveAsAction")->trigger();
  EXPECT_EQ(Fake->Proposed.value(1), PathIn("first.rsbn"));
  EXPECT_EQ(ReadFile("second.route"), EncodeRpl(W->Route()));
  Action("saveAsAction")->trigger();  // cancelled
  EXPECT_EQ(Fake->Proposed.value(2), PathIn("second.route"));
  EXPECT_EQ(Fake->Filters, QStringList(3, kSaveFilters));
  EXPECT_TRUE(Fake->Messages.empty());

  // An imported plan has no route file: the dialog offers one of the plan's name beside it.
  WriteFile("plan.pln", "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n");
  W->OpenFile(PathIn("plan.pln"));
  Fake->FileNames = {""};
  Click("saveButton");
  EXPECT_EQ(Fake->Proposed.value(3), PathIn("plan.rpl"));
}

// "Загрузить" and "Импорт" used to replace a changed route without a word.
TEST_F(WindowFiles, LoadAndImportAskAboutUnsavedChangesFirst) {
  struct Case {
    const char* button;
    Answer answer;
    bool opens;
    bool saved;
  };
  const Case cases[] = {
      {"loadButton", Answer::Cancel, false, false},
      {"loadButton", Answer::Discard, true, false},
      {"loadButton", Answer::Save, true, true},
      {"importButton", Answer::Cancel, false, false},
      {"importButton", Answer::Discard, true, false},
      {"importButton", Answer::Save, true, true},
  };
  Start();
  WriteFile("other.rpl", EncodeRpl(MakeRoute(Two("OTHER"))));
  WriteFile("plan.pln", "[flightplan]\nwaypoint.0=OTHER, A, N55* 45.12', E37* 30.05',\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(static_cast<int>(c.answer)));
    SetRoute(Two());
    Type(Edit("waypointNameField"), "CHANGED");
    const Route changed = W->Route();
    Fake->Questions = 0;
    Fake->Filters.clear();
    Fake->SaveAnswers = {c.answer};
    Fake->FileNames = {PathIn(std::string(c.button) == "loadButton" ? "other.rpl" : "plan.pln")};

    Click(c.button);
    EXPECT_EQ(Fake->Questions, 1);
    // Cancel asks for no file at all; the save writes the route's own file, no dialog.
    EXPECT_EQ(Fake->Filters.size(), c.opens ? 1 : 0);
    EXPECT_EQ(W->Route().Points[0].Name, c.opens ? "OTHER" : "CHANGEDONE");
    EXPECT_EQ(ReadFile("set-route.rsbn") == EncodeRsbn(changed), c.saved);
    EXPECT_EQ(W->RouteChangedSinceSaved(), !c.opens);
  }
}

TEST_F(WindowFiles, RecentFilesKeepEightEntriesAndDropOnesThatHaveGone) {
  Start();
  for (int i = 1; i <= 9; ++i)
    WriteFile(QString("r%1.rpl").arg(i),
              EncodeRpl(MakeRoute(Two(("R" + std::to_string(i)).c_str()))));
  WriteFile("p.pln", "[flightplan]\nwaypoint.0=PLAN, A, N55* 45.12', E37* 30.05',\n");
  for (int i = 1; i <= 9; ++i) W->OpenFile(PathIn(QString("r%1.rpl").arg(i)));
  W->OpenFile(PathIn("p.pln"));
  Fake->FileNames = {PathIn("saved.rpl")};
  Action("saveAsAction")->trigger();

  const auto entries = [this] {
    QStringList files;
    for (QAction* a : Child<QMenu>(W.get(), "recentFilesMenu")->actions())
      files << a->data().toString();
    return files;
  };
  const auto entry = [this](const QString& name) -> QAction* {
    for (QAction* a : Child<QMenu>(W.get(), "recentFilesMenu")->actions())
      if (a->data().toString() == PathIn(name)) return a;
    return nullptr;
  };
  EXPECT_EQ(entries(),
            QStringList({PathIn("saved.rpl"), PathIn("p.pln"), PathIn("r9.rpl"), PathIn("r8.rpl"),
                         PathIn("r7.rpl"), PathIn("r6.rpl"), PathIn("r5.rpl"), PathIn("r4.rpl")}));
  EXPECT_EQ(Action("recentFile1")->text(), "&1 " + QDir::toNativeSeparators(PathIn("saved.rpl")));
  EXPECT_EQ(Action("recentFile8")->data().toString(), PathIn("r4.rpl"));

  // An entry opens its file, after the unsaved-changes question.
  Type(Edit("waypointNameField"), "CHANGED");
  Fake->SaveAnswers = {Answer::Discard};
  entry("r8.rpl")->trigger();
  EXPECT_EQ(Fake->Questions, 1);
  EXPECT_EQ(W->Route().Points[0].Name, "R8");
  EXPECT_EQ(entries().value(0), PathIn("r8.rpl"));

  // One that has gone is taken off the list, with a message, and the route stays.
  QFile::remove(PathIn("r9.rpl"));
  entry("r9.rpl")->trigger();
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_TRUE(Fake->Messages[0].Text.contains("r9.rpl")) << Fake->Messages[0].Text.toStdString();
  EXPECT_FALSE(entries().contains(PathIn("r9.rpl")));
  EXPECT_EQ(entries().size(), 7);
  EXPECT_EQ(W->Route().Points[0].Name, "R8");

  // The list is kept for the next run.
  const QStringList kept = entries();
  W.reset();
  Start();
  EXPECT_EQ(entries(), kept);
}

// A route or plan file dropped on the window opens as "Загрузить" and "Импорт" would.
// A route opened while another's third row is selected shows its own first row, whatever
// was selected before.
TEST_F(WindowFiles, AnOpenedRouteShowsItsFirstRow) {
  Start();
  SetRoute({Way("A", 55, 0, 37, 0), Way("B", 56, 0, 38, 0), Way("C", 57, 0, 39, 0)}, 3);
  ASSERT_EQ(SelectedRow(), 3);
  WriteFile("other.rsbn", EncodeRsbn(MakeRoute({Way("FIRST", 50, 0, 30, 0), Way("SECOND", 51, 0, 31, 0)})));
  W->OpenFile(PathIn("other.rsbn"));
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(Edit("waypointNameField")->text(), "FIRST");
}

TEST_F(WindowFiles, ADroppedFileOpensAfterTheQuestion) {
  Start();
  W->show();
  WriteFile("dropped.rpl", EncodeRpl(MakeRoute(Two("DROPPED"))));
  WriteFile("dropped.pln", "[flightplan]\nwaypoint.0=PLANNED, A, N55* 45.12', E37* 30.05',\n");
  const auto drop = [this](const QString& file) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(PathIn(file))});
    const QPoint at = W->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W.get(), &dropped);
  };
  drop("dropped.rpl");
  EXPECT_EQ(W->Route().Points[0].Name, "DROPPED");
  EXPECT_EQ(Fake->Questions, 0);

  Type(Edit("waypointNameField"), "CHANGED");
  Fake->SaveAnswers = {Answer::Cancel, Answer::Discard};
  drop("dropped.pln");
  EXPECT_EQ(W->Route().Points[0].Name, "CHANGEDDROPPED");
  drop("dropped.pln");
  EXPECT_EQ(W->Route().Points[0].Name, "PLANNED");
  EXPECT_EQ(Fake->Questions, 2);

  // A file dragged over a field goes to the window, not into the field's text.
  for (const char* field :
       {"waypointNameField", "waypointLatitudeField", "beaconNameField", "channelField"})
    EXPECT_FALSE(Edit(field)->acceptDrops()) << field;

  // Something that is no local file is not taken.
  QMimeData text;
  text.setText("not a file");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_TRUE(Fake->Messages.empty());
}

// The window used to open at 1251 × 503 in the corner, seven rows high.
TEST_F(WindowFiles, TheWindowUsesTheScreenAndKeepsItsPlaceSizeAndColumns) {
  Start();
  const QRect screen = W->screen()->availableGeometry();
  EXPECT_GE(W->height(), screen.height() * 2 / 3);
  EXPECT_LE(W->width(), screen.width());
  EXPECT_TRUE(screen.contains(W->geometry().center()));

  const QRect placed(screen.topLeft() + QPoint(40, 30), QSize(700, 450));
  W->setGeometry(placed);
  Table()->horizontalHeader()->resizeSection(kColWayName, 150);
  W.reset();
  Start();
  EXPECT_EQ(W->geometry(), placed);
  EXPECT_EQ(Table()->horizontalHeader()->sectionSize(kColWayName), 150);
}

}  // namespace
}  // namespace rsbn::test
