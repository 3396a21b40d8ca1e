#include "core/receptionleg.h"

#include "core/legpath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRootToleranceKm = 1e-5;  // of the ends of a stretch
constexpr double kMergeToleranceKm = 1e-4;
constexpr double kShortestLegKm = 1e-9;    // shorter: a point, not a leg

// Where f, which is above 0 at one of `lo` and `hi` and not at the other (fLo and fHi its
// values there), crosses 0, to
// kRootToleranceKm: Brent's method (R. P. Brent, Algorithms for Minimization without
// Derivatives, 1973, ch. 4), inverse quadratic interpolation safeguarded by bisection, so a
// few evaluations on smooth pieces and never more than bisection's on rough ones.
template <typename F>
double Root(const F& f, double lo, double fLo, double hi, double fHi) {
  double a = lo, b = hi, fa = fLo, fb = fHi;
  if (fa == 0) return a;
  double c = a, fc = fa, d = b - a, e = d;
  for (int i = 0; i < 200; ++i) {
    if ((fb > 0) == (fc > 0)) c = a, fc = fa, d = e = b - a;
    if (std::fabs(fc) < std::fabs(fb)) a = b, b = c, c = a, fa = fb, fb = fc, fc = fa;
    const double tol = 2 * 1e-16 * std::fabs(b) + 0.5 * kRootToleranceKm;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol || fb == 0) break;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * xm * s, q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      if (2 * p < std::min(3 * xm * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d, d = p / q;
      } else {
        d = xm, e = d;
      }
    } else {
      d = xm, e = d;
    }
    a = b, fa = fb;
    b += std::fabs(d) > tol ? d : (xm > 0 ? tol : -tol);
    fb = f(b);
  }
  return b;
}

struct Extremum {
  double AtKm;
  double Value;
};

// The minimum of a convex function on [lo, hi] by golden-section search (the ends, where
// its values are fLo and fHi, included).
template <typename F>
Extremum GoldenMin(const F& f, double lo, double fLo, double hi, double fHi) {
  constexpr double kInvPhi = 0.6180339887498949;  // (sqrt(5) - 1) / 2
  Extremum best{lo, fLo};
  if (fHi < best.Value) best = {hi, fHi};
  double a = lo, b = hi;
  double x1 = b - kInvPhi * (b - a), x2 = a + kInvPhi * (b - a);
  double f1 = f(x1), f2 = f(x2);
  while (b - a > kRootToleranceKm) {
    if (f1 <= f2) {
      b = x2, x2 = x1, f2 = f1;
      x1 = b - kInvPhi * (b - a), f1 = f(x1);
    } else {
      a = x1, x1 = x2, f1 = f2;
      x2 = a + kInvPhi * (b - a), f2 = f(x2);
    }
  }
  if (f1 < best.Value) best = {x1, f1};
  if (f2 < best.Value) best = {x2, f2};
  return best;
}

// The stretches of one piece [p, q] where a convex function is above 0 (fp and fq its values
// at the ends).
template <typename F>
void ConvexPositive(const F& f, double p, double fp, double q, double fq, ReceptionFault fault,
                    std::vector<ReceptionGap>& gaps) {
  if (fp > 0 && fq > 0) {
    const Extremum m = GoldenMin(f, p, fp, q, fq);
    if (m.Value > 0) {
      gaps.push_back({p, q, fault});
    } else {
      gaps.push_back({p, Root(f, p, fp, m.AtKm, m.Value), fault});
      gaps.push_back({Root(f, m.AtKm, m.Value, q, fq), q, fault});
    }
  } else if (fp > 0) {
    gaps.push_back({p, Root(f, p, fp, q, fq), fault});
  } else if (fq > 0) {
    gaps.push_back({Root(f, p, fp, q, fq), q, fault});
  }
}

// The stretch of one piece [p, q] where a concave function is above 0.
template <typename F>
void ConcavePositive(const F& f, double p, double fp, double q, double fq, ReceptionFault fault,
                     std::vector<ReceptionGap>& gaps) {
  if (fp > 0 && fq > 0) {
    gaps.push_back({p, q, fault});
  } else if (fp > 0) {
    gaps.push_back({p, Root(f, p, fp, q, fq), fault});
  } else if (fq > 0) {
    gaps.push_back({Root(f, p, fp, q, fq), q, fault});
  } else {
    const Extremum m = GoldenMin([&](double s) { return -f(s); }, p, -fp, q, -fq);
    if (-m.Value > 0)
      gaps.push_back({Root(f, p, fp, m.AtKm, -m.Value), Root(f, m.AtKm, -m.Value, q, fq), fault});
  }
}

// `gaps` less the parts covered by `cover` (both in order, `cover` not overlapping).
std::vector<ReceptionGap> Subtract(const std::vector<ReceptionGap>& gaps,
                                   const std::vector<ReceptionGap>& cover) {
  std::vector<ReceptionGap> out;
  for (ReceptionGap g : gaps) {
    for (const ReceptionGap& c : cover) {
      if (c.ToKm <= g.FromKm || c.FromKm >= g.ToKm) continue;
      if (c.FromKm > g.FromKm) out.push_back({g.FromKm, c.FromKm, g.Fault});
      g.FromKm = c.ToKm;
    }
    if (g.ToKm > g.FromKm) out.push_back(g);
  }
  return out;
}

