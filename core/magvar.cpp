#include "core/magvar.h"

#include "core/datafiles.h"
#include "core/files.h"
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include <nettle/sha2.h>

namespace rsbn {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kValidityYears = 5;

// WGS 84 ellipsoid and the model's reference radius, km.
constexpr double kWgs84A = 6378.137;
constexpr double kWgs84F = 1 / 298.257223563;
constexpr double kWgs84E2 = kWgs84F * (2 - kWgs84F);
constexpr double kReferenceRadiusKm = 6371.2;

constexpr int N = MagneticModel::kMaxDegree;

// Schmidt semi-normalisation factors S[n][m]: a Schmidt function is S times the
// Gauss-normalised one that the recursions below give.
struct SchmidtFactors {
  double S[N + 1][N + 1] = {};
  SchmidtFactors() {
    S[0][0] = 1;
    for (int n = 1; n <= N; ++n) {
      S[n][0] = S[n - 1][0] * (2 * n - 1) / n;
      for (int m = 1; m <= n; ++m)
        S[n][m] =
            S[n][m - 1] * std::sqrt(static_cast<double>((n - m + 1) * (m == 1 ? 2 : 1)) / (n + m));
    }
  }
};
const SchmidtFactors kSchmidt;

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

double Number(std::string_view field) {
  double value = 0;
  const char* begin = field.data();
  const char* end = begin + field.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw ParseError(Arg(Translate("core", "%1 is not a valid number"), {QuoteInput(field)}));
  return value;
}

int Whole(std::string_view field) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || ptr != field.data() + field.size())
    throw ParseError(
        Arg(Translate("core", "%1 is not a valid integer value"), {QuoteInput(field)}));
  return value;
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

  // Gauss-normalised Legendre functions with their factor u^m taken out:
  // P[n][m] = u^m Q[n][m]. Q and its derivative dQ/dt stay finite at the poles, where the
  // east component's division by u would otherwise fail.
  double Q[N + 1][N + 1] = {}, dQ[N + 1][N + 1] = {};
  double uPow[N + 2];
  uPow[0] = 1;
  for (int k = 1; k <= N + 1; ++k) uPow[k] = uPow[k - 1] * u;
  for (int m = 0; m <= Degree; ++m) {
    Q[m][m] = 1;
    dQ[m][m] = 0;
    for (int n = m + 1; n <= Degree; ++n) {
      const double K =
          n == 1 ? 0.0
                 : static_cast<double>((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3));
      const double q2 = n >= m + 2 ? Q[n - 2][m] : 0.0;
      const double dq2 = n >= m + 2 ? dQ[n - 2][m] : 0.0;
      Q[n][m] = t * Q[n - 1][m] - K * q2;
      dQ[n][m] = Q[n - 1][m] + t * dQ[n - 1][m] - K * dq2;
    }
  }

  double cosML[N + 1], sinML[N + 1];
  cosML[0] = 1, sinML[0] = 0;
  const double cosL = std::cos(lambda), sinL = std::sin(lambda);
  for (int m = 1; m <= Degree; ++m) {
    cosML[m] = cosML[m - 1] * cosL - sinML[m - 1] * sinL;
    sinML[m] = sinML[m - 1] * cosL + cosML[m - 1] * sinL;
  }

  // Field components in the geocentric frame: X' north, Y' east, Z' down.
  double Xc = 0, Yc = 0, Zc = 0;
  const double ratio = kReferenceRadiusKm / r;
  double ratioPow = ratio * ratio;  // (a/r)^(n+2) for n = 0
  for (int n = 1; n <= Degree; ++n) {
    ratioPow *= ratio;
    for (int m = 0; m <= n; ++m) {
      const Coefficient& c = C[n][m];
      const double S = kSchmidt.S[n][m];
      const double g = (c.G + dt * c.GDot) * S, h = (c.H + dt * c.HDot) * S;
      const double A = g * cosML[m] + h * sinML[m];
      const double B = g * sinML[m] - h * cosML[m];
      const double P = uPow[m] * Q[n][m];
      // dP/dphiC, and m P / u (the east component's term), both with u^m written out.
      const double dP = (m > 0 ? -m * t * uPow[m - 1] * Q[n][m] : 0.0) + uPow[m + 1] * dQ[n][m];
      const double mPOverU = m > 0 ? m * uPow[m - 1] * Q[n][m] : 0.0;
      Xc -= ratioPow * A * dP;
      Yc += ratioPow * B * mPOverU;
      Zc -= (n + 1) * ratioPow * A * P;
    }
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
  bool seen[N + 1][N + 1] = {};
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
        // "    2025.0            WMM-2025     11/13/2024"
        if (f.size() != 3)
          throw ParseError(Translate("core", "the first line must hold epoch, name and date"));
        m.Epoch = Number(f[0]);
        if (m.Epoch != std::floor(m.Epoch) || m.Epoch < 1900 || m.Epoch > 9000)
          throw ParseError(
              Arg(Translate("core", "the epoch %1 is not a whole year"), {QuoteInput(f[0])}));
        m.Name = f[1];
        m.ReleaseDate = f[2];
        continue;
      }
      if (f.empty()) continue;
      if (f.size() == 1 && f[0].find_first_not_of('9') == std::string_view::npos &&
          f[0].size() >= 8) {
        ended = true;
        continue;
      }
      if (f.size() != 6)
        throw ParseError(Translate("core", "a coefficient line has six fields: n m g h g' h'"));
      const int n = Whole(f[0]), mOrder = Whole(f[1]);
      if (n < 1 || n > N || mOrder < 0 || mOrder > n)
        throw ParseError(
            Arg(Translate("core", "degree %1 and order %2 are outside 1 <= n <= %3, 0 <= m <= n"),
                {std::to_string(n), std::to_string(mOrder), std::to_string(N)}));
      if (seen[n][mOrder])
        throw ParseError(Arg(Translate("core", "degree %1 and order %2 appear twice"),
                             {std::to_string(n), std::to_string(mOrder)}));
      seen[n][mOrder] = true;
      MagneticModel::Coefficient& c = m.C[n][mOrder];
      c.G = Number(f[2]);
      c.H = Number(f[3]);
      c.GDot = Number(f[4]);
      c.HDot = Number(f[5]);
      m.Degree = std::max(m.Degree, n);
    }
    lineNumber = 0;
    if (!ended) throw ParseError(Translate("core", "the closing line of 9s is missing"));
    if (m.Degree == 0) throw ParseError(Translate("core", "no coefficients"));
    for (int n = 1; n <= m.Degree; ++n)
      for (int k = 0; k <= n; ++k)
        if (!seen[n][k])
          throw ParseError(Arg(Translate("core", "degree %1 and order %2 are missing"),
                               {std::to_string(n), std::to_string(k)}));
  } catch (const ParseError& e) {
    report.Errors.push_back({fileName, lineNumber, e.what()});
    return report;
  }
  model = m;
  return report;
}

FileReport LoadMagneticModel(MagneticModel& model, const std::filesystem::path& file) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes)) return FileReport{{*error}, {}};
  if (const std::string sum = Sha256Hex(bytes); sum != kMagneticModelSha256)
    return FileReport{
        {FileError(file, Arg(Translate("core",
                                       "not the %1 coefficient file this program ships: its "
                                       "sha256 is %2, expected %3"),
                             {kMagneticModelFileName, sum, kMagneticModelSha256}))},
        {}};
  return ParseMagneticModel(bytes, DisplayPath(file), model);
}

std::filesystem::path MagneticModelFile(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  if (auto found = FindDataFile(kMagneticModelFileName)) return *found;
  // Not there: the error names the first place it was looked for.
  return DataFolders().front() / kMagneticModelFileName;
}

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : digest) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

}  // namespace rsbn
