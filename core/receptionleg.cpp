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

// The boundary between `lo` and `hi` of a predicate that differs there, to kRootToleranceKm.
template <typename Pred>
double Boundary(const Pred& pred, double lo, double hi) {
  const bool atLo = pred(lo);
  while (hi - lo > kRootToleranceKm) {
    const double mid = 0.5 * (lo + hi);
    (pred(mid) == atLo ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

struct Extremum {
  double AtKm;
  double Value;
};

// The minimum of a convex function on [lo, hi] by golden-section search (the ends included).
template <typename F>
Extremum GoldenMin(const F& f, double lo, double hi) {
  constexpr double kInvPhi = 0.6180339887498949;  // (sqrt(5) - 1) / 2
  Extremum best{lo, f(lo)};
  if (const double v = f(hi); v < best.Value) best = {hi, v};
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

// The stretches of one piece [p, q] where a convex function is above 0.
template <typename F>
void ConvexPositive(const F& f, double p, double q, ReceptionFault fault,
                    std::vector<ReceptionGap>& gaps) {
  const auto above = [&](double s) { return f(s) > 0; };
  const bool atP = above(p), atQ = above(q);
  if (atP && atQ) {
    const Extremum m = GoldenMin(f, p, q);
    if (m.Value > 0) {
      gaps.push_back({p, q, fault});
    } else {
      gaps.push_back({p, Boundary(above, p, m.AtKm), fault});
      gaps.push_back({Boundary(above, m.AtKm, q), q, fault});
    }
  } else if (atP) {
    gaps.push_back({p, Boundary(above, p, q), fault});
  } else if (atQ) {
    gaps.push_back({Boundary(above, p, q), q, fault});
  }
}

// The stretch of one piece [p, q] where a concave function is above 0.
template <typename F>
void ConcavePositive(const F& f, double p, double q, ReceptionFault fault,
                     std::vector<ReceptionGap>& gaps) {
  const auto above = [&](double s) { return f(s) > 0; };
  const bool atP = above(p), atQ = above(q);
  if (atP && atQ) {
    gaps.push_back({p, q, fault});
  } else if (atP) {
    gaps.push_back({p, Boundary(above, p, q), fault});
  } else if (atQ) {
    gaps.push_back({Boundary(above, p, q), q, fault});
  } else {
    const Extremum m = GoldenMin([&](double s) { return -f(s); }, p, q);
    if (-m.Value > 0)
      gaps.push_back({Boundary(above, p, m.AtKm), Boundary(above, m.AtKm, q), fault});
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
    if (path.MonotonePieces()) {
      // The distance is monotone on a piece and the reach and the cone's radius are too:
      // their values at the ends bound them, and most pieces need no search.
      const double gp = path.GroundKm(p, q), gr = path.GroundKm(r, q);
      const double hp = path.AltitudeM(p), hr = path.AltitudeM(r);
      const double gMin = std::min(gp, gr);
      if (gMin > std::max(site.ReachKm(hp), site.ReachKm(hr))) {
        reach.push_back({p, r, limit});
        continue;
      }
      if (std::max(gp, gr) > std::min(site.ReachKm(hp), site.ReachKm(hr)))
        ConvexPositive(beyondReach, p, r, limit, reach);
      if (std::max(site.ConeRadiusKm(hp), site.ConeRadiusKm(hr)) > gMin)
        ConcavePositive(insideCone, p, r, ReceptionFault::Cone, cone);
    } else {
      ConvexPositive(beyondReach, p, r, limit, reach);
      ConcavePositive(insideCone, p, r, ReceptionFault::Cone, cone);
    }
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
  if (L >= kShortestLegKm && nearer(0) != nearer(L)) candidates.push_back(Boundary(nearer, 0, L));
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
