// What the main window's parts share: the window, the open route, the selection, the way of
// asking the user, and the status bar's messages. Each part runs its handlers under the
// general error handler: an error is shown in a message box and the program goes on.
#pragma once

#include "ui/interaction.h"

#include <QMainWindow>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <utility>

namespace rsbn {

class RouteDocument;
class RouteSelection;

class WindowContext : public QObject {
  Q_OBJECT
 public:
  WindowContext(QMainWindow& window, RouteDocument& document, RouteSelection& selection);

  QMainWindow& Window() const { return window_; }
  RouteDocument& Document() const { return document_; }
  RouteSelection& Selection() const { return selection_; }
  // The selected row, counted from 1; 0 when the route is empty.
  int SelectedRow() const;
  Interaction& Ask() const { return *ask_; }
  // Puts another way of asking the user and the desktop in place; tests answer for them.
  void SetInteraction(std::unique_ptr<Interaction> interaction) { ask_ = std::move(interaction); }
  // Says in the status bar what a command did.
  void Say(const QString& text) { emit status(text); }

  // Runs `action` under the general error handler; false when it failed.
  template <typename Action>
  bool Guarded(Action&& action);
  // Connects `signal` of `sender` to `handler`, run under the general error handler; the
  // connection ends with `context`.
  template <typename Sender, typename Signal, typename Handler>
  void Wire(Sender* sender, Signal signal, QObject* context, Handler handler);

 signals:
  void status(const QString& text);

 private:
  QMainWindow& window_;
  RouteDocument& document_;
  RouteSelection& selection_;
  std::unique_ptr<Interaction> ask_ = std::make_unique<Interaction>();
};

template <typename Action>
bool WindowContext::Guarded(Action&& action) {
  QString message;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  ask_->ShowMessage(&window_, QMessageBox::Critical, message);
  return false;
}

template <typename Sender, typename Signal, typename Handler>
void WindowContext::Wire(Sender* sender, Signal signal, QObject* context, Handler handler) {
  QObject::connect(sender, signal, context, [this, handler] { Guarded(handler); });
}

}  // namespace rsbn
