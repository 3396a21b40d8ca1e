#include "core/magvar.h"

#include "core/datafiles.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/text.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace rsbn {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kValidityYears = 5;
constexpr double kFirstEpoch = 1900, kLastEpoch = 9000;

// WGS 84 ellipsoid and the model's reference radius, km.
constexpr double kWgs84A = 6378.137;
constexpr double kWgs84F = 1 / 298.257223563;
constexpr double kWgs84E2 = kWgs84F * (2 - kWgs84F);
constexpr double kReferenceRadiusKm = 6371.2;

// The fields of a line split at blanks and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

std::string Text(double whole) { return std::to_string(std::llround(whole)); }

// A coefficient, nT, within the model's bound either way.
double CoefficientNt(std::string_view field) {
  const double value = ParseDecimal(field);
  if (!(std::fabs(value) <= MagneticModel::kMaxCoefficientNt))
    throw ParseError(Arg(Translate("core", "the coefficient %1 is beyond %2 nT either way"),
                         {QuoteInput(field), Text(MagneticModel::kMaxCoefficientNt)}));
  return value;
}

// A coefficient's change, nT per year, within the model's bound either way.
double ChangeNtPerYear(std::string_view field) {
  const double value = ParseDecimal(field);
  if (!(std::fabs(value) <= MagneticModel::kMaxChangeNtPerYear))
    throw ParseError(Arg(Translate("core", "the yearly change %1 is beyond %2 nT either way"),
                         {QuoteInput(field), Text(MagneticModel::kMaxChangeNtPerYear)}));
  return value;
}

// The header's release date, "11/13/2024": month, day and year of a day that exists.
bool IsReleaseDate(std::string_view text) {
  int parts[3] = {};
  int part = 0, digits = 0;
  for (char c : text) {
    if (c == '/' && digits > 0 && part < 2) {
      ++part;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 4) {
      parts[part] = parts[part] * 10 + (c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return part == 2 && digits == 4 && IsValidDate({parts[2], parts[0], parts[1]});
}

// The model's name as the header writes it, "WMM-2025": printable, no blanks.
bool IsModelName(std::string_view text) {
  constexpr std::size_t kMaxName = 40;
  if (text.size() > kMaxName) return false;
  for (char c : text)
    if (c < '!' || c > '~') return false;
  return true;
}

// The header line: epoch, name and release date.
void ReadHeader(const std::vector<std::string_view>& f, MagneticModel& m) {
  if (f.size() != 3)
    throw ParseError(Translate("core", "the first line must hold epoch, name and date"));
  double epoch = 0;
  if (!TryParseDecimal(f[0], epoch) || epoch != std::floor(epoch) || epoch < kFirstEpoch ||
      epoch > kLastEpoch)
    throw ParseError(Arg(Translate("core", "the epoch %1 is not a whole year from %2 to %3"),
                         {QuoteInput(f[0]), Text(kFirstEpoch), Text(kLastEpoch)}));
  if (!IsModelName(f[1]))
    throw ParseError(Arg(Translate("core", "the model's name %1 is not printable text"),
                         {QuoteInput(f[1])}));
  if (!IsReleaseDate(f[2]))
    throw ParseError(Arg(Translate("core", "the release date %1 is not of the form MM/DD/YYYY"),
                         {QuoteInput(f[2])}));
  m.Epoch = epoch;
  m.Name = f[1];
  m.ReleaseDate = f[2];
}

// The factors of the Legendre recursion of FieldAt at MagneticModel::Index(n, m): for m < n
// A = (2n - 1) / sqrt(n^2 - m^2) and B = sqrt((n-1)^2 - m^2) / sqrt(n^2 - m^2) (0 where
// Q(n-2, m) does not exist); for m = n, A = sqrt((2n - 1) / 2n) (1 for n = 1).
struct RecursionFactor {
  double A = 0, B = 0;
};

// The factors to `degree` at least, made once per thread and grown when a model of a
// higher degree comes.
const RecursionFactor* Factors(int degree) {
  thread_local std::vector<RecursionFactor> factors;
  thread_local int made = 0;
  if (degree > made) {
    factors.assign(MagneticModel::Index(degree + 1, 0), {});
    for (int n = 1; n <= degree; ++n) {
      for (int m = 0; m < n; ++m) {
        const double nm = std::sqrt(static_cast<double>(n * n - m * m));
        RecursionFactor& f = factors[MagneticModel::Index(n, m)];
        f.A = (2 * n - 1) / nm;
        f.B = m <= n - 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / nm : 0.0;
      }
      factors[MagneticModel::Index(n, n)].A = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1) / (2.0 * n));
    }
    made = degree;
  }
  return factors.data();
}

// "999999999999999999999999999999999999999999999999", the line that ends the coefficients.
bool IsEndLine(const std::vector<std::string_view>& f) {
  return f.size() == 1 && f[0].size() >= 8 && f[0].find_first_not_of('9') == std::string_view::npos;
}

}  // namespace

