// Plotting, as a user does it: a plot line defined on the screen, a run of
// steps written to the plot file, and plot files drawn on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "output/plot_file.h"
#include "output_steps.h"
#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr char PLOT_FILE[] = "tarvo.plt";
constexpr Place PLOT_FIELD{9, 1, 1};
constexpr char FLOATING_POINT_ERROR[] = "Floating point error has occurred - computations aborted.";

std::vector<std::string> args_with(std::vector<std::string> more) {
  std::vector<std::string> args = kSiteArgs;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// From NStep: the Plot field (h along row 9) and its menu.
void open_plot_menu(Terminal& t) {
  ASSERT_TRUE(move_to(t, "h", PLOT_FIELD)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, SELECT_ITEMS)) << t.screen_text();
}

// From the plot menu: one line, x the UTC time, y the Moon's altitude, no
// z, label M; then plotting begun with a title.
void plot_moon_altitude(Terminal& t) {
  ASSERT_TRUE(choose_item(t, 0)) << t.screen_text();
  ASSERT_TRUE(answer(t, "select x field for line 1", "\r")) << t.screen_text();
  ASSERT_TRUE(answer(t, "select y field for line 1", "Mlll\r")) << t.screen_text();
  ASSERT_TRUE(answer(t, "select z field for line 1 (q for no z)", "q")) << t.screen_text();
  // An empty answer asks again.
  ASSERT_TRUE(answer(t, "enter a one-character label for line 1: ", "\r")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  ASSERT_TRUE(answer(t, "enter a one-character label for line 1: ", "M\r")) << t.screen_text();
  ASSERT_TRUE(answer(t, "select x field for line 2", "q")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(
      1, 1, "Select: Select fields, Display a plot file, Cartesian coords, Begin plotting"))
      << t.screen_text();
  t.key('h');  // wraps to the last item
  t.key('\r');
  ASSERT_TRUE(answer(t, "file to write <tarvo.plt>: ", "\r")) << t.screen_text();
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "moon\r")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(PLOT_STATE.row, PLOT_STATE.col, " on")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();
}

std::string record(double x, double y) {
  char text[80];
  std::snprintf(text, sizeof text, "M,%.12g,%.12g", x, y);
  return text;
}

