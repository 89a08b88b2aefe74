// Plot records from the field log, the reader of plot files and the
// scaling of their points onto the screen.
#include "output/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "output/listing.h"
#include "output/plot_file.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

// These cases feed the field log by hand through log_field_value and read the outcome back with
// plot_records or from a file, so logging is switched on for each of them.
class PlotRecords : public ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    set_field_logging(true);
  }
};

// Registers the fields in the log before handing the line to add_plot_line. 0 stands for no field,
// so a line without z registers two. release_plot_lines later gives these registrations back.
PlotLine line(char label, FieldId x, FieldId y, FieldId z = 0) {
  for (FieldId f : {x, y, z}) {
    if (f != 0) {
      EXPECT_EQ(log_field_on(f), 0);
    }
  }
  PlotLine l;
  l.label = label;
  l.x = x;
  l.y = y;
  l.z = z;
  EXPECT_TRUE(add_plot_line(l));
  return l;
}

TEST_F(PlotRecords, OneRecordPerLineAtFullPrecisionWithZWhenTheLineHasOne) {
  line('M', field_id(4, 5), field_id(14, 26));
  line('z', field_id(13, 19), field_id(13, 26), field_id(5, 10));
  log_field_value(4, 5, 1.0 / 3.0, " 0:20:00");
  log_field_value(14, 26, -12.25, "-12:15");
  log_field_value(13, 19, 180.0, "180:00");
  log_field_value(13, 26, 1e-20, "  0:00");
  log_field_value(5, 10, 2451545.0, "2451545.00000");
  // The records carry the numbers, not the screen texts passed beside them, with up to twelve
  // significant digits: 1/3 gives 0.333333333333 and 2451545.0 loses its zeros. Lines come out in
  // the order they were added.
  EXPECT_EQ(plot_records(), "M,0.333333333333,-12.25\nz,180,1e-20,2451545\n");
}

TEST_F(PlotRecords, FieldNeverLoggedRecordsZero) {
  line('y', field_id(4, 5), field_id(24, 26));
  log_field_value(4, 5, 2.5, " 2:30:00");
  EXPECT_EQ(plot_records(), "y,2.5,0\n");
}

TEST_F(PlotRecords, SearchFieldOfAKeptLineIsRecordedAndReleasingClearsEverything) {
  EXPECT_EQ(log_field_on(FIELD_SEARCH), 0);
  EXPECT_FALSE(plot_lines_use_search()) << "registered for a line not kept";
  log_field_off(FIELD_SEARCH);
  line('s', field_id(4, 5), FIELD_SEARCH);
  EXPECT_TRUE(plot_lines_use_search());
  release_plot_lines();
  EXPECT_TRUE(plot_lines().empty());
  EXPECT_FALSE(plot_lines_use_search());
  EXPECT_EQ(log_field_value(4, 5, 1.0, ""), -1) << "x released";
  EXPECT_EQ(log_field_value(8, 1, 1.0, ""), -1) << "y released";
}

TEST_F(PlotRecords, TenLinesAtMost) {
  // The ten lines are identical: duplicates are accepted and count towards the limit, and the same
  // field can be registered again for each.
  for (int i = 0; i < PLOT_MAX_LINES; ++i) line('a', field_id(4, 5), field_id(4, 14));
  PlotLine extra;
  EXPECT_FALSE(add_plot_line(extra));
  EXPECT_EQ(plot_lines().size(), 10u);
}

TEST_F(PlotRecords, FileHasTheStarredTitleThenTheRecords) {
  line('M', field_id(4, 5), field_id(14, 26));
  log_field_value(4, 5, 3.0, "");
  log_field_value(14, 26, 4.0, "");
  const std::string name = ::testing::TempDir() + "tarvo_plot_test.plt";
  set_plot_file_name(name);
  std::string error;
  ASSERT_EQ(open_plot(false, error), 0) << error;
  ASSERT_EQ(write_plot_title("moon", error), 0);
  ASSERT_EQ(write_plot_records(error), 0);
  ASSERT_EQ(write_plot_records(error), 0);
  ASSERT_EQ(close_plot(error), 0);
  std::FILE* f = std::fopen(name.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char text[100] = {};
  // The title line takes 7 characters and each record 6, so 7 + 6 + 6 = 19. Reading at most 99 of
  // the 100 zeroed bytes leaves a terminator for the comparison.
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 19u);
  std::fclose(f);
  std::remove(name.c_str());
  EXPECT_STREQ(text, "* moon\nM,3,4\nM,3,4\n");
}

struct RecordCase {
  const char* line;
  bool point;
  char label;
  double x, y;
};
// A label is exactly one character, a space included, followed by a comma and two finite numbers;
// a third number does not matter. Hexadecimal is understood, so 0x10 is 16. nan, inf and 1e999,
// which overflows to infinity, are refused and so cannot upset the limits of a scan.
const RecordCase kRecords[] = {
    {"M,12.5,-3", true, 'M', 12.5, -3},
    {"z,1,2,3", true, 'z', 1, 2},
    {" ,1e3,0x10", true, ' ', 1000, 16},
    {"* title", false, 0, 0, 0},
    {"", false, 0, 0, 0},
    {"M,1", false, 0, 0, 0},
    {"M;1;2", false, 0, 0, 0},
    {"MM,1,2", false, 0, 0, 0},
    {"M,nan,2", false, 0, 0, 0},
    {"M,1,inf", false, 0, 0, 0},
    {"M,1,1e999", false, 0, 0, 0},
};

