// Shared by the sheet tests: routes written in UTF-8, and a back end that logs every
// automation call made through it and can make one of them fail.
#pragma once

#include "core/cp1251.h"
#include "core/route.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace rsbn::test {

// Holds one route point in readable form: names are written in UTF-8 and every number defaults to
// zero, so a test sets only the fields it checks.
struct PointSpec {
  std::string WayName;  // UTF-8
  float Frequency = 0;
  GeoCoord WayLat, WayLon;
  float MagVar = 0;
  std::string RSBNName;
  std::int32_t Channel = 0;
  GeoCoord RSBNLat, RSBNLon;
  float Azimuth = 0, Range = 0, TrackAngle = 0, MagCourse = 0, LegDistance = 0;
};

// Builds the point field by field, splitting each coordinate into its hemisphere, degrees and
// minutes. Both names are converted to CP1251 before CopyName stores them in the point's name
// fields.
inline RoutePoint MakePoint(const PointSpec& s) {
  RoutePoint p;
  CopyName(p.WayName, Utf8ToCp1251(s.WayName));
  p.Frequency = s.Frequency;
  p.WayLatHemi = s.WayLat.Hemi, p.WayLatDeg = s.WayLat.Deg, p.WayLatMin = s.WayLat.Min;
  p.WayLonHemi = s.WayLon.Hemi, p.WayLonDeg = s.WayLon.Deg, p.WayLonMin = s.WayLon.Min;
  p.MagVar = s.MagVar;
  CopyName(p.RSBNName, Utf8ToCp1251(s.RSBNName));
  p.Channel = s.Channel;
  p.RSBNLatHemi = s.RSBNLat.Hemi, p.RSBNLatDeg = s.RSBNLat.Deg, p.RSBNLatMin = s.RSBNLat.Min;
  p.RSBNLonHemi = s.RSBNLon.Hemi, p.RSBNLonDeg = s.RSBNLon.Deg, p.RSBNLonMin = s.RSBNLon.Min;
  p.Azimuth = s.Azimuth, p.Range = s.Range, p.TrackAngle = s.TrackAngle, p.MagCourse = s.MagCourse;
  p.LegDistance = s.LegDistance;
  return p;
}

// Appends the points in the order given, so the first spec becomes the route's first point.
inline RouteList MakeRoute(const std::vector<PointSpec>& specs) {
  RouteList route;
  for (const PointSpec& s : specs) RouteAppend(route, MakePoint(s));
  return route;
}

// Records the progress window's calls as text: "show 2", "pos 1", "close".
class ProgressLog : public ExportProgress {
 public:
  std::vector<std::string> Calls;
  void Show(std::int32_t maximum) override { Calls.push_back("show " + std::to_string(maximum)); }
  void SetPosition(std::int32_t position) override {
    Calls.push_back("pos " + std::to_string(position));
  }
  void Close() override { Calls.push_back("close"); }
};

// Keeps every block put on the clipboard, so a test can count the copies and inspect their HTML
// and text.
class ClipboardLog : public ClipboardSink {
 public:
  std::vector<ClipboardBlock> Blocks;
  void Put(const ClipboardBlock& block) override { Blocks.push_back(block); }
};

inline std::string Describe(const AutomationValue& v) {
  switch (v.GetKind()) {
    case AutomationValue::Kind::Empty:
      return "empty";
    case AutomationValue::Kind::Bool:
      return v.AsBool() ? "bool:true" : "bool:false";
    case AutomationValue::Kind::Int:
      return "int:" + std::to_string(v.AsInt());
    case AutomationValue::Kind::Real: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "real:%g", v.AsReal());
      return buffer;
    }
    case AutomationValue::Kind::Text:
      return "text:\"" + v.AsText() + "\"";
    case AutomationValue::Kind::Object:
      return "object";
  }
  return "?";
}