FieldZone MagneticField::Zone() const {
  if (HorizontalNt < kBlackoutHorizontalNt) return FieldZone::Blackout;
  if (HorizontalNt < kCautionHorizontalNt) return FieldZone::Caution;
  return FieldZone::Normal;
}

CalendarDate MagneticModel::FirstDate() const { return {static_cast<int>(Epoch), 1, 1}; }

CalendarDate MagneticModel::LastDate() const {
  return {static_cast<int>(Epoch) + kValidityYears - 1, 12, 31};
}

std::string MagneticModel::DateFault(CalendarDate date) const {
  if (date >= FirstDate() && date <= LastDate()) return {};
  return Arg(Translate("core", "%1 is outside the validity of %2: valid from %3 to %4"),
             {DateText(date), Name, DateText(FirstDate()), DateText(LastDate())});
}

MagneticField MagneticModel::FieldAt(double latDeg, double lonDeg, double heightKm,
                                     double decimalYear) const {
  // Geodetic to geocentric spherical: radius r and latitude phiC of the same point.
  const double phi = latDeg * kDegToRad, lambda = lonDeg * kDegToRad;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double Rc = kWgs84A / std::sqrt(1 - kWgs84E2 * sinPhi * sinPhi);
  const double p = (Rc + heightKm) * cosPhi;
  const double z = (Rc * (1 - kWgs84E2) + heightKm) * sinPhi;
  const double r = std::hypot(p, z);
  const double t = z / r;  // sin phiC
  const double u = p / r;  // cos phiC, >= 0 for latitudes within +-90
  const double phiC = std::atan2(z, p);
  const double dt = decimalYear - Epoch;
  const int N = Degree;
  const std::size_t row = static_cast<std::size_t>(N) + 2;

  // Every array is sized from the model's degree: three rows of the Legendre functions and
  // of their derivatives (degrees n - 2, n - 1, n), powers of u, cos and sin of m lambda.
  // Kept per thread, so that an evaluation allocates nothing once a thread has made one.
  const RecursionFactor* factors = Factors(N);
  thread_local std::vector<double> work;
  work.assign(9 * row, 0.0);
  double* Q[3] = {&work[0], &work[row], &work[2 * row]};
  double* dQ[3] = {&work[3 * row], &work[4 * row], &work[5 * row]};
  double* uPow = &work[6 * row];
  double* cosML = &work[7 * row];
  double* sinML = &work[8 * row];

  uPow[0] = 1;
  for (int k = 1; k <= N + 1; ++k) uPow[k] = uPow[k - 1] * u;
  cosML[0] = 1, sinML[0] = 0;
  const double cosL = std::cos(lambda), sinL = std::sin(lambda);
  for (int m = 1; m <= N; ++m) {
    cosML[m] = cosML[m - 1] * cosL - sinML[m - 1] * sinL;
    sinML[m] = sinML[m - 1] * cosL + cosML[m - 1] * sinL;
  }

  // Schmidt semi-normalised Legendre functions with their factor u^m taken out,
  // P(n, m) = u^m Q(n, m), made degree by degree from the two degrees before:
  //   Q(m, m) = Q(m-1, m-1) sqrt((2m - 1) / 2m)  (m >= 2; Q(0, 0) = Q(1, 1) = 1),
  //   Q(n, m) = ((2n - 1) t Q(n-1, m) - sqrt((n-1)^2 - m^2) Q(n-2, m)) / sqrt(n^2 - m^2).
  // Q and its derivative dQ/dt stay finite at the poles, where the east component's
  // division by u would otherwise fail, and the factors stay near 1 at any degree.
  Q[1][0] = 1;  // degree 0, the row before degree 1
  double* q2 = Q[0];
  double* q1 = Q[1];
  double* q = Q[2];
  double* dq2 = dQ[0];
  double* dq1 = dQ[1];
  double* dq = dQ[2];

  // Field components in the geocentric frame: X' north, Y' east, Z' down.
  double Xc = 0, Yc = 0, Zc = 0;
  const double ratio = kReferenceRadiusKm / r;
  double ratioPow = ratio * ratio;  // (a/r)^(n+2) for n = 0
  for (int n = 1; n <= N; ++n) {
    for (int m = 0; m < n; ++m) {
      const RecursionFactor& f = factors[MagneticModel::Index(n, m)];
      q[m] = f.A * t * q1[m] - f.B * q2[m];
      dq[m] = f.A * (q1[m] + t * dq1[m]) - f.B * dq2[m];
    }
    q[n] = q1[n - 1] * factors[MagneticModel::Index(n, n)].A;
    dq[n] = 0;

    ratioPow *= ratio;
    for (int m = 0; m <= n; ++m) {
      const Coefficient& c = At(n, m);
      const double g = c.G + dt * c.GDot, h = c.H + dt * c.HDot;
      const double A = g * cosML[m] + h * sinML[m];
      const double B = g * sinML[m] - h * cosML[m];
      const double P = uPow[m] * q[m];
      // dP/dphiC, and m P / u (the east component's term), both with u^m written out.
      const double dP = (m > 0 ? -m * t * uPow[m - 1] * q[m] : 0.0) + uPow[m + 1] * dq[m];
      const double mPOverU = m > 0 ? m * uPow[m - 1] * q[m] : 0.0;
      Xc -= ratioPow * A * dP;
      Yc += ratioPow * B * mPOverU;
      Zc -= (n + 1) * ratioPow * A * P;
    }
    // The row of degree n + 1 is written over the oldest one.
    std::swap(q2, q1);
    std::swap(q1, q);
    std::swap(dq2, dq1);
    std::swap(dq1, dq);
  }

  // Back to the geodetic frame: a rotation by the difference of the two latitudes.
  const double psi = phiC - phi;
  MagneticField f;
  f.NorthNt = Xc * std::cos(psi) - Zc * std::sin(psi);
  f.EastNt = Yc;
  f.DownNt = Xc * std::sin(psi) + Zc * std::cos(psi);
  f.HorizontalNt = std::hypot(f.NorthNt, f.EastNt);
  f.TotalNt = std::hypot(f.HorizontalNt, f.DownNt);
  f.DeclinationDeg = std::atan2(f.EastNt, f.NorthNt) / kDegToRad;
  f.InclinationDeg = std::atan2(f.DownNt, f.HorizontalNt) / kDegToRad;
  return f;
}

