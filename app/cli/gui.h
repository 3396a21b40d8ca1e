// Qt's platform for a command that draws without a window: the offscreen platform unless
// the user asked for another, so no display is needed.
#pragma once

#include <memory>

class QGuiApplication;

namespace rsbn::cli {

// Holds the Qt application for as long as it lives. Warnings of the platform's start (no
// XDG_RUNTIME_DIR, say) are no concern of a file being drawn and are not shown; later
// warnings are.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  int argc_ = 1;
  char name_[15] = "rsbn-route-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace rsbn::cli
