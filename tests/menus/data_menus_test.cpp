// The menu code and options, the menu pop-up, the headings and the body order.
#include "menus/data_menus.h"

#include <gtest/gtest.h>

#include "menus/data_menus_fixture.h"
#include "term/console.h"

namespace tarvo {
namespace {

using DataMenus = DataMenusTest;

// Checks the data menus through what they leave on the in-memory screen and in the menu settings.
// The body order, the undefined-object reports and the pop-up each have a table of cases run by
// one loop, while the heading tests draw a menu and read its cells back with expect_headings. The
// current menu is state shared by the drawing calls, so a test sets it before drawing or relies on
// Planet Data being current at the start. The two loops that change program state reset it at the
// start of each case, so a row of their tables does not depend on the one before.
struct NextCase {
  int b, want;
  const char* why;
};
constexpr NextCase kNextCases[] = {
    {-1, SUN, "the start of the order"},   {SUN, MOON, "Sun, then the Moon"},
    {MOON, MERCURY, "then Mercury"},       {MARS, JUPITER, "planets in order"},
    {PLUTO, OBJ_X, "after Pluto, X"},      {OBJ_X, OBJ_Y, "then Y"},
    {OBJ_Y, -1, "Y ends the order"},       {12, SUN, "past the last BodyId"},
    {-7, SUN, "any other negative value"},
};

TEST_F(DataMenus, NextBodyWalksTheDisplayOrder) {
  for (const NextCase& k : kNextCases) EXPECT_EQ(next_body(k.b), k.want) << k.why;
  int rows = 0;
  // The walk starts and ends at -1, and checks on the way that body_row and body_at_row are
  // inverses: the Sun is on row 13, the Moon on 14, down to Y on 24.
  for (int b = next_body(-1); b != -1; b = next_body(b)) {
    EXPECT_EQ(body_row(b), 13 + rows);
    EXPECT_EQ(body_at_row(13 + rows), b);
    ++rows;
  }
  // An order that left out a body could still pass the row checks above; the count catches it.
  EXPECT_EQ(rows, BODY_COUNT);
  // Rows 12 (the column headings) and 25 lie just outside the table of bodies, and -1 says that no
  // body is there.
  EXPECT_EQ(body_at_row(12), -1);
  EXPECT_EQ(body_at_row(25), -1);
}

struct Heading {
  int row, col;
  const char* text;
};

// Reads back just as many cells as the text is long. Blanks in the text therefore count, as in "
// X", but whatever stands behind it goes unchecked.
void expect_headings(std::initializer_list<Heading> headings, const char* menu) {
  for (const Heading& h : headings)
    EXPECT_EQ(memory_text_at(h.row, h.col, static_cast<int>(std::string(h.text).size())), h.text)
        << menu << " at " << h.row << ", " << h.col;
}

void expect_row_labels() {
  expect_headings({{12, 1, "OCX"},
                   {13, 1, "Su"},
                   {14, 1, "Mo"},
                   {15, 1, "Me"},
                   {16, 1, "Ve"},
                   {17, 1, "Ma"},
                   {18, 1, "Ju"},
                   {19, 1, "Sa"},
                   {20, 1, "Ur"},
                   {21, 1, "Ne"},
                   {22, 1, "Pl"},
                   {23, 1, "X "},
                   {24, 1, "Y "}},
                  "row labels");
}

TEST_F(DataMenus, PlanetDataHeadings) {
  draw_menu_header();  // Planet Data is the menu at start
  expect_row_labels();
  // The titles of the menus are padded on the left to 13 characters, so each fills columns 11 to
  // 23 and ends at the same place.
  expect_headings({{10, 11, "  Planet Data"},
                   {12, 6, "R.A."},
                   {12, 14, "Dec"},
                   {12, 21, "Az"},
                   {12, 28, "Alt"},
                   {12, 33, "H Long"},
                   {12, 40, "H Lat"},
                   {12, 47, "Ea Dst"},
                   {12, 54, "Sn Dst"},
                   {12, 61, "Elong"},
                   {12, 68, "Size"},
                   {12, 73, "VMag"},
                   {12, 78, "Phs"}},
                  "Planet Data");
}

TEST_F(DataMenus, RiseSetHeadings) {
  // The setting has to come before the drawing, because draw_menu_header takes the menu from it
  // and not from an argument.
  set_menu(Menu::RISE_SET);
  draw_menu_header();
  expect_row_labels();
  expect_headings({{10, 11, "Rise/Set Info"},
                   {12, 5, "Rise Time"},
                   {12, 18, "Rise Az"},
                   {12, 27, "Trans Time"},
                   {12, 39, "Trans Alt"},
                   {12, 50, "Set Time"},
                   {12, 62, "Set Az"},
                   {12, 72, "Hours Up"}},
                  "Rise/Set Info");
}

TEST_F(DataMenus, SeparationsHeadings) {
  set_menu(Menu::SEPARATIONS);
  draw_menu_header();
  expect_row_labels();
  expect_headings({{10, 11, "  Separations"},
                   {12, 4, " Sun"},
                   {12, 10, "Moon"},
                   {12, 17, "Merc"},
                   {12, 23, "Venus"},
                   {12, 30, "Mars"},
                   {12, 36, " Jup"},
                   {12, 43, " Sat"},
                   {12, 49, "Uranus"},
                   {12, 56, " Nep"},
                   {12, 62, "Pluto"},
                   {12, 69, "  X"},
                   {12, 75, "  Y"}},
                  "Separations");
}

TEST_F(DataMenus, AuxiliaryMenusDrawTheirOwnLabels) {
  set_menu(Menu::JUPITER);
  draw_menu_header();
  EXPECT_EQ(text(10, 11, 13), "  Jupiter Aux");
  // The Jupiter menu uses row 13 for a line of its own that starts further right, so the first two
  // columns show whether a body label was drawn.
  EXPECT_EQ(text(13, 1, 2), blanks(2)) << "no body rows under the Jupiter menu";
  // Without this the Saturn menu would be drawn over the Jupiter labels, since the test switches
  // menus itself and not through the pop-up.
  clear_menu_area();
  set_menu(Menu::SATURN);
  draw_menu_header();
  EXPECT_EQ(text(10, 11, 13), "   Saturn Aux");
}

// Row 10 is shared: columns 1 to 10 belong to the main screen and must survive, while the title's
// 13 columns from 11 on are blanked. Row 11 is kept whole, and rows 12 to 24 are cleared whole.
TEST_F(DataMenus, ClearMenuAreaBlanksTheLowerScreenAndTitle) {
  print_at(10, 1, "Menu");
  print_at(11, 1, "=====");
  set_menu(Menu::RISE_SET);
  draw_menu_header();
  clear_menu_area();
  EXPECT_EQ(text(10, 1, 10), "Menu      ");
  EXPECT_EQ(text(10, 11, 13), blanks(13));
  EXPECT_EQ(text(11, 1, 5), "=====");
  for (int row = 12; row <= 24; ++row) EXPECT_EQ(memory_row(row), blanks(80)) << row;
}

// Filling the rows with # tells a cell that was kept from one that was blanked. Mars is on row 17,
// where columns 1 to 3 stay and the other 77 go; row 16 shows that the neighbour is untouched.
TEST_F(DataMenus, ClearBodyRowKeepsTheSwitchColumns) {
  for (int row = 13; row <= 24; ++row) print_at(row, 1, std::string(80, '#'));
  clear_body_row(MARS);
  EXPECT_EQ(memory_row(17), "###" + blanks(77));
  EXPECT_EQ(memory_row(16), std::string(80, '#'));
}

TEST_F(DataMenus, AuxiliaryMenuHasNoBodyRows) {
  set_menu(Menu::JUPITER);
  // With a body table current the Sun's values would go to row 13, so that is the row that must
  // stay blank.
  show_body_row(SUN, 1, site(3, 20.0, 2024));
  EXPECT_EQ(memory_row(13), blanks(80));
}

// The computing calls return an object that is not defined as a value; the
// table row shows it, once a row, through the program's report sink (on the
// message line, waiting for a key, in the program).
int reports = 0;
std::string reported;
// Stands in for the message line. The count and the latest text live outside the function, so the
// loop below clears both before each case.
void count_report(const std::string& text, bool acknowledge) {
  ++reports;
  reported = text;
  EXPECT_TRUE(acknowledge) << "an error the user acknowledges";
}

struct UndefinedObjectCase {
  Menu menu;
  int row_body;
  int want_reports;
  const char* why;
};
constexpr UndefinedObjectCase kUndefinedObjectCases[] = {
    {Menu::PLANET_DATA, OBJ_X, 1, "its own Planet Data row"},
    {Menu::PLANET_DATA, SUN, 0, "another body's Planet Data row does not compute it"},
    {Menu::RISE_SET, OBJ_X, 1, "once for its rise/set search"},
    {Menu::SEPARATIONS, OBJ_X, 1, "its own Separations row"},
    {Menu::SEPARATIONS, SUN, 1, "a column of another body's Separations row"},
};

TEST_F(DataMenus, AnObjectThatIsNotDefinedIsReportedByTheRowThatComputesIt) {
  for (const UndefinedObjectCase& k : kUndefinedObjectCases) {
    objects_reset_for_tests();
    // Switched on but given no elements, so the rows try to compute the object and find it
    // undefined.
    user_object(OBJ_X).on = 1;
    // If the reset ever left X defined, the counts below would mean nothing, so the test stops
    // here.
    ASSERT_TRUE(undefined_object(OBJ_X));
    reports = 0;
    reported.clear();
    set_report_sink(count_report);
    set_menu(k.menu);
    show_body_row(k.row_body, true, site(3, 20.0, 2024));
    // Taken away before the checks, so that count_report hears only what the row itself reports.
    set_report_sink(nullptr);
    EXPECT_EQ(reports, k.want_reports) << k.why;
    if (k.want_reports > 0) {
      EXPECT_EQ(reported, "Obj X is not defined") << k.why;
    }
  }
}

struct ChoiceCase {
  Menu menu;         // current before
  const char* keys;  // typed into the pop-up
  int want;          // choose_menu's answer
  Menu menu_after;
  int horizon_after;
  int separation_after;
  const char* why;
};
// The pop-up's lines: Data, (Rise/Set, the horizon, (Separations, the
// separation; h and l move, RETURN chooses, q leaves.
constexpr ChoiceCase kChoices[] = {
    {Menu::PLANET_DATA, "l\r", 0, Menu::RISE_SET, 0, 0, "another menu asks for a redraw"},
    {Menu::PLANET_DATA, "\r", -1, Menu::PLANET_DATA, 0, 0, "the same menu again"},
    {Menu::PLANET_DATA, "ll\rhh\r", -1, Menu::PLANET_DATA, 1, 0,
     "the horizon flipped while Planet Data stays: stored, no redraw"},
    {Menu::RISE_SET, "l\rh\r", 0, Menu::RISE_SET, 1, 0, "the horizon of the menu shown"},
    {Menu::RISE_SET, "l\r\rh\r", -1, Menu::RISE_SET, 0, 0, "flipped twice is no change"},
    {Menu::RISE_SET, "l\rq", -1, Menu::RISE_SET, 0, 0, "q discards the flipped copy"},
    {Menu::SEPARATIONS, "\r", -1, Menu::SEPARATIONS, 0, 0, "the cursor starts on Separations"},
    {Menu::SEPARATIONS, "l\rh\r", 0, Menu::SEPARATIONS, 0, 1, "the separation of the menu shown"},
    {Menu::SEPARATIONS, "l\rhhh\r", 0, Menu::RISE_SET, 0, 1, "menu changed and an unshown option stored"},
    {Menu::JUPITER, "\r", 0, Menu::PLANET_DATA, 0, 0, "from an auxiliary menu, the cursor is on Data"},
    {Menu::PLANET_DATA, "h\rh\r", 0, Menu::SEPARATIONS, 0, 1, "h from Data wraps to the separation line"},
};

// The answer is 0 when the table on the screen has to be redrawn and -1 when it can stay. From
// Separations, "l\rhhh\r" steps to the separation line and flips it, goes back three lines to
// Rise/Set and chooses it: the menu changed, so the answer is 0, and the separation option is
// stored although Rise/Set does not show it.
TEST_F(DataMenus, ChooseMenuCountsOnlyChangesThatShow) {
  for (const ChoiceCase& k : kChoices) {
    // An option flipped and stored by one case would otherwise be the starting value of the next.
    reset_all_for_tests();
    set_menu(k.menu);
    memory_push_keys(k.keys);
    EXPECT_EQ(choose_menu(), k.want) << k.why;
    EXPECT_EQ(current_menu(), k.menu_after) << k.why;
    EXPECT_EQ(horizon_option(), k.horizon_after) << k.why;
    EXPECT_EQ(separation_option(), k.separation_after) << k.why;
  }
}

TEST_F(DataMenus, PopupShowsTheOptionsAsTheyStand) {
  memory_push_keys("ll\r");  // flip the horizon, then the queue runs dry: q
  EXPECT_EQ(choose_menu(), -1);
  EXPECT_EQ(horizon_option(), 0);
  // The line is read after the call and still shows the flipped horizon, though horizon_option is
  // back at 0: the flip changed only the pop-up's copy, which q dropped.
  EXPECT_EQ(memory_row(1).substr(0, 77),
            "Select: Data, (Rise/Set, Standard hzn), (Separations, Topocentric)" + blanks(11));
  set_horizon_option(1);
  set_separation_option(1);
  memory_push_keys("q");
  choose_menu();
  // The line with Geocentric is 65 characters, one fewer than with Topocentric, so column 66 must
  // be blank where the longer line had its closing parenthesis.
  EXPECT_EQ(memory_row(1).substr(0, 66),
            "Select: Data, (Rise/Set, Standard hzn), (Separations, Geocentric)" + blanks(1));
}

}  // namespace
}  // namespace tarvo