// Sorted, touching stretches of one fault joined, empty ones dropped.
std::vector<ReceptionGap> Tidy(std::vector<ReceptionGap> gaps) {
  std::sort(gaps.begin(), gaps.end(),
            [](const ReceptionGap& a, const ReceptionGap& b) { return a.FromKm < b.FromKm; });
  std::vector<ReceptionGap> out;
  for (const ReceptionGap& g : gaps) {
    if (!(g.ToKm > g.FromKm)) continue;
    if (!out.empty() && out.back().Fault == g.Fault && g.FromKm - out.back().ToKm <= kMergeToleranceKm)
      out.back().ToKm = std::max(out.back().ToKm, g.ToKm);
    else
      out.push_back(g);
  }
  return out;
}

// Where the altitude along the path reaches `altitudeM`, when strictly inside the leg.
void AddAltitudeCut(const LegPath& path, double altitudeM, std::vector<double>& cuts) {
  const double a = path.AltitudeM(0), b = path.AltitudeM(path.LengthKm());
  if (a == b || !std::isfinite(altitudeM)) return;
  const double s = (altitudeM - a) / (b - a) * path.LengthKm();
  if (s > 0 && s < path.LengthKm()) cuts.push_back(s);
}

std::vector<ReceptionGap> GapsOnPath(const LegPath& path, const BeaconSite& site) {
  const double L = path.LengthKm();
  if (L < kShortestLegKm) {
    const ReceptionFault fault = site.Fault(path.GroundKm(L, site.Position), path.AltitudeM(L));
    if (fault == ReceptionFault::None) return {};
    return {{0, 0, fault}};
  }
  std::vector<double> cuts{0, L};
  path.AddBeaconCuts(site.Position, cuts);
  AddAltitudeCut(path, site.ElevationM, cuts);
  // The altitude at which the horizon reaches the rated range, when it does above the ground.
  const double rootRatio = site.RatedKm / kRadioHorizonKmPerSqrtM - std::sqrt(site.AntennaHeightM);
  if (rootRatio > 0) AddAltitudeCut(path, site.ElevationM + rootRatio * rootRatio, cuts);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  const LatLonDeg q = site.Position;
  const auto beyondReach = [&](double s) {
    return path.GroundKm(s, q) - site.ReachKm(path.AltitudeM(s));
  };
  const auto insideCone = [&](double s) {
    return site.ConeRadiusKm(path.AltitudeM(s)) - path.GroundKm(s, q);
  };
  std::vector<ReceptionGap> reach, cone;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double p = cuts[i], r = cuts[i + 1];
    const double mid = path.AltitudeM(0.5 * (p + r));
    const ReceptionFault limit =
        site.HorizonKm(mid) <= site.RatedKm ? ReceptionFault::Horizon : ReceptionFault::Rated;
    // Most pieces need no search. The reach and the cone's radius are monotone along a piece,
    // so their values at its ends bound them. The distance changes by at most 1 km per km
    // flown, and on the sphere it is monotone on a piece as well.
    const double gp = path.GroundKm(p, q), gr = path.GroundKm(r, q);
    const double reachP = site.ReachKm(path.AltitudeM(p)), reachR = site.ReachKm(path.AltitudeM(r));
    const double coneP = site.ConeRadiusKm(path.AltitudeM(p));
    const double coneR = site.ConeRadiusKm(path.AltitudeM(r));
    const bool monotone = path.MonotonePieces();
    double gLow = std::max(0.0, 0.5 * (gp + gr - (r - p)));
    double gHigh = 0.5 * (gp + gr + (r - p));
    if (monotone) gLow = std::max(gLow, std::min(gp, gr)), gHigh = std::min(gHigh, std::max(gp, gr));
    if (gLow > std::max(reachP, reachR)) {
      reach.push_back({p, r, limit});
      continue;
    }
    if (gHigh > std::min(reachP, reachR))
      ConvexPositive(beyondReach, p, gp - reachP, r, gr - reachR, limit, reach);
    // The cone's radius less the least distance the rate allows, a concave broken line: its
    // largest value lies at an end or a corner.
    double coneBound = -1;
    for (double at : {p, r, 0.5 * (gp - gr + p + r), p + gp, r - gr}) {
      at = std::clamp(at, p, r);
      const double radius = coneP + (coneR - coneP) * (r > p ? (at - p) / (r - p) : 0);
      coneBound = std::max(coneBound, radius - std::max({gp - (at - p), gr - (r - at), 0.0}));
    }
    if (monotone) coneBound = std::min(coneBound, std::max(coneP, coneR) - gLow);
    if (coneBound > 0)
      ConcavePositive(insideCone, p, coneP - gp, r, coneR - gr, ReceptionFault::Cone, cone);
  }
  reach = Tidy(std::move(reach));
  std::vector<ReceptionGap> all = Subtract(Tidy(std::move(cone)), reach);
  all.insert(all.end(), reach.begin(), reach.end());
  return Tidy(std::move(all));
}

