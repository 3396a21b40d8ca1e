// The window program's cold start: from starting the process to the main window's first
// painted frame, as the user waits for it. Each iteration starts a fresh copy of the window
// program (startup_probe: app/main.cpp with first_frame_probe.cpp), which reports the
// moment of its first frame; the time is counted from just before the start. The program
// runs in a folder of its own, with settings of its own (a first run), and the example
// beacon library in its working directory. On Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise (under xvfb-run, say: QT_QPA_PLATFORM=xcb). The
// environment variable RSBN_STARTUP_PROBE names another probe to time, one built from
// another version, say.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Frame {
  long long AtNs = -1;     // the monotonic clock at the first frame; -1: none reported
  long long UiCpuNs = -1;  // the main thread's processor time until then
};

// Starts `program` in `folder`, reads what it reports, and waits for it to end.
Frame RunProbe(const std::string& program, const fs::path& folder) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The platform's remarks would interleave with the table of results.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string chdir = folder.string();
  // The working directory is the folder: the probe is started through the shell's cd.
  const std::string command = "cd '" + chdir + "' && exec '" + program + "'";
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    return {};
  }
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Frame frame;
  if (std::sscanf(text.c_str(), "%lld %lld", &frame.AtNs, &frame.UiCpuNs) != 2) return {};
  return frame;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("rsbn-startup-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(RSBN_EXAMPLES "/RSBN.db", folder / "RSBN.db", fs::copy_options::overwrite_existing);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* other = getenv("RSBN_STARTUP_PROBE");
  const std::string probe = other ? other : RSBN_STARTUP_PROBE;
  double uiCpuMs = 0;
  for (auto _ : state) {
    fs::remove_all(folder / "config");  // a first run every time
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    const Frame frame = RunProbe(probe, folder);
    if (frame.AtNs < 0) {
      state.SkipWithError("the probe reported no frame");
      break;
    }
    const long long started = std::chrono::duration_cast<std::chrono::nanoseconds>(start).count();
    state.SetIterationTime(static_cast<double>(frame.AtNs - started) / 1e9);
    uiCpuMs += static_cast<double>(frame.UiCpuNs) / 1e6;
  }
  // The main thread's processor time to the first frame: what the window's own work costs,
  // whatever else the machine is doing.
  state.counters["ui_cpu_ms"] = benchmark::Counter(uiCpuMs, benchmark::Counter::kAvgIterations);
  fs::remove_all(folder);
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