TEST(Plot, UtcTimeAgainstMoonAltitudeOverFortyEightHalfHoursThenItsCartesianDrawing) {
  Terminal t = Terminal::start(args_with({"STPSZ=0:30:00", "PROPTS=M"}));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(t.text_at(PLOT_STATE.row, PLOT_STATE.col, 3), "off");
  open_plot_menu(t);
  plot_moon_altitude(t);
  ASSERT_TRUE(move_to(t, "l", NSTEP));
  ASSERT_TRUE(run_steps(t, 48, "23:30:00")) << t.screen_text();

  const std::string path = t.cwd() + "/" + PLOT_FILE;
  const std::vector<std::string> lines = lines_of(read_file(path));
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[0], "* moon");
  for (int k = 0; k < 48; ++k) {
    const Circumstances c = site_after(k, 0.5);
    // The numbers as handed to the printers, before formatting.
    EXPECT_EQ(lines[k + 1], record(mjd_hours(c.mjd), altitude_deg(MOON, c))) << "pass " << k;
  }

  // The Plot field while plotting is on closes the file.
  ASSERT_TRUE(move_to(t, "h", PLOT_FIELD));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(PLOT_STATE.row, PLOT_STATE.col, "off")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();

  // Drawn: every point as its label where the scaling puts it, then the
  // limits in the corners, written over any point there.
  t.key('\r');
  // The menu starts on the item chosen last, Begin plotting.
  ASSERT_TRUE(answer(
      t, "Select: Select fields, Display a plot file, Cartesian coords, Begin plotting", "hh\r"))
      << t.screen_text();
  ASSERT_TRUE(answer(t, "file to read <tarvo.plt>: ", "\r")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(24, 1, "0 ")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  const CartesianScale s = scan_cartesian(f);
  ASSERT_EQ(s.count, 48);
  char text[40];
  std::snprintf(text, sizeof text, "%g", s.ymax);
  EXPECT_EQ(t.text_at(1, 1, static_cast<int>(std::string(text).size())), text);
  std::snprintf(text, sizeof text, "%g", s.ymin);
  const std::string ymin = text;
  EXPECT_EQ(t.text_at(23, 1, static_cast<int>(ymin.size())), ymin);
  std::snprintf(text, sizeof text, "%g", s.xmax);
  EXPECT_EQ(t.text_at(24, 70, static_cast<int>(std::string(text).size())), text);
  std::rewind(f);
  PlotPoint p;
  int shown = 0;
  while (next_plot_point(f, p)) {
    const PlotCell cell = cartesian_cell(s, p);
    const bool under_a_limit = (cell.row == 1 && cell.col <= 12) ||
                               (cell.row == 23 && cell.col <= 12) ||
                               (cell.row == 24 && (cell.col <= 12 || cell.col >= 70));
    if (under_a_limit) continue;
    EXPECT_EQ(t.text_at(cell.row, cell.col, 1), "M") << cell.row << ", " << cell.col << "\n"
                                                     << t.screen_text();
    ++shown;
  }
  std::fclose(f);
  EXPECT_GT(shown, 30);
  // The first point (0 h) on the left edge, the last (23.5 h) on the right.
  EXPECT_NEAR(s.xmin, 0.0, 1e-9);
  EXPECT_NEAR(s.xmax, 23.5, 1e-9);
  // A key brings the main screen back.
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(9, 1, "Plot")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(1, 1, SELECT_ITEMS)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Plot, PolarDrawingOfFourPointsAtRadiusOne) {
  ScratchDir dir;
  dir.write("circle.plt", "* circle\nE,1,0\nN,1,90\nW,1,180\nS,1,270\n");
  Terminal t = Terminal::start({"-s"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  open_plot_menu(t);
  ASSERT_TRUE(choose_item(t, 2)) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a plot file, Polar coords"))
      << t.screen_text();
  // The menu starts again on the mode item: back to the display item.
  t.keys("h\r");
  ASSERT_TRUE(answer(t, "file to read <tarvo.plt>: ", "circle.plt\r")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(12, 70, "1")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(t.text_at(12, 60, 1), "E") << t.screen_text();
  EXPECT_EQ(t.text_at(1, 31, 1), "N");
  EXPECT_EQ(t.text_at(12, 1, 1), "W");
  EXPECT_EQ(t.text_at(24, 31, 1), "S");
  EXPECT_EQ(t.row_text(5), std::string(80, ' ')) << "nothing else is drawn";
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(1, 1, SELECT_ITEMS)) << t.screen_text();
  EXPECT_EQ(t.text_at(9, 1, 4), "Plot") << "the main screen is back";
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

struct BadPlot {
  const char* contents;
  bool polar;
  const char* message;
};

TEST(Plot, FilesThatCannotBeDrawnGiveTheirMessageAndTheProgramRunsOn) {
  const BadPlot kCases[] = {
      {"* one point\nA,1,2\n", false, "At least two different points required to plot."},
      {"A,1,2\nB,1,3\nC,1,4\n", false, "At least two different points required to plot."},
      {"A,1,2\n", true, "At least two points required to plot."},
      {"* zero radii\nA,0,10\nB,0,20\n", true, FLOATING_POINT_ERROR},
  };
  for (const BadPlot& c : kCases) {
    ScratchDir dir;
    dir.write("bad.plt", c.contents);
    Terminal t = Terminal::start({"-s"}, {}, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    open_plot_menu(t);
    if (c.polar) {
      ASSERT_TRUE(choose_item(t, 2)) << t.screen_text();
      ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a plot file, Polar coords"));
      t.keys("h\r");
    } else {
      ASSERT_TRUE(choose_item(t, 1)) << t.screen_text();
    }
    ASSERT_TRUE(answer(t, "file to read <tarvo.plt>: ", "bad.plt\r")) << t.screen_text();
    ASSERT_TRUE(t.wait_for_at(1, 1, c.message)) << c.message << "\n" << t.screen_text();
    EXPECT_EQ(t.text_at(9, 1, 4), "Plot") << "the main screen stays";
    t.key(' ');
    if (c.message == FLOATING_POINT_ERROR) {
      // As after a pass that failed: back to field selection.
      ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();
    } else {
      ASSERT_TRUE(t.wait_for_at(1, 1, SELECT_ITEMS)) << t.screen_text();
      t.key('q');
      ASSERT_TRUE(wait_for_edit_prompt(t, PLOT_FIELD)) << t.screen_text();
    }
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0) << c.message;
  }
}

}  // namespace
}  // namespace tarvo::e2e
