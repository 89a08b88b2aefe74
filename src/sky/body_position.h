// The one entry through which every body's place is found: the theories,
// the reductions in a fixed order per kind of body, and a cache slot per
// body so that slowly changing quantities are reused between nearby moments.
#pragma once

#include "astro/body.h"
#include "time/circumstances.h"

namespace tarvo {

// What a caller reads of a body's place, as a bit set:
//   PLACE    ra, dec
//   HORIZON  az, alt
//   DETAILS  the rest: distances, heliocentric place, elongation, phase,
//            size, magnitude
// A quantity nobody wants is not computed.
struct Wanted {
  enum Quantity : unsigned char { PLACE = 1, HORIZON = 2, DETAILS = 4 };
  unsigned char bits = PLACE | HORIZON | DETAILS;

  constexpr bool wants(Quantity q) const { return (bits & q) != 0; }
  constexpr bool wants_all_of(Wanted w) const { return (bits & w.bits) == w.bits; }
  constexpr Wanted& operator|=(Wanted w) {
    bits = static_cast<unsigned char>(bits | w.bits);
    return *this;
  }
  friend constexpr bool operator==(Wanted, Wanted) = default;
};
inline constexpr Wanted WANT_EVERYTHING{};
inline constexpr Wanted WANT_NOTHING{0};
constexpr Wanted want(Wanted::Quantity q) { return Wanted{q}; }

// Place of a body for the circumstances c (see BodyPosition for the fields,
// units and frames).
//   tolerance  arc seconds the body may have moved for a cached place to be
//              reused; 0 reuses a place only for exactly the same moment
//   wanted     the quantities the caller reads; the others come back 0
// Returns 1 when the slowly changing quantities were computed afresh, 0
// when they came from the body's cache slot. az and alt are recomputed on
// every call that wants them (sidereal time, parallax, horizon transform,
// refraction). A slot remembers which of its moment's quantities it holds:
// a call that wants more than an earlier one at the slot's moment gets
// them worked out for that moment, exactly as if they had been wanted
// from the start.
// Objects X and Y are never cached; an object that is not defined comes
// back as an all-zero position (object_is_defined tells; the caller shows
// undefined_object_message).
int body_position(BodyId body, double tolerance, const Circumstances& c, BodyPosition& p,
                  Wanted wanted = WANT_EVERYTHING);

// body_position with ra and dec of date, whatever c.epoch, and without the
// horizon step (az and alt come back 0): what the rise/set search reads.
int body_place_of_date(BodyId body, double tolerance, const Circumstances& c, BodyPosition& p);

// Elongation of a body at ecliptic longitude lambda and latitude beta from
// the Sun at longitude lambda_s (radians, same equinox). e in [-pi, pi],
// negative when the body is west of the Sun (a morning object).
void elongation(double lambda, double beta, double lambda_s, double& e);

// Same site, weather, zone and epoch: every numeric field but the moment
// compares equal (exactly); the zone name is not compared.
bool same_site(const Circumstances& a, const Circumstances& b);
// Both moments fall on the same local calendar day.
bool same_local_day(const Circumstances& a, const Circumstances& b);
// |a.mjd - b.mjd| <= width / 2 (days).
bool within_half(const Circumstances& a, const Circumstances& b, double width);

// Tests: every cache slot back to its initial, never-matching state.
void body_position_reset_for_tests();

}  // namespace tarvo
