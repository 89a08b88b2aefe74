// The data menus below the separator for a fixed moment and site: headings
// at their columns, one row per body, and the switch between menus through
// the Menu field's pop-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

// 2000 Jan 1 12h UT at 40 N, 75 W; places of date; every row but X and Y.
const std::vector<std::string> kAlmanac = {"-s",         "JD=2451545",       "LAT=40",
                                           "LONG=75",    "EPOCH=e",          "TEMP=50",
                                           "PRES=29.92", "PROPTS=SMevmjsunp"};

struct Heading {
  int col;
  const char* text;
};

struct MenuScreen {
  const char* title;  // at (10, 11)
  std::vector<Heading> headings;
};

const MenuScreen kPlanetData = {"  Planet Data",
                                {{1, "OCX"},
                                 {6, "R.A."},
                                 {14, "Dec"},
                                 {21, "Az"},
                                 {28, "Alt"},
                                 {33, "H Long"},
                                 {40, "H Lat"},
                                 {47, "Ea Dst"},
                                 {54, "Sn Dst"},
                                 {61, "Elong"},
                                 {68, "Size"},
                                 {73, "VMag"},
                                 {78, "Phs"}}};
const MenuScreen kRiseSet = {"Rise/Set Info",
                             {{1, "OCX"},
                              {5, "Rise Time"},
                              {18, "Rise Az"},
                              {27, "Trans Time"},
                              {39, "Trans Alt"},
                              {50, "Set Time"},
                              {62, "Set Az"},
                              {72, "Hours Up"}}};
const MenuScreen kSeparations = {"  Separations",
                                 {{1, "OCX"},
                                  {4, " Sun"},
                                  {10, "Moon"},
                                  {17, "Merc"},
                                  {23, "Venus"},
                                  {30, "Mars"},
                                  {36, " Jup"},
                                  {43, " Sat"},
                                  {49, "Uranus"},
                                  {56, " Nep"},
                                  {62, "Pluto"},
                                  {69, "  X"},
                                  {75, "  Y"}}};

// Row 12 as it must read: each heading at its column, blanks between.
std::string heading_row(const MenuScreen& m) {
  std::string row(80, ' ');
  for (const Heading& h : m.headings) row.replace(h.col - 1, std::string(h.text).size(), h.text);
  return row;
}

const char* const kRowLabels[] = {"Su", "Mo", "Me", "Ve", "Ma", "Ju",
                                  "Sa", "Ur", "Ne", "Pl", "X",  "Y"};
constexpr int FIRST_BODY_ROW = 13;
constexpr int LAST_PLANET_ROW = 22;

// The menu on screen: title, headings, a label on every body row, values on
// the rows of the Sun to Pluto and none on those of the objects (off).
void expect_menu(Terminal& t, const MenuScreen& m) {
  EXPECT_EQ(t.text_at(10, 11, 13), m.title) << t.screen_text();
  EXPECT_EQ(t.row_text(12), heading_row(m)) << t.screen_text();
  for (int i = 0; i < 12; ++i) {
    const int row = FIRST_BODY_ROW + i;
    const std::string label = kRowLabels[i];
    EXPECT_EQ(t.text_at(row, 1, 3), label + std::string(3 - label.size(), ' ')) << "row " << row;
    const bool blank = t.text_at(row, 4, 77) == std::string(77, ' ');
    EXPECT_EQ(blank, row > LAST_PLANET_ROW) << "row " << row << "\n" << t.screen_text();
  }
}

std::string popup_line(const char* horizon) {
  std::string line =
      std::string("Select: Data, (Rise/Set, ") + horizon + ", (Separations, Topocentric)";
  return line + std::string(80 - line.size(), ' ');
}

// Start columns of the pop-up's items: after "Select: ", each item's length
// plus the comma and the blank.
constexpr int ITEM_DATA = 9;
constexpr int ITEM_RISET = 15;
constexpr int ITEM_HORIZON = 26;
constexpr int ITEM_SEP = 41;

