// The World Magnetic Model: its coefficient file, the field it gives at a place and date,
// and the declination (magnetic variation) the route takes from it.
//
// The model is a spherical-harmonic expansion of the earth's main field to degree and order
// 12, with a linear change in time, published by NOAA NCEI and the British Geological
// Survey for five years from its epoch (WMM2025: 2025.0 to 2030.0). Its declination is
// within about 0.5° of the real one away from the magnetic poles (the model's own error
// estimate, root mean square over the globe); local anomalies of the crust are not in it.
// The high-resolution model of the same format (WMMHR, to degree 133) adds the larger of
// them. Any file of the format is read, to whatever degree it goes (12 at least).
// Evaluated as in the WMM technical report (NOAA NCEI, 2025): Schmidt semi-normalised
// associated Legendre functions, the geodetic position turned into geocentric spherical
// coordinates on WGS 84, and the field rotated back to the geodetic frame.
#pragma once

#include "core/calendar.h"
#include "core/diagnostic.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// The coefficient file the program ships; --model and the window's setting name others.
inline constexpr std::string_view kMagneticModelFileName = "WMM2025.COF";

// The model's zones near the magnetic poles, by the horizontal field strength: under
// 2000 nT the compass is unusable and the declination unreliable (blackout), under
// 6000 nT it may be (caution).
inline constexpr double kBlackoutHorizontalNt = 2000;
inline constexpr double kCautionHorizontalNt = 6000;
enum class FieldZone { Normal, Caution, Blackout };

// The main field at one place and time, in the geodetic frame.
struct MagneticField {
  double NorthNt = 0;  // X, nT
  double EastNt = 0;   // Y, nT
  double DownNt = 0;   // Z, nT
  double HorizontalNt = 0;
  double TotalNt = 0;
  double DeclinationDeg = 0;  // D, degrees east of true north, in (-180, 180]
  double InclinationDeg = 0;  // I, degrees below the horizontal, in [-90, 90]

  FieldZone Zone() const;
};

// A model as read from its coefficient file.
struct MagneticModel {
  // The lowest degree a file may stop at: the World Magnetic Model's own.
  static constexpr int kMinDegree = 12;
  // The largest coefficient (nT) and yearly change (nT per year) either way: the dipole's
  // g10 is about -29,400 nT and the largest change about 30 nT a year.
  static constexpr double kMaxCoefficientNt = 100000;
  static constexpr double kMaxChangeNtPerYear = 1000;

  // Gauss coefficients of degree n and order m: g, h (nT) at the epoch, and their changes
  // (nT per year).
  struct Coefficient {
    double G = 0, H = 0, GDot = 0, HDot = 0;
  };

  std::string Name;         // "WMM-2025"
  double Epoch = 0;         // a whole year, 2025.0
  std::string ReleaseDate;  // as the file writes it, "11/13/2024"
  int Degree = 0;           // the highest degree in the file, kMinDegree or more
  // Every coefficient to Degree, at Index(n, m); degree 0 has none (its slot stays zero).
  std::vector<Coefficient> Coefficients;

  static constexpr std::size_t Index(int n, int m) {
    return static_cast<std::size_t>(n * (n + 1) / 2 + m);
  }
  // The coefficient of degree n, order m, for 1 <= n <= Degree and 0 <= m <= n.
  const Coefficient& At(int n, int m) const { return Coefficients[Index(n, m)]; }

  bool Loaded() const { return Degree > 0; }

  // The dates the model covers: its epoch's year for five years, from the first day of
  // that year to the last day before the end (2025-01-01 to 2029-12-31 for WMM2025; the
  // end itself, 2030-01-01, belongs to the next model).
  CalendarDate FirstDate() const;
  CalendarDate LastDate() const;
  // Empty when the model covers `date`, else why not, naming the validity:
  // "2030-01-01 is outside the validity of WMM-2025: valid from 2025-01-01 to 2029-12-31".
  std::string DateFault(CalendarDate date) const;

  // The field at geodetic WGS 84 latitude (degrees, -90 to 90, north positive), longitude
  // (degrees, east positive, any value), height above the ellipsoid (km) and decimal year.
  // The date is not checked against the validity. At a geographic pole the north of the
  // frame is the direction of the given meridian, as in NOAA's software. The declination
  // agrees with NOAA's published test values to 0.01°.
  MagneticField FieldAt(double latDeg, double lonDeg, double heightKm, double decimalYear) const;
};

// Reads a coefficient file whose bytes are `text`. Its first line holds the epoch (a whole
// year), the model's name and its release date (month/day/year):
//     2025.0            WMM-2025     11/13/2024
// then one line per coefficient, as
//     1  1   -1410.8    4545.4        9.7      -21.5
// (n, m, g, h, g per year, h per year): n from 1, and for each n every m from 0 to n, in
// that order, up to the file's degree (12 or more); h and its change are 0 where m is 0.
// A line of 9s ends it. A file that breaks any of this, or holds a number beyond the
// bounds of MagneticModel, is refused: `model` is unchanged and the report names the line.
FileReport ParseMagneticModel(std::string_view text, const std::string& fileName,
                              MagneticModel& model);

// Reads the model from `file`.
FileReport LoadMagneticModel(MagneticModel& model, const std::filesystem::path& file);

// Where the model's file is: `given` when it is not empty, else the first of the shipped
// files' folders that holds it (core/datafiles.h), else where the first of them would.
std::filesystem::path MagneticModelFile(const std::filesystem::path& given = {});

}  // namespace rsbn
