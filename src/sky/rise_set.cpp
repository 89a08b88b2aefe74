// Rise, transit, set and twilight: a fixed-point solution for a point on the
// sphere, refined by re-evaluating the body's place at the event until the
// time settles, with per-body caches keyed by site and local day.
#include "sky/rise_set.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "objects/objects.h"

namespace tarvo {
namespace {

// Depressions of the centre at rising and setting, radians.
constexpr double REFRACTION_AT_HORIZON = 0.009890199094634533;  // 34 arc minutes
constexpr double SUN_MOON_SEMIDIAMETER = 0.004654211338651545;  // 16 arc minutes
constexpr double TWILIGHT_DEPRESSION = 0.3141592653589793;      // 18 degrees

constexpr double ARCSEC_TO_RAD = PI / (180.0 * 3600.0);
constexpr double HOURS_PER_RADIAN = 12.0 / PI;

// The place tests of the fixed-point solution allow a micro-radian either way.
constexpr double LIMIT_SLACK = 1e-6;
constexpr double PI_LESS_SLACK = 3.141591653589793;

constexpr double SOLAR_PER_SIDEREAL = 0.9972695677;     // solar hours per sidereal hour
constexpr double SETTLED_HOURS = 0.004166666666666667;  // 15 seconds
constexpr int REFINEMENT_LIMIT = 6;  // the counter's value at which a search gives up

struct BodySlot {
  Circumstances c{.mjd = IMPOSSIBLE_MJD};
  RiseSetInfo info;
  HorizonRule horizon = STANDARD_HZN;
  UserObject object{};  // objects X and Y: the elements the slot was computed with
};

struct TwilightSlot {
  Circumstances c{.mjd = IMPOSSIBLE_MJD};
  double dawn = 0.0;
  double dusk = 0.0;
  int flags = 0;
};

std::array<BodySlot, BODY_COUNT> body_slots;
TwilightSlot twilight_slot;

// The true altitude of the apparent horizon depends on the weather alone,
// yet every evaluation of an adaptive search asks for it: kept for the last
// pressure and temperature.
struct HorizonRefraction {
  bool filled = false;
  double pressure = 0.0;
  double temp = 0.0;
  double alt = 0.0;
};
HorizonRefraction horizon_refraction;

double horizon_altitude(const Circumstances& c) {
  HorizonRefraction& h = horizon_refraction;
  if (!h.filled || h.pressure != c.pressure || h.temp != c.temp) {
    unrefract(c.pressure, c.temp, 0.0, h.alt);
    h = {true, c.pressure, c.temp, h.alt};
  }
  return h.alt;
}

// acos of an argument that can pass +-1 only by rounding at the
// circumpolar and never-up limits.
double clamped_acos(double x) {
  if (!(x > -1.0)) return PI;
  if (x >= 1.0) return 0.0;
  return std::acos(x);
}

double horizon_depression(BodyId body, HorizonRule horizon, const Circumstances& c, const BodyPosition& p) {
  switch (horizon) {
    case ADAPTIVE_HZN:
      return -horizon_altitude(c) + p.size / 2.0 * ARCSEC_TO_RAD;
    case TWILIGHT_HZN:
      if (body != SUN) {
        report_fatal("Non-sun twilight bug!");
      }
      return TWILIGHT_DEPRESSION;
    default:
      return REFRACTION_AT_HORIZON + (body == SUN || body == MOON ? SUN_MOON_SEMIDIAMETER : 0.0);
  }
}

bool near_day_edge(double hours) { return hours <= EDGE_HOURS || hours >= SIDEREAL_DAY_HOURS; }

// Offset in solar hours from local noon of the moment the sidereal time is
// lst, on the near side of noon. Within EDGE_HOURS of midnight both the
// offset and its alias a sidereal day away lie inside the day; there the one
// nearer the previous offset is kept, so that a refinement does not flip
// between this morning's event and tonight's alias of it.
double offset_from_noon(double lst, double lst_noon, double previous) {
  double dt = (lst - lst_noon) * SOLAR_PER_SIDEREAL;
  if (dt > 12.0)
    dt -= SIDEREAL_DAY_HOURS;
  else if (dt < -12.0)
    dt += SIDEREAL_DAY_HOURS;
  if (std::fabs(previous) <= 12.0) {
    const double alias = dt > 0.0 ? dt - SIDEREAL_DAY_HOURS : dt + SIDEREAL_DAY_HOURS;
    if (std::fabs(alias) <= 12.0 && std::fabs(alias - previous) < std::fabs(dt - previous))
      dt = alias;
  }
  return dt;
}

// The latest evaluation of rise_set_at during a search.
struct Evaluation {
  double lst_rise = 0.0, lst_set = 0.0, lst_transit = 0.0;
  double rise_az = 0.0, set_az = 0.0, transit_alt = 0.0;
  int status = RISET_FOUND;
};

void evaluate(BodyId body, double mjd, const Circumstances& c, HorizonRule horizon, Evaluation& e) {
  rise_set_at(body, mjd, c, horizon, e.lst_rise, e.lst_set, e.lst_transit, e.rise_az, e.set_az,
              e.transit_alt, e.status);
}

// What a search does after an evaluation, by its status.
enum class Next { Go, TransitOnly, Stop };

Next classify(int status, int& flags) {
  switch (status) {
    case RISET_NEVER_SETS:
      flags = RS_CIRCUMPOLAR;
      return Next::TransitOnly;
    case RISET_NEVER_RISES:
      flags = RS_NEVERUP;
      return Next::Stop;
    case RISET_ERROR:
      flags = RS_ERROR;
      return Next::Stop;
    default:
      return Next::Go;
  }
}

enum class Event { Rise, Set, Transit };

double event_lst(const Evaluation& e, Event event) {
  switch (event) {
    case Event::Rise:
      return e.lst_rise;
    case Event::Set:
      return e.lst_set;
    default:
      return e.lst_transit;
  }
}

}  // namespace

void riset_fixed(double ra, double dec, double lat, double depression, double& lst_rise,
                 double& lst_set, double& rise_az, double& set_az, int& status) {
  // Polar distance from the pole above the horizon, and that pole's altitude.
  double h = PI / 2.0 - dec;
  double p = lat;
  if (lat < 0.0) {
    p = -lat;
    h = PI - h;
  }
  if (p + depression + LIMIT_SLACK >= h) {
    status = RISET_NEVER_SETS;
    return;
  }
  if (depression - p + PI_LESS_SLACK <= h) {
    status = RISET_NEVER_RISES;
    return;
  }
  const double sin_d = std::sin(depression);
  const double sin_p = std::sin(p);
  if (p > LIMIT_SLACK && sin_d * sin_d + 2.0 * sin_d * sin_p * std::cos(h) + sin_p * sin_p <= 0.0) {
    status = RISET_ERROR;
    return;
  }
  const double hour_angle =
      clamped_acos((-sin_d - std::sin(lat) * std::sin(dec)) / (std::cos(lat) * std::cos(dec)));
  const double azimuth = clamped_acos((std::sin(dec) + sin_d * std::sin(lat)) /
                                      (std::cos(depression) * std::cos(lat)));
  lst_rise = (ra - hour_angle) * HOURS_PER_RADIAN;
  lst_set = (ra + hour_angle) * HOURS_PER_RADIAN;
  reduce_range(lst_rise, 24.0);
  reduce_range(lst_set, 24.0);
  rise_az = azimuth;
  set_az = TWO_PI - azimuth;
  status = RISET_FOUND;
}

void transit_at(double ra, double dec, const Circumstances& c, double& lst_transit,
                double& transit_alt) {
  lst_transit = ra * HOURS_PER_RADIAN;
  double alt = dec - c.lat + PI / 2.0;
  if (alt > PI / 2.0) alt = PI - alt;
  refract(c.pressure, c.temp, alt, transit_alt);
}

void rise_set_at(BodyId body, double mjd, const Circumstances& c, HorizonRule horizon, double& lst_rise,
                 double& lst_set, double& lst_transit, double& rise_az, double& set_az,
                 double& transit_alt, int& status) {
  Circumstances at = c;
  at.mjd = mjd;
  // Rising and setting use the place of date.
  BodyPosition p;
  body_place_of_date(body, 0.0, at, p);
  double ra = p.ra;
  double dec = p.dec;

  if (p.edist > 0.0) {
    const double hp =
        body == MOON ? std::asin(EARTH_RADIUS_KM / p.edist) : PARALLAX_AT_1_AU / p.edist;
    const double lst = local_sidereal_time(at) / HOURS_PER_RADIAN;
    double ha = lst - ra;
    reduce_range(ha, TWO_PI);
    double ha_topo = 0.0;
    double dec_topo = 0.0;
    topocentric(ha, dec, c.lat, c.elev, hp, ha_topo, dec_topo);
    ra = lst - ha_topo;
    reduce_range(ra, TWO_PI);
    dec = dec_topo;
  }

  riset_fixed(ra, dec, c.lat, horizon_depression(body, horizon, c, p), lst_rise, lst_set, rise_az,
              set_az, status);
  transit_at(ra, dec, c, lst_transit, transit_alt);
}

void rise_set_search(BodyId body, const Circumstances& c, HorizonRule horizon, RiseSetInfo& info) {
  info = RiseSetInfo{};
  const double midnight = mjd_day(c.mjd - c.tz / 24.0);
  const double noon = midnight + (c.tz + 12.0) / 24.0;
  Circumstances at_noon = c;
  at_noon.mjd = noon;
  const double lst_noon = local_sidereal_time(at_noon);

  Evaluation e;
  evaluate(body, noon, c, horizon, e);
  Next next = classify(e.status, info.flags);
  if (next == Next::Stop) return;

  // Refines one event from the latest evaluation; false when the status
  // of an evaluation said to stop or to go on with the transit only.
  const auto refine = [&](Event event, double& time, int unsettled_flag, int edge_flag) {
    double previous = 1000.0;
    for (int k = 1;; ++k) {
      if (k == REFINEMENT_LIMIT) {
        info.flags |= unsettled_flag;
        return true;
      }
      const double dt = offset_from_noon(event_lst(e, event), lst_noon, previous);
      evaluate(body, noon + dt / 24.0, c, horizon, e);
      if (event != Event::Transit) {
        next = classify(e.status, info.flags);
        if (next != Next::Go) return false;
      }
      if (std::fabs(dt - previous) < SETTLED_HOURS) {
        time = dt + 12.0;
        // The Moon's day is longer than a solar day, so it cannot meet
        // the same event twice between two midnights.
        if (body != MOON && near_day_edge(time)) info.flags |= edge_flag;
        return true;
      }
      previous = dt;
    }
  };

  if (next == Next::Go) {
    if (refine(Event::Rise, info.rise_time, RS_NORISE, RS_RISE_EDGE)) {
      info.rise_az = e.rise_az;
      if (refine(Event::Set, info.set_time, RS_NOSET, RS_SET_EDGE)) info.set_az = e.set_az;
    }
    if (next == Next::Stop) return;
  }
  // The transit's evaluations are not classified, so it always ends here.
  refine(Event::Transit, info.transit_time, RS_NOTRANS, RS_TRANS_EDGE);
  info.transit_alt = e.transit_alt;
}

int rise_set_info(BodyId body, const Circumstances& c, bool force, HorizonRule horizon, RiseSetInfo& info) {
  BodySlot& slot = body_slots[body];
  // An object's elements can change without the site or the day changing.
  const bool same_object = !is_user_object(body) || slot.object == user_object(body);
  if (!force && same_object && slot.horizon == horizon && same_site(c, slot.c) &&
      same_local_day(c, slot.c)) {
    info = slot.info;
    return 0;
  }
  rise_set_search(body, c, horizon, info);
  slot.c = c;
  slot.info = info;
  slot.horizon = horizon;
  if (is_user_object(body)) slot.object = user_object(body);
  return 1;
}

int twilight(const Circumstances& c, double& dawn, double& dusk, int& flags) {
  if (same_site(c, twilight_slot.c) && same_local_day(c, twilight_slot.c)) {
    dawn = twilight_slot.dawn;
    dusk = twilight_slot.dusk;
    flags = twilight_slot.flags;
    return 0;
  }
  RiseSetInfo info;
  rise_set_info(SUN, c, false, TWILIGHT_HZN, info);
  dawn = info.rise_time;
  dusk = info.set_time;
  flags = info.flags;
  twilight_slot.c = c;
  twilight_slot.dawn = dawn;
  twilight_slot.dusk = dusk;
  twilight_slot.flags = flags;
  return 1;
}

void rise_set_reset_for_tests() {
  body_slots = {};
  twilight_slot = {};
  horizon_refraction = {};
}

}  // namespace tarvo
