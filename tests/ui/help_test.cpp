// "Справка" and where the window finds its beacon library.
#include "ui/help.h"
#include "document/libraryfile.h"
#include "window_fixture.h"

#include <QStandardPaths>
#include <QStatusBar>

namespace rsbn::test {
namespace {

// Creates an empty file at path, making its missing folders first; an ASSERT failure inside this
// void helper returns only from Touch, while the test still records the failure.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Each case sets whether Velmarin.hlp lies in the start folder, which folders are searched for
// manuals, and the locale. OpenHelp must open exactly one file, the .hlp ahead of any manual, or
// else open nothing and post a single message naming the .hlp path and the folders searched.
TEST(HelpOpening, TheHlpFileElseTheManualInTheLanguageElseSaysWhy) {
  QTemporaryDir start, shipped;
  const QString manuals = shipped.filePath("help");
  const QLocale russian(QLocale::Russian, QLocale::Russia), english(QLocale::English);
  Touch(manuals + "/manual.ru.html");
  Touch(manuals + "/manual.en.html");
  // nowhere is never created: listed first in the Russian case it must be skipped, and as the only
  // folder in the last case the message must name it.
  const QString nowhere = shipped.filePath("nowhere");
  const struct {
    const char* what;
    bool hlp;
    QStringList folders;
    QLocale locale;
    QString opened;  // empty: nothing opens, a message says why
  } cases[] = {
      {"Velmarin.hlp first", true, {manuals}, russian, start.filePath("Velmarin.hlp")},
      {"Russian manual", false, {nowhere, manuals}, russian, manuals + "/manual.ru.html"},
      {"English manual", false, {manuals}, english, manuals + "/manual.en.html"},
      {"C locale: English", false, {manuals}, QLocale::c(), manuals + "/manual.en.html"},
      {"neither", false, {nowhere}, russian, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The .hlp is deleted before each case and recreated only where c.hlp is set, so no case sees
    // one left by an earlier case.
    QFile::remove(start.filePath("Velmarin.hlp"));
    if (c.hlp) Touch(start.filePath("Velmarin.hlp"));
    FakeInteraction fake;
    OpenHelp(fake, nullptr, start.path(), c.folders, c.locale);
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(fake.Opened.isEmpty());
      ASSERT_EQ(fake.Messages.size(), 1u);
      EXPECT_TRUE(fake.Messages[0].Text.startsWith("Справка не найдена: нет ни файла " +
                                                   start.filePath("Velmarin.hlp")))
          << fake.Messages[0].Text.toStdString();
      EXPECT_TRUE(fake.Messages[0].Text.contains(nowhere));
    } else {
      EXPECT_TRUE(fake.Messages.empty());
      // OpenHelp is expected to hand over the absolute path, even though start.path() is passed as
      // given.
      EXPECT_EQ(fake.Opened, QStringList{QFileInfo(c.opened).absoluteFilePath()});
    }
  }
  // A manual in one language only is opened in every language.
  QFile::remove(manuals + "/manual.ru.html");
  EXPECT_EQ(HelpManualFile({manuals}, russian), manuals + "/manual.en.html");
}

using WindowHelp = WindowTest;

// The window's own manual is shipped beside the programs, as the build tree mirrors it; it
// opens in the language the window speaks (Russian, with no translation installed).
TEST_F(WindowHelp, WithoutAnHlpFileTheShippedManualOpens) {
  Start();
  Action("helpAction")->trigger();
  ASSERT_EQ(Fake->Opened.size(), 1);
  EXPECT_TRUE(Fake->Opened[0].endsWith("/share/rsbn-route/help/manual.ru.html"))
      << Fake->Opened[0].toStdString();
  // isFile proves the build tree really holds the manual there, not only that the opened path ends
  // right.
  EXPECT_TRUE(QFileInfo(Fake->Opened[0]).isFile());
  EXPECT_TRUE(Fake->Messages.empty());
}

using LibraryPlaces = WindowTest;

TEST_F(LibraryPlaces, WorkingDirectoryFirstThenTheUsersDataFolderElseTheStatusBarSaysWhere) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  ASSERT_FALSE(data.isEmpty());
  // The user's data folder is emptied and recreated so that the first Start finds RSBN.db in
  // neither place.
  QDir(data).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(data));

  Start();
  EXPECT_EQ(LibraryNames()->count(), 0);
  EXPECT_TRUE(Fake->Messages.empty());
  // A missing library is told in the status bar, not in a message box, naming both places
  // searched: the working directory and then the data folder.
  EXPECT_EQ(W->statusBar()->currentMessage(), "Библиотека маяков RSBN.db не найдена; её ищут в " +
                                                  QDir::currentPath() + " и в " + data);

  QFile user(data + "/RSBN.db");
  ASSERT_TRUE(user.open(QIODevice::WriteOnly));
  user.write("3 50 00.00 30 00.00 USER BEACON\n");
  user.close();
  Start();
  ASSERT_EQ(LibraryNames()->count(), 1);
  EXPECT_EQ(LibraryNames()->item(0)->text(), "USER BEACON");

  // The working directory's file, written from kLibrary, is found ahead of the user's one-beacon
  // file: three names load and FindLibraryFile reports the working directory's path.
  WriteFile("RSBN.db", kLibrary);
  Start();
  EXPECT_EQ(LibraryNames()->count(), 3);
  EXPECT_EQ(FindLibraryFile().File, Dir.filePath("RSBN.db"));
  QDir(data).removeRecursively();
}

}  // namespace
}  // namespace rsbn::test
