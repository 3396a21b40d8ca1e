/*
 * Creates the Qt application for drawing, on the offscreen platform unless QT_QPA_PLATFORM already
 * names another.
 */
#include "gui.h"

#include <QGuiApplication>

#include <iostream>

namespace rsbn::cli {

OffscreenGui::OffscreenGui() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only critical and fatal messages of the start reach standard error; the previous handler
  // returns once construction is done.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
          std::cerr << "rsbn-route-cli: " << message.toStdString() << '\n';
      });
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  qInstallMessageHandler(previous);
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace rsbn::cli