// The calls made through the logging back end, one line each, for example
// "get Cells(int:6,int:1)", "put Value=text:\"UUWW\"", "call Merge". A call whose line
// starts with FailOn fails (the FailAt-th such call, from 1) before it reaches the model.
struct CallLog {
  std::vector<std::string> Lines;
  std::string FailOn;
  int FailAt = 1;
  int Seen = 0;
  bool FailCreate = false;

  // The line is recorded before the check, so the log also shows the call that fails.
  // rfind(FailOn, 0) == 0 is a prefix test. Seen counts only matching lines: with FailAt = 2, the
  // second matching call throws. An empty FailOn never fails.
  void Note(const std::string& line) {
    Lines.push_back(line);
    if (!FailOn.empty() && line.rfind(FailOn, 0) == 0 && ++Seen == FailAt)
      throw AutomationError("injected failure of " + line);
  }
};

// Logs each Get, Put and Call, then forwards it to the wrapped object. Objects returned by Get are
// wrapped in turn, so every object reached through the chain logs into the same CallLog.
class LoggedObject : public AutomationObject {
 public:
  LoggedObject(std::shared_ptr<AutomationObject> inner, CallLog& log)
      : inner_(std::move(inner)), log_(log) {}

  static AutomationValue Wrap(AutomationValue v, CallLog& log) {
    if (v.GetKind() != AutomationValue::Kind::Object) return v;
    return AutomationValue::FromObject(std::make_shared<LoggedObject>(v.AsObject(), log));
  }
  // Hands the model its own object back in place of the wrapper, so the model never receives a
  // LoggedObject as an argument.
  static AutomationValue Unwrap(const AutomationValue& v) {
    if (v.GetKind() == AutomationValue::Kind::Object)
      if (auto* logged = dynamic_cast<LoggedObject*>(v.AsObject().get()))
        return AutomationValue::FromObject(logged->inner_);
    return v;
  }

  AutomationValue Get(std::string_view name, std::span<const AutomationValue> args) override {
    std::string line = "get " + std::string(name);
    std::vector<AutomationValue> inner;
    if (!args.empty()) {
      line += "(";
      for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + Describe(args[i]);
      line += ")";
    }
    // The arguments are unwrapped only after the line is built, so the log describes them as the
    // caller passed them. The note comes before the forward, so a call that is made to fail never
    // reaches the model.
    for (const auto& a : args) inner.push_back(Unwrap(a));
    log_.Note(line);
    return Wrap(inner_->Get(name, inner), log_);
  }
  void Put(std::string_view name, const AutomationValue& value) override {
    log_.Note("put " + std::string(name) + "=" + Describe(value));
    inner_->Put(name, value);
  }
  void Call(std::string_view name) override {
    log_.Note("call " + std::string(name));
    inner_->Call(name);
  }

 private:
  std::shared_ptr<AutomationObject> inner_;
  CallLog& log_;
};

// The built-in sheet behind a logging layer; Model holds the application last created.
class LoggedBackend : public AutomationBackend {
 public:
  // The clipboard goes to the built-in sheet backend, which receives whatever the sheet copies.
  explicit LoggedBackend(ClipboardSink* clipboard = nullptr) : inner_(clipboard) {}
  CallLog Log;
  AutomationValue Model;

  // The create line is logged even when FailCreate then makes it throw. Model keeps the unwrapped
  // application, so a test can inspect the sheet without adding lines to the log.
  AutomationValue CreateObject(std::string_view progId) override {
    Log.Note("create " + std::string(progId));
    if (Log.FailCreate) throw AutomationError("cannot create " + std::string(progId));
    Model = inner_.CreateObject(progId);
    return LoggedObject::Wrap(Model, Log);
  }

 private:
  SheetModelBackend inner_;
};

// A fresh empty folder under the system's temporary folder, removed at the end of the test.
class TempDir {
 public:
  // The process id and a per-process serial keep folders apart across parallel test processes and
  // across several TempDirs in one test. remove_all clears any leftover folder with the same name
  // before creating it.
  TempDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("rsbn-export-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copying is deleted because two copies would both remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace rsbn::test