std::optional<BeaconSwitch> SwitchOnPath(const LegPath& path, const BeaconSite& previous,
                                         const BeaconSite& next,
                                         const std::vector<ReceptionGap>& nextGaps) {
  if (previous.Position == next.Position) return std::nullopt;
  const double L = path.LengthKm();
  const auto nearer = [&](double s) {
    return path.GroundKm(s, next.Position) <= path.GroundKm(s, previous.Position);
  };
  const auto previousOut = [&](double s) {
    return path.GroundKm(s, previous.Position) > previous.ReachKm(path.AltitudeM(s));
  };
  const auto takesOver = [&](double s) {
    const double h = path.AltitudeM(s);
    return next.Fault(path.GroundKm(s, next.Position), h) == ReceptionFault::None &&
           (nearer(s) || previousOut(s));
  };
  // The first point of the set where the next one takes over is one of the ends of its parts.
  std::vector<double> candidates{0};
  const auto nearness = [&](double s) {
    return path.GroundKm(s, next.Position) - path.GroundKm(s, previous.Position);
  };
  if (L >= kShortestLegKm) {
    const double at0 = nearness(0), atL = nearness(L);
    if ((at0 > 0) != (atL > 0)) candidates.push_back(Root(nearness, 0, at0, L, atL));
  }
  for (const ReceptionGap& g : nextGaps) candidates.push_back(g.ToKm);
  for (const ReceptionGap& g : GapsOnPath(path, previous))
    if (g.Fault == ReceptionFault::Horizon || g.Fault == ReceptionFault::Rated)
      candidates.push_back(g.FromKm);
  std::sort(candidates.begin(), candidates.end());
  for (const double c : candidates) {
    // A boundary found to kRootToleranceKm may lie a hair on the wrong side: look just past it.
    for (const double s : {c, std::min(c + 100 * kRootToleranceKm, L)}) {
      if (takesOver(s))
        return BeaconSwitch{c, previousOut(s) ? SwitchReason::PreviousOutOfReach
                                              : SwitchReason::NextNearer};
    }
  }
  return std::nullopt;
}

}  // namespace

LegReception AnalyseLeg(LegEnd from, LegEnd to, const Beacon* beacon,
                        const ReceptionSettings& settings) {
  const LegPath path(from, to, settings.Earth);
  LegReception r;
  r.LengthKm = path.LengthKm();
  const std::optional<BeaconSite> site = beacon ? SiteOf(*beacon, settings) : std::nullopt;
  if (!site) {
    r.Gaps.push_back({0, r.LengthKm, ReceptionFault::NoBeacon});
    return r;
  }
  r.ElevationKnown = site->ElevationKnown;
  r.Gaps = GapsOnPath(path, *site);
  return r;
}

std::optional<BeaconSwitch> SwitchingPoint(LegEnd from, LegEnd to, const Beacon& previous,
                                           const Beacon& next, const ReceptionSettings& settings) {
  const std::optional<BeaconSite> p = SiteOf(previous, settings), n = SiteOf(next, settings);
  if (!p || !n) return std::nullopt;
  const LegPath path(from, to, settings.Earth);
  return SwitchOnPath(path, *p, *n, GapsOnPath(path, *n));
}

RouteReception CheckRouteReception(std::span<const ReceptionRoutePoint> points,
                                   const ReceptionSettings& settings) {
  RouteReception r;
  const std::size_t n = points.size();
  r.Points.resize(n);
  r.Legs.resize(n > 0 ? n - 1 : 0);
  r.Switches.resize(r.Legs.size());
  std::vector<std::optional<BeaconSite>> sites(n);
  const auto known = [&](std::size_t i) {
    return points[i].Position && points[i].AltitudeM && std::isfinite(points[i].Position->Lat) &&
           std::isfinite(points[i].Position->Lon) && std::isfinite(*points[i].AltitudeM);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const ReceptionRoutePoint& p = points[i];
    if (p.AssignedBeacon) sites[i] = SiteOf(*p.AssignedBeacon, settings);
    if (known(i)) r.Points[i] = EvaluateReception(*p.Position, *p.AltitudeM, p.AssignedBeacon, settings);
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!known(i) || !known(i + 1)) continue;
    const LegEnd from{*points[i].Position, *points[i].AltitudeM};
    const LegEnd to{*points[i + 1].Position, *points[i + 1].AltitudeM};
    const LegPath path(from, to, settings.Earth);
    LegReception leg;
    leg.LengthKm = path.LengthKm();
    if (const std::optional<BeaconSite>& next = sites[i + 1]) {
      leg.ElevationKnown = next->ElevationKnown;
      leg.Gaps = GapsOnPath(path, *next);
      if (sites[i]) r.Switches[i] = SwitchOnPath(path, *sites[i], *next, leg.Gaps);
    } else {
      leg.Gaps.push_back({0, leg.LengthKm, ReceptionFault::NoBeacon});
    }
    r.Legs[i] = std::move(leg);
  }
  return r;
}

}  // namespace rsbn
