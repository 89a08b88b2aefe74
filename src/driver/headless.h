// tarvo without the form: a table of named fields (--list), a search run to
// its stop (--find) and the day's events (--events), on the same settings
// and computations as the screen, written to standard output or a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/headless_output.h"
#include "fields/field_id.h"
#include "fields/screen_layout.h"
#include "search/solver.h"

namespace tarvo {

enum class HeadlessForm { NONE, LIST, FIND, EVENTS };

// The command line of a headless run: its own options, and the arguments
// left for the program's options and field specifications (argv[0] first).
struct HeadlessOptions {
  HeadlessForm form = HeadlessForm::NONE;
  std::string names;     // --list NAMES
  std::string function;  // --find FUNCTION
  bool csv = false;      // --csv
  Solver solver = Solver::FIND_ZERO;  // --solver zero|binary|extreme
  std::optional<double> accuracy_hours;  // --accuracy h:m:s
  int days = 1;          // --days N, 1 to 366
  bool standard = false; // --standard: the standard horizon
  std::optional<std::string> output_path;  // -o FILE
  bool show_help = false;
  std::vector<char*> rest;
};

inline constexpr int EVENTS_MAX_DAYS = 366;

// Whether the command line asks for a headless form (any of its options
// stands among the program's options).
bool headless_requested(int argc, const char* const* argv);
// 0 with the options, or -1 with a message naming what is wrong.
int parse_headless_options(int argc, char** argv, HeadlessOptions& options, std::string& error);

// The whole run: options, configuration, the form; the exit status (0 done,
// 1 a write error or a search that ran out of steps, 2 a bad command line).
int run_headless(int argc, char** argv);

// One column of --list: the field, the data menu it is read under (none
// for the upper screen) and its canonical name.
struct ListColumn {
  FieldId field = 0;
  std::optional<Menu> menu;
  std::string name;
};
// The columns of a comma-separated list of names (canonical, or as the
// search function abbreviates them): 0, or -1 with the message.
int resolve_list_names(std::string_view names, std::vector<ListColumn>& columns, std::string& error);

// The forms on the settings in force, writing to out; their exit statuses,
// with a message in error for a failure that is not the output's.
int headless_list(const std::vector<ListColumn>& columns, bool csv, OutStream& out, std::string& error);

// Where a search stopped: the moment, the function's value there, the passes.
struct FindResult {
  bool stopped = false;  // the solver stopped (else NStep ran out)
  double mjd = 0.0;
  double value = 0.0;
  int passes = 0;
  std::string utc_date, utc_time, julian_date;  // as the screen shows them
  double utc_hours = 0.0;
};
// Runs the search of the function set_function_text has compiled (the run
// compiles it before the output opens): 0 stopped, 1 NStep ran out or a
// floating-point error, 2 with the message in error for a search that
// cannot run or a function that cannot be evaluated.
int headless_find(const HeadlessOptions& options, FindResult& result, std::string& error);
std::string find_report(const FindResult& result, bool csv);

// One event of --events.
struct DayEvent {
  double local_day = 0.0;  // MJD of the local midnight beginning its day
  double hours = 0.0;      // hours after that midnight
  std::string body;        // "sun", "moon", ... as the search function names it; empty for phases
  std::string event;       // rise transit set dawn dusk new first full last
  std::optional<double> degrees;  // azimuth of a rise or set, altitude of a transit
};
struct EventDays {
  std::vector<double> days;  // the local midnights, one a day, in order
  std::vector<double> zones; // each day's zone, hours behind UTC
  std::vector<DayEvent> events;  // in time order
};
EventDays headless_events(int days, bool standard_horizon);
std::string events_report(const EventDays& events, bool csv);
// hh:mm of a time of day as the Rise/Set Info table rounds it.
std::string clock_text(double hours);

}  // namespace tarvo
