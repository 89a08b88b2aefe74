#include "driver/run_steps.h"

#include <cstdio>
#include <string>

#include "fields/field_log.h"
#include "menus/listing_menu.h"
#include "menus/plot_menu.h"
#include "menus/search_menu.h"
#include "output/listing.h"
#include "output/plot.h"
#include "search/expression.h"
#include "search/solver.h"
#include "term/print.h"

namespace tarvo {
namespace {

bool log_search_value(bool with_text) {
  if (searching()) return true;
  double value;
  std::string message;
  if (eval_function(value, message) != 0) {
    show_error(message);
    return false;
  }
  char text[32] = "";
  if (with_text) std::snprintf(text, sizeof text, "%g", value);
  log_field_value(field_row(FIELD_SEARCH), field_col(FIELD_SEARCH), value, text);
  return true;
}

}  // namespace

int search_pass(double mjd, double& step_hours) {
  if (!searching()) return 0;
  std::string error;
  const int r = search_step(mjd, step_hours, error);
  if (!error.empty()) show_error(error);
  show_search_state(false);
  return r;
}

void plot_step() {
  // Only a kept line records the function: evaluating it for a line given
  // up, when it may not be defined, would end the plot with an error.
  if (plotting_on()) output_step(plot_output(), plot_lines_use_search(), false);
}

void list_step() {
  if (listing_on()) output_step(listing_output(), search_listed(), true);
}

void output_step(const OutputTarget& target, bool records_search, bool search_text) {
  if (records_search && !log_search_value(search_text)) {
    close_output(target);
    return;
  }
  std::string error;
  if (target.write_pass(error) != 0) {
    // The state first: the message waits for a key.
    target.show_state(false);
    show_write_failure(target.file_name(), error);
  }
}

}  // namespace tarvo
