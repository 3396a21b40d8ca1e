// The main window's files: opening a route file ("Загрузить") or a flight plan of another
// program ("Импорт" reads any format the engine knows, found from the file's content),
// after the unsaved-changes question; "Сохранить" into the route's own file and "Сохранить
// как..."; the recent files; files dropped on the window; and the title, which names the
// route's file and marks a route changed since it was opened or saved.
#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace rsbn {

class WindowContext;

class FileActions : public QObject {
 public:
  // `recentFiles` is the menu "Последние файлы"; it and `context` must outlive the actions.
  FileActions(WindowContext& context, QMenu& recentFiles, QObject* parent = nullptr);

  // Asks about unsaved changes: save them (false when the save fails or is cancelled), drop
  // them, or keep the route (false).
  bool MayReplaceRoute();
  // A route file (.rpl, .rsbn) or a plan of another program, its format found from its
  // content. No question about unsaved changes.
  void Open(const QString& file);
  void LoadRoute(const QString& file) { Open(file); }
  void ImportPlan(const QString& file);

  // "Загрузить", "Сохранить", "Сохранить как...".
  void Load();
  void Save() { SaveRoute(false); }
  void SaveAs() { SaveRoute(true); }
  // A file dropped on the window, or picked from the recent files.
  void OpenDropped(const QString& file);
  void OpenRecent(const QString& file);

 private:
  bool SaveRoute(bool askName);
  bool MayLoseInRouteFile(const QString& file);
  QString AskSaveName();
  void RememberFile(const QString& file);
  void ShowRecentFiles();
  void ShowTitle();

  WindowContext& context_;
  QMenu& recentFiles_;
};

}  // namespace rsbn