// Opens the pop-up from the Menu field and checks where its cursor starts.
void open_menu_popup(Terminal& t, int start_col, const char* horizon = "Adaptive hzn)") {
  ASSERT_TRUE(move_to(t, "c", MENU_FIELD)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: ")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, start_col) && t.settle()) << t.cursor().col;
  EXPECT_EQ(t.row_text(1), popup_line(horizon));
}

TEST(DataMenus, PlanetDataHeadingsAndRowsForSunMoonAndPlanets) {
  Terminal t = Terminal::start(kAlmanac);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  expect_menu(t, kPlanetData);
  // The Sun has no H Lat, Elong or Phs; the Moon's Earth distance is in
  // whole miles (363 000 to 406 000 km is 225 000 to 253 000 miles).
  EXPECT_EQ(t.text_at(13, 40, 6), "      ");
  EXPECT_EQ(t.text_at(13, 61, 6), "      ");
  EXPECT_EQ(t.text_at(13, 78, 3), "   ");
  const std::string miles = t.text_at(14, 47, 6);
  EXPECT_EQ(miles.find_first_not_of("0123456789"), std::string::npos) << miles;
  const double m = std::atof(miles.c_str());
  EXPECT_GT(m, 225000);
  EXPECT_LT(m, 253000);
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(DataMenus, ThePopUpOfTheMenuFieldSwitchesAmongTheTables) {
  Terminal t = Terminal::start(kAlmanac);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const struct {
    int start_col;     // the pop-up starts on the current menu's line
    const char* keys;  // moves in the pop-up
    int chosen_col;
    const MenuScreen* menu;
  } kSwitches[] = {
      {ITEM_DATA, "l", ITEM_RISET, &kRiseSet},
      {ITEM_RISET, "ll", ITEM_SEP, &kSeparations},
      {ITEM_SEP, "ll", ITEM_DATA, &kPlanetData},  // l wraps from the last item to the first
  };
  for (const auto& s : kSwitches) {
    SCOPED_TRACE(s.menu->title);
    open_menu_popup(t, s.start_col);
    t.keys(s.keys);
    ASSERT_TRUE(t.wait_for_cursor(1, s.chosen_col)) << t.cursor().col;
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(10, 11, s.menu->title)) << t.screen_text();
    ASSERT_TRUE(wait_for_edit_prompt(t, MENU_FIELD)) << t.screen_text();
    expect_menu(t, *s.menu);
  }
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(DataMenus, TheHorizonLineFlipsInPlaceAndQLeavesTheMenuAsItWas) {
  Terminal t = Terminal::start(kAlmanac);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  open_menu_popup(t, ITEM_DATA);
  t.keys("ll");
  ASSERT_TRUE(t.wait_for_cursor(1, ITEM_HORIZON));
  t.key('\r');
  // Drawn again with the other horizon, the cursor still on it.
  ASSERT_TRUE(t.wait_for_at(1, ITEM_HORIZON, "Standard hzn)")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, ITEM_HORIZON) && t.settle()) << t.cursor().col;
  EXPECT_EQ(t.row_text(1), popup_line("Standard hzn)"));
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, MENU_FIELD)) << t.screen_text();
  expect_menu(t, kPlanetData);
  // Nothing was stored: the pop-up offers the adaptive horizon again.
  open_menu_popup(t, ITEM_DATA, "Adaptive hzn)");
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, MENU_FIELD)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// The Sun's apparent place of date from the installed almanac program aa,
// for a UT moment; false when aa is missing or says something unexpected.
bool aa_sun_place(int year, int month, int day, int hour, double& ra_hours, double& dec_deg) {
  ScratchDir dir;
  // Longitude, latitude, height, temperature, pressure, input time is UT,
  // Delta T computed.
  dir.write("aa.ini", "0.0\n0.0\n0.0\n12.0\n1010.0\n2\n0.0\n");
  char answers[128];
  std::snprintf(answers, sizeof answers, "%d\n%d\n%d\n%d\n0\n0\n1\n1\n0\n", year, month, day, hour);
  dir.write("answers", answers);
  const std::string command = "cd '" + dir.path() + "' && timeout 20 aa < answers 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return false;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  // "Sgr Sagittarii.    Apparent:  R.A.  18h 45m 06.812s  Dec.  - 23d 01' 56.74""
  const std::size_t at = out.find("Apparent:  R.A.");
  if (at == std::string::npos) return false;
  int h, m, d, dm;
  double s, ds;
  char sign[2];
  if (std::sscanf(out.c_str() + at, "Apparent: R.A. %dh %dm %lfs Dec. %1[-+ ] %dd %d' %lf", &h, &m,
                  &s, sign, &d, &dm, &ds) != 7) {
    // A positive declination has no sign at all.
    if (std::sscanf(out.c_str() + at, "Apparent: R.A. %dh %dm %lfs Dec. %dd %d' %lf", &h, &m, &s,
                    &d, &dm, &ds) != 6)
      return false;
    sign[0] = '+';
  }
  ra_hours = h + m / 60.0 + s / 3600.0;
  dec_deg = (sign[0] == '-' ? -1 : 1) * (d + dm / 60.0 + ds / 3600.0);
  return true;
}

// "hh:mm.m" or "ddd:mm" as shown, with its sign.
double shown_sexagesimal(const std::string& text) {
  const bool negative = text.find('-') != std::string::npos;
  int whole = 0;
  double minutes = 0;
  std::sscanf(text.c_str(), " %d:%lf", &whole, &minutes);
  return (negative ? -1 : 1) * (std::abs(whole) + minutes / 60.0);
}

TEST(DataMenus, SunsRightAscensionAndDeclinationAgreeWithAa) {
  double ra = 0, dec = 0;
  if (!aa_sun_place(2000, 1, 1, 12, ra, dec)) GTEST_SKIP() << "aa is not available";
  Terminal t = Terminal::start(kAlmanac);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const std::string shown_ra = t.text_at(13, 4, 7);
  const std::string shown_dec = t.text_at(13, 11, 7);
  // The screen has a tenth of a minute of time and whole arc minutes; the
  // Sun's low-precision theory is good to a few arc seconds. Measured: R.A.
  // 18:45.1 against aa's 18h 45m 06.8s, Dec -23:02 against -23 01' 56.7".
  EXPECT_NEAR(shown_sexagesimal(shown_ra), ra, 0.1 / 60.0) << shown_ra;
  EXPECT_NEAR(shown_sexagesimal(shown_dec), dec, 1.0 / 60.0) << shown_dec;
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