TEST(PlotFile, RecordsAreLabelXAndYAndAnythingElseIsSkipped) {
  for (const RecordCase& c : kRecords) {
    PlotPoint p;
    ASSERT_EQ(parse_plot_record(c.line, p), c.point) << c.line;
    if (!c.point) continue;
    EXPECT_EQ(p.label, c.label) << c.line;
    EXPECT_EQ(p.x, c.x) << c.line;
    EXPECT_EQ(p.y, c.y) << c.line;
  }
}

// The file as a stream, from the start.
std::FILE* stream_of(const std::string& text) {
  // tmpfile deletes the file when it is closed, so the caller owes one fclose. C also wants a
  // repositioning, such as the rewind below, between writing a stream and reading it.
  std::FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  return f;
}

std::vector<PlotPoint> points_of(std::FILE* f) {
  std::rewind(f);
  std::vector<PlotPoint> points;
  PlotPoint p;
  while (next_plot_point(f, p)) points.push_back(p);
  return points;
}

TEST(PlotFile, ReaderSkipsTitleAndBadLinesAndTakesALastLineWithoutNewline) {
  // The title is 5006 characters long and ends in "x,1,2", which would pass as a record if the
  // line were read in pieces and its tail taken for a line of its own.
  const std::string long_title = "* " + std::string(5000, 'x') + ",1,2";
  std::FILE* f = stream_of(long_title + "\nA,1,2\n\ngarbage\nB,3,4");
  const auto points = points_of(f);
  std::fclose(f);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].label, 'A');
  EXPECT_EQ(points[1].label, 'B');
  EXPECT_EQ(points[1].y, 4.0);
}

TEST(PlotFile, CartesianLimitsFillTheScreenAndTheCornerMovesLeft) {
  std::FILE* f = stream_of("* t\na,0,0\nb,10,5\nc,5,2.5\nd,10,0\n");
  const CartesianScale s = scan_cartesian(f);
  EXPECT_EQ(s.count, 4);
  EXPECT_EQ(s.xmin, 0);
  EXPECT_EQ(s.xmax, 10);
  EXPECT_EQ(s.ymin, 0);
  EXPECT_EQ(s.ymax, 5);
  ASSERT_TRUE(cartesian_drawable(s));
  const auto points = points_of(f);
  std::fclose(f);
  // There are 79 steps across and 23 upward. c lies at 5 * 79 / 10 = 39.5 and 2.5 * 23 / 5 = 11.5;
  // these round up to 40 and 12, giving column 1 + 40 = 41 and row 24 - 12 = 12. d belongs in row
  // 24, column 80, and is moved to column 79.
  const struct { int row, col; } kCells[] = {{24, 1}, {1, 80}, {12, 41}, {24, 79}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlotCell cell = cartesian_cell(s, points[i]);
    EXPECT_EQ(cell.row, kCells[i].row) << points[i].label;
    EXPECT_EQ(cell.col, kCells[i].col) << points[i].label;
  }
}

// (v - min) * 79 / (max - min) multiplied first: b lands at 39.4999... across
// (column 40) and 3.5 up (row 20), where dividing 79 by the span first gives
// 39.5 and 3.4999... and the cells beside them.
TEST(PlotFile, PointsHalfWayBetweenCellsRoundAsTheProductOverTheSpan) {
  // a and c set the limits, so b lies 3.9 * 79 / 7.8 across and 0.7 * 23 / 4.6 up, on paper
  // exactly 39.5 and 3.5; the rounding of doubles decides the cell.
  std::FILE* f = stream_of("a,0.1,0.1\nb,4,0.8\nc,7.9,4.7\n");
  const CartesianScale s = scan_cartesian(f);
  const auto points = points_of(f);
  std::fclose(f);
  ASSERT_EQ(points.size(), 3u);
  const PlotCell b = cartesian_cell(s, points[1]);
  EXPECT_EQ(b.row, 20);
  EXPECT_EQ(b.col, 40);
}

TEST(PlotFile, CartesianNeedsTwoDifferentPointsOnBothAxes) {
  // Both axes need a span to divide by. Limits of 1 and 1.00000000001 differ as doubles but are
  // too close to count as a span.
  const struct {
    const char* file;
    bool drawable;
  } kCases[] = {
      {"", false},
      {"a,1,1\n", false},
      {"a,1,1\nb,1,1\n", false},
      {"a,1,1\nb,2,1\n", false},
      {"a,1,1\nb,1,2\n", false},
      {"a,1,1\nb,1.00000000001,2\n", false},
      {"a,1,1\nb,2,2\n", true},
  };
  for (const auto& c : kCases) {
    std::FILE* f = stream_of(c.file);
    EXPECT_EQ(cartesian_drawable(scan_cartesian(f)), c.drawable) << c.file;
    std::fclose(f);
  }
}

