/*
 * Keeps the chosen plot lines and the plot file in one shared record, and turns the lines into
 * text from the values in the field log. A line's fields are registered before add_plot_line, and
 * release_plot_lines gives them up again. open_plot must come before the records, since writing
 * without an open file fails.
 */
#include "output/plot.h"

#include <array>
#include <cstdio>

#include "fields/field_log.h"
#include "output/listing.h"
#include "output/output_file.h"

namespace tarvo {
namespace {

struct Plot {
  std::array<PlotLine, PLOT_MAX_LINES> lines{};
  int count = 0;
  std::string file_name = DEFAULT_PLOT_FILE;
  OutputFile out;
};

Plot plot;

void append_number(std::string& record, const char* format, double x) {
  // A comma, a sign, a point, twelve digits and an exponent such as e-308 take 20 characters, so
  // the text fits.
  char text[40];
  std::snprintf(text, sizeof text, format, x);
  record += text;
}

}  // namespace

bool plotting_on() { return output_is_open(plot.out); }

std::span<const PlotLine> plot_lines() {
  return std::span<const PlotLine>(plot.lines.data(), static_cast<std::size_t>(plot.count));
}

bool plot_lines_use_search() {
  for (const PlotLine& line : plot_lines())
    if (line.x == FIELD_SEARCH || line.y == FIELD_SEARCH || line.z == FIELD_SEARCH) return true;
  return false;
}

void release_plot_lines() {
  for (const PlotLine& line : plot_lines()) {
    log_field_off(line.x);
    log_field_off(line.y);
    if (line.z != 0) log_field_off(line.z);
  }
  plot.count = 0;
}

bool add_plot_line(const PlotLine& line) {
  // A refused line is not kept, so release_plot_lines will not release its fields.
  if (plot.count >= PLOT_MAX_LINES) return false;
  plot.lines[plot.count++] = line;
  return true;
}

const std::string& plot_file_name() { return plot.file_name; }
void set_plot_file_name(const std::string& name) { plot.file_name = name; }

int open_plot(bool append, std::string& error) {
  return output_open(plot.out, plot.file_name, append, error);
}

int write_plot_title(const std::string& title, std::string& error) {
  if (title.empty()) return 0;
  return output_write(plot.out, "* " + title + "\n", error);
}

std::string plot_records() {
  std::string records;
  for (const PlotLine& line : plot_lines()) {
    double x, y, z;
    // A line whose x or y the log cannot give is left out of this pass whole; the lines after it
    // are still written.
    if (get_logged_field(line.x, x) != 0 || get_logged_field(line.y, y) != 0) continue;
    records += line.label;
    append_number(records, ",%.12g", x);
    append_number(records, ",%.12g", y);
    // A line without z has z = 0, which is never registered.
    if (get_logged_field(line.z, z) == 0) append_number(records, ",%.12g", z);
    records += '\n';
  }
  return records;
}

int write_plot_records(std::string& error) { return output_write(plot.out, plot_records(), error); }

int close_plot(std::string& error) { return output_close(plot.out, error); }

void plot_reset_for_tests() {
  std::string ignored;
  // The stream is closed before the assignment below overwrites its pointer, or it would stay
  // open.
  output_close(plot.out, ignored);
  plot = Plot{};
}

}  // namespace tarvo