FileReport ParseMagneticModel(std::string_view text, const std::string& fileName,
                              MagneticModel& model) {
  FileReport report;
  MagneticModel m;
  m.Coefficients.resize(1);  // degree 0
  int n = 1, order = 0;      // the coefficient the next line holds
  bool ended = false;
  int lineNumber = 0;
  try {
    std::size_t at = 0;
    while (at < text.size() && !ended) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      at = end + 1;
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const std::vector<std::string_view> f = Fields(line);
      if (lineNumber == 1) {
        ReadHeader(f, m);
        continue;
      }
      if (f.empty()) continue;
      if (IsEndLine(f)) {
        if (order != 0)
          throw ParseError(Arg(Translate("core", "degree %1 ends before its order %2"),
                               {Text(n), Text(order)}));
        if (n - 1 < MagneticModel::kMinDegree)
          throw ParseError(Arg(Translate("core", "the coefficients end at degree %1, before %2"),
                               {Text(n - 1), Text(MagneticModel::kMinDegree)}));
        ended = true;
        continue;
      }
      if (f.size() != 6)
        throw ParseError(Translate("core", "a coefficient line has six fields: n m g h g' h'"));
      const int lineN = StrToInt(f[0]), lineM = StrToInt(f[1]);
      if (lineN != n || lineM != order)
        throw ParseError(Arg(Translate("core", "degree %1 and order %2 where degree %3 and order "
                                               "%4 come next"),
                             {Text(lineN), Text(lineM), Text(n), Text(order)}));
      MagneticModel::Coefficient c;
      c.G = CoefficientNt(f[2]);
      c.H = CoefficientNt(f[3]);
      c.GDot = ChangeNtPerYear(f[4]);
      c.HDot = ChangeNtPerYear(f[5]);
      if (order == 0 && (c.H != 0 || c.HDot != 0))
        throw ParseError(Translate("core", "order 0 has no h: its h and change must be 0"));
      m.Coefficients.push_back(c);
      m.Degree = n;
      if (++order > n) {
        ++n;
        order = 0;
      }
    }
    if (lineNumber == 0) throw ParseError(Translate("core", "the file is empty"));
    lineNumber = 0;
    if (!ended) throw ParseError(Translate("core", "the closing line of 9s is missing"));
  } catch (const ParseError& e) {
    report.Errors.push_back({fileName, lineNumber, e.what()});
    return report;
  }
  model = std::move(m);
  return report;
}

FileReport LoadMagneticModel(MagneticModel& model, const std::filesystem::path& file) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes)) return FileReport{{*error}, {}};
  return ParseMagneticModel(bytes, DisplayPath(file), model);
}

std::filesystem::path MagneticModelFile(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  if (auto found = FindDataFile(kMagneticModelFileName)) return *found;
  // Not there: the error names the first place it was looked for.
  return DataFolders().front() / kMagneticModelFileName;
}

}  // namespace rsbn
