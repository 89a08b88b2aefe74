// The constellation lookup: the boundary table as published, the search's
// bounds, the poles, bright stars and the Sun through the year.
#include "sky/constellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sky/body_position.h"
#include "sky/constellation_table.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr double J2000 = 36525.0;  // 2000 Jan 1.5 as an MJD
constexpr double RAD_PER_HOUR = PI / 12.0;

struct Row {
  double lower_ra, upper_ra, lower_dec;
  const char* name;
};

std::string name_of(const BoundarySegment& s) {
  return s.constellation == NO_CONSTELLATION ? "" : CONSTELLATION_NAMES[s.constellation];
}

// Roman (1987), CDS catalogue VI/42: its first six and last four rows.
TEST(ConstellationTable, FirstAndLastRowsAreThoseOfThePublishedTable) {
  const Row first[] = {
      {0, 24, 88, "UMi: Ursa Minor"},       {8, 14.5, 86.5, "UMi: Ursa Minor"},
      {21, 23, 86.1667, "UMi: Ursa Minor"}, {18, 21, 86, "UMi: Ursa Minor"},
      {0, 8, 85, "Cep: Cepheus"},           {9.1667, 10.6667, 82, "Cam: Camelopardalis"},
  };
  const Row last[] = {
      {7.6667, 13.6667, -82.5, "Cha: Chamaeleon"},
      {13.6667, 18, -82.5, "Aps: Apus"},
      {3.5, 7.6667, -85, "Men: Mensa"},
      {0, 24, -90, "Oct: Octans"},
      {0, 24, -90, ""},  // the end marker
  };
  auto expect_row = [](const Row& want, int i) {
    const BoundarySegment& s = BOUNDARY_SEGMENTS[i];
    EXPECT_EQ(s.lower_ra_hours, want.lower_ra) << "row " << i;
    EXPECT_EQ(s.upper_ra_hours, want.upper_ra) << "row " << i;
    EXPECT_EQ(s.lower_dec_deg, want.lower_dec) << "row " << i;
    EXPECT_EQ(name_of(s), want.name) << "row " << i;
  };
  for (int i = 0; i < 6; ++i) expect_row(first[i], i);
  for (int i = 0; i < 5; ++i) expect_row(last[i], BOUNDARY_SEGMENT_COUNT - 4 + i);
}

TEST(ConstellationTable, SegmentsRunByDecreasingDeclinationAndNameEveryConstellation) {
  bool named[CONSTELLATION_COUNT] = {};
  for (int i = 0; i < BOUNDARY_SEGMENT_COUNT; ++i) {
    const BoundarySegment& s = BOUNDARY_SEGMENTS[i];
    ASSERT_GE(s.constellation, 0) << "row " << i;
    ASSERT_LT(s.constellation, CONSTELLATION_COUNT) << "row " << i;
    named[s.constellation] = true;
    EXPECT_LT(s.lower_ra_hours, s.upper_ra_hours) << "row " << i;
    if (i > 0) {
      EXPECT_LE(s.lower_dec_deg, BOUNDARY_SEGMENTS[i - 1].lower_dec_deg) << "row " << i;
    }
  }
  for (int c = 0; c < CONSTELLATION_COUNT; ++c) EXPECT_TRUE(named[c]) << CONSTELLATION_NAMES[c];
  EXPECT_STREQ(CONSTELLATION_NAMES[9], "CMa: Canis Major");  // sorted as bytes: CMa before Cae
  EXPECT_STREQ(CONSTELLATION_NAMES[87], "Vul: Vulpecula");
}

