// Plotting: up to ten plot lines, each an x, a y and an optional z field
// with a one-character label, written to a plot file as one record per line
// and display pass: "%c,%.12g,%.12g", then ",%.12g" when the line has a z.
// The file starts with an optional title line "* %s".
#pragma once

#include <span>
#include <string>

#include "fields/field_id.h"

namespace tarvo {

inline constexpr int PLOT_MAX_LINES = 10;
inline constexpr char DEFAULT_PLOT_FILE[] = "tarvo.plt";

struct PlotLine {
  char label = ' ';
  FieldId x = 0;
  FieldId y = 0;
  FieldId z = 0;  // 0: no z
};

// Whether the plot file is open.
bool plotting_on();

std::span<const PlotLine> plot_lines();
// Whether a kept line uses the Search field (the search function's value).
bool plot_lines_use_search();
// Releases every field of every line in the field log; no lines.
void release_plot_lines();
// Keeps a line whose fields are registered in the field log; false when
// ten are kept.
bool add_plot_line(const PlotLine& line);

const std::string& plot_file_name();
void set_plot_file_name(const std::string& name);

// Opens the plot file for appending or overwriting: 0, or -1 with the
// system's text for the error.
int open_plot(bool append, std::string& error);
// Writes the title line "* %s", none for an empty title.
int write_plot_title(const std::string& title, std::string& error);
// This pass's records from the field log, one per line, newlines included.
std::string plot_records();
// Writes this pass's records and flushes them. After a failure (-1 with the
// system's text) plotting is off.
int write_plot_records(std::string& error);
int close_plot(std::string& error);

// Tests: no lines, the file closed, the default name.
void plot_reset_for_tests();

}  // namespace tarvo
