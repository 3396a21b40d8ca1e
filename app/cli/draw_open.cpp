// The program's side of the drawing module: finding it and opening it.
#include "draw.h"

#include "common.h"
#include "language.h"

#include "rsbn_version.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

// The path from the folder of the programs to the folder of the module, set by the build
// from the install layout (GNUInstallDirs).
#ifndef RSBN_MODULE_FROM_PROGRAMS
#define RSBN_MODULE_FROM_PROGRAMS "../lib/rsbn-route"
#endif

namespace rsbn::cli {
namespace {

constexpr const char* kModuleFile = "rsbn-route-draw.so";

// The file to open: the one the user named, else the installation's. Always a path with a
// folder, so that the loader never searches its own list of folders for it.
std::filesystem::path ModuleFile() {
  std::error_code error;
  if (const char* named = std::getenv(kDrawModuleVariable); named && *named)
    return std::filesystem::absolute(named, error);
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / RSBN_MODULE_FROM_PROGRAMS / kModuleFile).lexically_normal();
}

const DrawModule* Open() {
  const std::filesystem::path file = ModuleFile();
  const std::string shown = file.empty() ? std::string(kModuleFile) : DisplayPath(file);
  const auto refuse = [&](const std::string& why) {
    Failed(shown, Arg(Translate("cli",
                                "cannot use the drawing module, which draws maps and PDF "
                                "pages: %1"),
                      {why}));
    return nullptr;
  };
  if (file.empty()) return refuse(Translate("cli", "the program's own folder is unknown"));
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return refuse(::dlerror());
  const auto entry = reinterpret_cast<DrawModuleEntry>(::dlsym(handle, kDrawModuleEntry));
  if (!entry) return refuse(Translate("cli", "it is not the drawing module of this program"));
  const DrawModule* module = entry();
  if (module->Interface != kDrawInterface || std::strcmp(module->Version, RSBN_VERSION) != 0)
    return refuse(Arg(Translate("cli",
                                "it comes from another build (version %1), not from this "
                                "program's (version %2)"),
                      {module->Version, RSBN_VERSION}));
  module->UseTranslator(InstalledTranslator());
  return module;
}

}  // namespace

const DrawModule* OpenDrawModule() {
  static const DrawModule* const module = Open();
  return module;
}

}  // namespace rsbn::cli
