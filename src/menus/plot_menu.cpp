/*
 * Turns picked fields into plot lines, writes them to a file pass by pass, and draws such a file
 * on the screen. Picks are registered with the field log before a line is added; while the file is
 * open, plot_step hands the pass to the shared output code through PLOT_OUTPUT. Drawing reads its
 * file twice, first for the limits and then for the points, so the screen is cleared only once the
 * limits are usable. The last item, pick start and mode outlive each visit to the menu.
 */
#include "menus/plot_menu.h"

#include <cstdio>
#include <string>
#include <vector>

#include "fields/field_log.h"
#include "output/plot.h"
#include "output/plot_file.h"
#include "term/console.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

constexpr int STATE_ROW = 9;
constexpr int STATE_COL = 21;
// Neither 0 nor 1, so the first show_plot_state prints even without force.
constexpr int NOTHING_SHOWN = -1;

constexpr char NO_MORE_FIELDS[] = "Sorry; can not log any more fields.";

// The values are indexes into the items plot_menu builds, so both must keep the same order.
enum Item { SELECT_FIELDS, DISPLAY_FILE, MODE, BEGIN_PLOTTING };

int last_item = SELECT_FIELDS;
int last_state = NOTHING_SHOWN;
bool polar = false;
PickStart pick_start;

constexpr OutputTarget PLOT_OUTPUT = {plot_file_name,     set_plot_file_name, open_plot,
                                      write_plot_title,   write_plot_records, close_plot,
                                      show_plot_state};

// A field of line n chosen and registered: the field, 0 for q, or -1 after
// the full log was reported.
FieldId pick_and_register(FieldPicker pick, const std::string& prompt) {
  const FieldId f = pick(pick_start.get(), prompt, PICK_HELP);
  if (f == 0) return 0;
  // Set before the log is tried, so a field refused by a full log is still where the next pick
  // starts.
  pick_start.set(f);
  if (log_field_on(f) != 0) {
    show_error(NO_MORE_FIELDS);
    return -1;
  }
  return f;
}

char ask_label(int n) {
  const std::string prompt = numbered("enter a one-character label for line %d: ", n);
  for (;;) {
    show_message(prompt);
    std::string line;
    // An empty or cancelled answer asks again: a line whose fields are picked always gets its
    // label.
    if (read_line(line, 1) == 1) return line[0];
  }
}

void define_lines(FieldPicker pick) {
  release_plot_lines();
  for (int n = 1; n <= PLOT_MAX_LINES; ++n) {
    PlotLine line;
    line.x = pick_and_register(pick, numbered("select x field for line %d", n));
    if (line.x <= 0) return;
    line.y = pick_and_register(pick, numbered("select y field for line %d", n));
    if (line.y <= 0) {
      log_field_off(line.x);
      return;
    }
    line.z = pick_and_register(pick, numbered("select z field for line %d (q for no z)", n));
    // Only -1 gives the line up; 0 is q, which here means a line without z.
    if (line.z < 0) {
      log_field_off(line.x);
      log_field_off(line.y);
      return;
    }
    line.label = ask_label(n);
    add_plot_line(line);
  }
}

// false when the menu is to be left (a scale that divides by zero).
bool display_file() {
  std::FILE* file = ask_file_to_read(PLOT_OUTPUT);
  if (!file) return true;
  const int drawn = draw_plot_file(file, polar);
  std::fclose(file);
  return drawn != PLOT_SCALE_FAILED;
}

// The second reading of the file: every point as its label.
template <typename Cell>
void draw_points(std::FILE* file, Cell cell_of) {
  // The scan for the limits has already read the file through.
  std::rewind(file);
  clear_screen();
  PlotPoint p;
  while (next_plot_point(file, p)) {
    const PlotCell cell = cell_of(p);
    print_char_at(cell.row, cell.col, p.label);
  }
}

int draw_cartesian(std::FILE* file) {
  const CartesianScale s = scan_cartesian(file);
  if (!cartesian_drawable(s)) {
    show_error("At least two different points required to plot.");
    return PLOT_TOO_FEW_POINTS;
  }
  draw_points(file, [&](const PlotPoint& p) { return cartesian_cell(s, p); });
  const std::string y_format = limit_format(s.ymin, s.ymax);
  const std::string x_format = limit_format(s.xmin, s.xmax);
  // Written after the points, so a limit covers any label that falls in its cells.
  print_formatted(1, 1, y_format.c_str(), s.ymax);
  print_formatted(23, 1, y_format.c_str(), s.ymin);
  print_formatted(24, 1, x_format.c_str(), s.xmin);
  print_formatted(24, 70, x_format.c_str(), s.xmax);
  return PLOT_DRAWN;
}

int draw_polar(std::FILE* file) {
  const PolarScale s = scan_polar(file);
  if (!polar_enough_points(s)) {
    show_error("At least two points required to plot.");
    return PLOT_TOO_FEW_POINTS;
  }
  // All radii 0: the scale would divide by zero, which ends the display
  // as a floating-point error ends a pass.
  if (!polar_scale_defined(s)) {
    show_error(FLOATING_POINT_ERROR);
    return PLOT_SCALE_FAILED;
  }
  draw_points(file, [&](const PlotPoint& p) { return polar_cell(s, p); });
  print_formatted(12, 70, "%g", s.rmax);
  return PLOT_DRAWN;
}

}  // namespace

int draw_plot_file(std::FILE* file, bool polar_mode) {
  const int drawn = polar_mode ? draw_polar(file) : draw_cartesian(file);
  // A failed drawing has not cleared the screen, so there is nothing to wait for or redraw.
  if (drawn != PLOT_DRAWN) return drawn;
  read_char();
  console_redraw();
  return PLOT_DRAWN;
}

void plot_menu(FieldPicker pick) {
  if (plotting_on()) {
    close_output(PLOT_OUTPUT);
    return;
  }
  for (;;) {
    std::vector<const char*> items = {"Select fields", "Display a plot file",
                                      polar ? "Polar coords" : "Cartesian coords"};
    if (!plot_lines().empty()) items.push_back("Begin plotting");
    // The remembered item may be gone: after new lines are begun and none is kept, BEGIN_PLOTTING
    // (3) is no index into three items, and the menu starts at the first.
    const int start = last_item < static_cast<int>(items.size()) ? last_item : SELECT_FIELDS;
    const int choice = popup_select(items, start);
    if (choice < 0) return;
    last_item = choice;
    switch (choice) {
      case SELECT_FIELDS:
        define_lines(pick);
        break;
      case DISPLAY_FILE:
        if (!display_file()) return;
        break;
      case MODE:
        polar = !polar;
        break;
      case BEGIN_PLOTTING:
        // Checked before any prompt, so no file is opened for a function that cannot be evaluated.
        if (plot_lines_use_search() && !search_function_ready())
          show_error("Plotting search function but it is not defined.");
        else
          begin_output(PLOT_OUTPUT);
        return;
    }
  }
}

void plot_step() {
  // Only a kept line records the function: evaluating it for a line given
  // up, when it may not be defined, would end the plot with an error.
  if (plotting_on()) output_step(PLOT_OUTPUT, plot_lines_use_search(), false);
}

void show_plot_state(bool force) {
  show_on_off(STATE_ROW, STATE_COL, plotting_on(), last_state, force);
}

void plot_menu_reset_for_tests() {
  last_item = SELECT_FIELDS;
  last_state = NOTHING_SHOWN;
  polar = false;
  pick_start = PickStart{};
}

}  // namespace tarvo