TEST(PlotFile, PolarPointsAtRadiusOneLandOnTheEllipseOfTheLeftSixtyColumns) {
  std::FILE* f = stream_of("* circle\nE,1,0\nN,1,90\nW,1,180\nS,1,270\n");
  const PolarScale s = scan_polar(f);
  ASSERT_TRUE(polar_enough_points(s));
  ASSERT_TRUE(polar_scale_defined(s));
  EXPECT_EQ(s.rmax, 1.0);
  const auto points = points_of(f);
  std::fclose(f);
  // Angles are in degrees, counted from the east towards the north. The middle of columns 1 to 60
  // is 30.5 and that of rows 1 to 24 is 12.5; the cells expected for it are column 31 and row 12.
  const struct { int row, col; } kCells[] = {{12, 60}, {1, 31}, {12, 1}, {24, 31}};
  ASSERT_EQ(points.size(), 4u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlotCell cell = polar_cell(s, points[i]);
    EXPECT_EQ(cell.row, kCells[i].row) << points[i].label;
    EXPECT_EQ(cell.col, kCells[i].col) << points[i].label;
  }
  const PlotCell centre = polar_cell(s, PlotPoint{'o', 0.0, 0.0});
  EXPECT_EQ(centre.row, 12);
  EXPECT_EQ(centre.col, 31);
}

TEST(PlotFile, PolarRadiusIsADistanceSoNegativeRadiiStayOnTheScreen) {
  std::FILE* f = stream_of("a,-2,0\nb,1,0\n");
  const PolarScale s = scan_polar(f);
  std::fclose(f);
  EXPECT_EQ(s.rmax, 2.0);
  const PlotCell cell = polar_cell(s, PlotPoint{'a', -2.0, 0.0});
  EXPECT_EQ(cell.row, 12);
  EXPECT_EQ(cell.col, 1) << "radius -2 at angle 0 points west";
}

TEST(PlotFile, PolarAllZeroRadiiGiveNoScale) {
  std::FILE* f = stream_of("a,0,10\nb,0,20\n");
  const PolarScale s = scan_polar(f);
  std::fclose(f);
  EXPECT_TRUE(polar_enough_points(s));
  EXPECT_FALSE(polar_scale_defined(s));
  // 1e-320 is above zero but so small that dividing 1 by it exceeds the largest double, about
  // 1.8e308. Having enough points therefore does not imply a scale, and both must be asked before
  // polar_cell is used.
  std::FILE* g = stream_of("a,1e-320,10\nb,0,20\n");
  EXPECT_FALSE(polar_scale_defined(scan_polar(g))) << "a scale that overflows";
  std::fclose(g);
}

TEST(PlotFile, ExtremeValuesStayOnTheScreen) {
  // The span of the first file, 3.4e308, does not fit in a double, and the third file holds the
  // smallest positive doubles, where a quotient can overflow.
  const char* kFiles[] = {
      "a,-1.7e308,-1.7e308\nb,1.7e308,1.7e308\nc,0,0\n",
      "a,1.7e308,1e300\nb,-1e-300,-1.7e308\n",
      "a,4.9e-324,0\nb,1,5e-324\n",
  };
  for (const char* file : kFiles) {
    std::FILE* f = stream_of(file);
    const CartesianScale cs = scan_cartesian(f);
    std::rewind(f);
    const PolarScale ps = scan_polar(f);
    for (const PlotPoint& p : points_of(f)) {
      if (cartesian_drawable(cs)) {
        const PlotCell c = cartesian_cell(cs, p);
        EXPECT_TRUE(c.row >= 1 && c.row <= 24 && c.col >= 1 && c.col <= 80) << file;
      }
      if (polar_scale_defined(ps)) {
        const PlotCell c = polar_cell(ps, p);
        EXPECT_TRUE(c.row >= 1 && c.row <= 24 && c.col >= 1 && c.col <= 60) << file;
      }
    }
    std::fclose(f);
  }
}

TEST(PlotLabels, TheFewestDigitsThatTellTheLimitsApart) {
  struct Case {
    double low, high;
    const char* format;
  };
  // For 2461410 and 2461410.25 seven digits print 2461410 twice, while eight give 2461410 and
  // 2461410.2. Seventeen digits tell any two different doubles apart, so longer formats are not
  // needed.
  const Case kCases[] = {
      {-40.0, 35.5, "%g"},
      {2461410.5, 2461411.5, "%.7g"},        // %g: 2.46141e+06 both; then 2461410 and 2461412
      {2461410.0, 2461410.25, "%.8g"},
      {2461410.50001, 2461410.50002, "%.12g"},
      {1.0, 1.0 + 1e-15, "%.16g"},
      {0.1, 0.1 + 5.551115123125783e-17 * 0.5, "%.17g"},  // no fewer tell them apart
  };
  for (const Case& c : kCases) EXPECT_EQ(limit_format(c.low, c.high), c.format) << c.low << " " << c.high;
}

}  // namespace
}  // namespace tarvo