// Places in the boundaries' own frame: a lower bound belongs to its segment,
// an upper bound to whatever lies east of it, and a lower declination to
// the segment above it.
TEST(BoundaryConstellation, LowerBoundsAreInsideUpperBoundsOutside) {
  const struct {
    double ra_hours, dec_deg;
    const char* name;
    const char* why;
  } kCases[] = {
      {0.0, 85.0, "Cep: Cepheus", "row 5's lower corner"},
      {8.0, 85.0, "Cam: Camelopardalis", "row 5's upper RA 8h: Camelopardalis east of it"},
      {std::nextafter(8.0, 0.0), 85.0, "Cep: Cepheus", "just west of row 5's upper RA"},
      {18.0, 86.0, "UMi: Ursa Minor", "row 4's lower corner"},
      {21.0, 86.0, "Cep: Cepheus", "row 4's upper RA 21h"},
      {18.0, std::nextafter(86.0, 0.0), "Dra: Draco", "just south of row 4"},
      {10.6667, 80.0, "Cam: Camelopardalis", "row 8's lower RA"},
      {std::nextafter(10.6667, 0.0), 80.0, "Dra: Draco", "just west of row 8's lower RA"},
      {14.5, 80.0, "UMi: Ursa Minor", "row 8's upper RA 14.5h"},
      {12.0, 88.0, "UMi: Ursa Minor", "the polar cap's edge"},
      {0.0, -90.0, "Oct: Octans", "the south pole"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(boundary_constellation(c.ra_hours, c.dec_deg), c.name) << c.why;
}

TEST(FindConstellation, PlacesNearThePolesAreInUrsaMinorAndOctans) {
  for (int hour = 0; hour < 24; ++hour) {
    const double ra = hour * RAD_PER_HOUR;
    EXPECT_EQ(find_constellation(ra, 89.0 * RAD_PER_DEG, J2000), "UMi: Ursa Minor") << hour << "h";
    EXPECT_EQ(find_constellation(ra, -89.0 * RAD_PER_DEG, J2000), "Oct: Octans") << hour << "h";
  }
}

// A place just inside a boundary in the frame of 1875 is found there when
// given for that equinox, and not when the same numbers are taken for the
// equinox of 2025, a century and a half of precession (0.14h of RA) away.
TEST(FindConstellation, PrecessesFromTheGivenEquinox) {
  const double ra = 6.3283 * RAD_PER_HOUR;  // 0.02h east of Gemini's boundary at 6.3083h
  const double dec = 13.0 * RAD_PER_DEG;
  EXPECT_EQ(find_constellation(ra, dec, cal_mjd(1, 1.0, 1875)), "Gem: Gemini");
  EXPECT_EQ(find_constellation(ra, dec, cal_mjd(1, 1.0, 2025)), "Ori: Orion");
}

// FK5 places for J2000.0 of /usr/share/aa/star.cat (astronomical-almanac),
// to the second; each star's constellation is that of its Bayer name in the
// same catalogue (alCMa: alpha Canis Majoris).
TEST(FindConstellation, BrightStarsAreInTheConstellationsOfTheirNames) {
  const struct {
    const char* star;
    int rh, rm, rs, dd, dm, ds;  // a minus sign on the first non-zero part
    const char* name;
  } kStars[] = {
      {"Sirius", 6, 45, 9, -16, 42, 58, "CMa: Canis Major"},
      {"Canopus", 6, 23, 57, -52, 41, 45, "Car: Carina"},
      {"Arcturus", 14, 15, 40, 19, 10, 57, "Boo: Bootes"},
      {"Rigil Kentaurus", 14, 39, 36, -60, 50, 7, "Cen: Centaurus"},
      {"Vega", 18, 36, 56, 38, 47, 1, "Lyr: Lyra"},
      {"Capella", 5, 16, 41, 45, 59, 53, "Aur: Auriga"},
      {"Rigel", 5, 14, 32, -8, 12, 6, "Ori: Orion"},
      {"Procyon", 7, 39, 18, 5, 13, 30, "CMi: Canis Minor"},
      {"Achernar", 1, 37, 43, -57, 14, 12, "Eri: Eridanus"},
      {"Betelgeuse", 5, 55, 10, 7, 24, 25, "Ori: Orion"},
      {"Altair", 19, 50, 47, 8, 52, 6, "Aql: Aquila"},
      {"Aldebaran", 4, 35, 55, 16, 30, 33, "Tau: Taurus"},
      {"Acrux", 12, 26, 36, -63, 5, 57, "Cru: Crux"},
      {"Antares", 16, 29, 24, -26, 25, 55, "Sco: Scorpius"},
      {"Spica", 13, 25, 12, -11, 9, 41, "Vir: Virgo"},
      {"Pollux", 7, 45, 19, 28, 1, 34, "Gem: Gemini"},
      {"Fomalhaut", 22, 57, 39, -29, 37, 20, "PsA: Piscis Austrinus"},
      {"Deneb", 20, 41, 26, 45, 16, 49, "Cyg: Cygnus"},
      {"Regulus", 10, 8, 22, 11, 58, 2, "Leo: Leo"},
      // Stars the boundaries gave to one of two constellations that share them.
      {"Alpheratz", 0, 8, 23, 29, 5, 26, "And: Andromeda"},
      {"Elnath", 5, 26, 18, 28, 36, 27, "Tau: Taurus"},
      {"Polaris", 2, 31, 49, 89, 15, 51, "UMi: Ursa Minor"},
      {"sigma Octantis", 21, 8, 46, -88, 57, 23, "Oct: Octans"},
  };
  for (const auto& s : kStars) {
    const double ra = s.rh + s.rm / 60.0 + s.rs / 3600.0;
    const double dec = std::copysign(std::abs(s.dd) + s.dm / 60.0 + s.ds / 3600.0, s.dd);
    EXPECT_EQ(find_constellation(ra * RAD_PER_HOUR, dec * RAD_PER_DEG, J2000), s.name) << s.star;
  }
}

class SunConstellation : public ComputingTest {};

// The Sun at 0h UT, its place of date from body_position; the expected
// constellations are those aa 5.6 (astronomical-almanac) names for the Sun
// at the same moments. Between late November and mid-December the ecliptic
// crosses Ophiuchus, which no zodiac lists.
TEST_F(SunConstellation, OnDatesThroughTheYear) {
  const struct {
    int month, day, year;
    const char* name;
  } kDates[] = {
      {11, 25, 2025, "Sco: Scorpius"},    {12, 1, 2025, "Oph: Ophiuchus"},
      {12, 5, 2025, "Oph: Ophiuchus"},    {12, 15, 2025, "Oph: Ophiuchus"},
      {12, 20, 2025, "Sgr: Sagittarius"}, {3, 20, 2025, "Psc: Pisces"},
      {6, 30, 2025, "Gem: Gemini"},       {9, 23, 2025, "Vir: Virgo"},
      {8, 1, 2024, "Cnc: Cancer"},
  };
  for (const auto& d : kDates) {
    const Circumstances c = site_at(cal_mjd(d.month, d.day, d.year), 0.0);
    BodyPosition p;
    body_position(SUN, 0.0, c, p);
    EXPECT_EQ(find_constellation(p.ra, p.dec, c.mjd), d.name)
        << d.month << "/" << d.day << "/" << d.year;
  }
}

}  // namespace
}  // namespace tarvo
