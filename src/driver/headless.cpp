// The command-line forms: options, the run's settings read as the screen
// reads them, and the three forms' passes and texts.
#include "driver/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "astro/body.h"
#include "time/report.h"
#include "driver/field_edit.h"
#include "driver/field_settings.h"
#include "driver/help.h"
#include "driver/main_screen.h"
#include "driver/options.h"
#include "driver/run.h"
#include "driver/session.h"
#include "driver/signals.h"
#include "fields/field_log.h"
#include "menus/data_menus.h"
#include "menus/jupiter_menu.h"
#include "menus/planet_data.h"
#include "menus/saturn_menu.h"
#include "objects/database.h"
#include "fields/screen_layout.h"
#include "fields/pass_policy.h"
#include "output/listing.h"
#include "search/expression.h"
#include "sky/lunation.h"
#include "sky/rise_set.h"
#include "term/print.h"
#include "time/calendar.h"
#include "time/clock.h"
#include "time/days.h"
#include "time/scan.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr char FIND_HEADER[] = "UTC.date,UTC,JulianDate,Search\r\n";
constexpr char EVENTS_HEADER[] = "date,time,body,event,angle\r\n";
constexpr char CSV_LINE_END[] = "\r\n";
// A CSV cell of --list: a number at full precision, or an ISO date, which
// is shorter.
constexpr std::size_t CSV_CELL_ROOM = FULL_PRECISION_MAX;

// ---- Options -------------------------------------------------------------

bool is(const char* arg, const char* option) { return std::strcmp(arg, option) == 0; }

// The options of the headless forms that take a value.
bool takes_value(const char* arg) {
  return is(arg, "--list") || is(arg, "--find") || is(arg, "--solver") || is(arg, "--accuracy") ||
         is(arg, "--days") || is(arg, "-o");
}
bool headless_only(const char* arg) {
  return takes_value(arg) || is(arg, "--events") || is(arg, "--csv") || is(arg, "--standard");
}

// How many arguments after a letter option (-c, -d, -cs ...) it takes.
int letter_values(const char* arg) {
  int n = 0;
  for (const char* p = arg + 1; *p; ++p)
    if (*p == 'c' || *p == 'd') ++n;
  return n;
}

bool whole_number(std::string_view text, int& n) {
  if (text.empty() || text.size() > 6) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size();
}

// h:m:s, m and s optional: digits and colons, at least one digit.
bool time_text(std::string_view text) {
  if (text.empty() || text.size() > 20) return false;
  bool digit = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9')
      digit = true;
    else if (ch != ':')
      return false;
  }
  return digit;
}

[[noreturn]] void quit_with(int status) {
  std::fflush(stderr);
  std::_Exit(status);
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "tarvo: %s\n(tarvo --help shows the forms)\n", message.c_str());
  return 2;
}

// Computing code that has something to say says it on standard error:
// there is no message line and no key to wait for.
void report_to_stderr(const std::string& text, bool) { std::fprintf(stderr, "tarvo: %s\n", text.c_str()); }
[[noreturn]] void end_from_report(int status) { quit_with(status); }

// ---- Names ---------------------------------------------------------------

// Whether each dot-separated part of a and b agrees as far as the shorter goes.
bool parts_agree(std::string_view a, std::string_view b) {
  for (;;) {
    const std::size_t da = a.find('.'), db = b.find('.');
    const std::string_view pa = a.substr(0, da), pb = b.substr(0, db);
    const std::size_t n = std::min(pa.size(), pb.size());
    if (n == 0 || pa.substr(0, n) != pb.substr(0, n)) return false;
    if ((da == std::string_view::npos) != (db == std::string_view::npos)) return false;
    if (da == std::string_view::npos) return true;
    a.remove_prefix(da + 1);
    b.remove_prefix(db + 1);
  }
}

// Whether each dot-separated part of a begins the same part of b.
bool parts_begin(std::string_view a, std::string_view b) {
  for (;;) {
    const std::size_t da = a.find('.'), db = b.find('.');
    const std::string_view pa = a.substr(0, da), pb = b.substr(0, db);
    if (pa.empty() || pb.substr(0, pa.size()) != pa) return false;
    if ((da == std::string_view::npos) != (db == std::string_view::npos)) return false;
    if (da == std::string_view::npos) return true;
    a.remove_prefix(da + 1);
    b.remove_prefix(db + 1);
  }
}

bool is_twilight_field(FieldId f) { return f == FIELD_DAWN || f == FIELD_DUSK || f == FIELD_NITELN; }

// ---- Numbers -------------------------------------------------------------

std::string date_text(double mjd) {
  int month, year;
  double day;
  mjd_cal(mjd, month, day, year);
  char text[40];
  std::snprintf(text, sizeof text, "%2d/%02d/%-4d", month, static_cast<int>(day), year);
  return text;
}

constexpr const char* WEEKDAYS[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

}  // namespace

// ---- Options -------------------------------------------------------------

bool headless_requested(int argc, const char* const* argv) {
  bool specs = false;  // past the program's options: only field specifications
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (headless_only(arg)) return true;
    if (arg[0] != '-') specs = true;
    if (!specs && arg[1] != '-') i += letter_values(arg);
  }
  return false;
}

int parse_headless_options(int argc, char** argv, HeadlessOptions& o, std::string& error) {
  o = HeadlessOptions{};
  o.rest.push_back(argv[0]);
  bool solver_given = false;
  bool days_given = false;
  // The headless options may stand anywhere, also among the field
  // specifications, which never begin with '-'.
  bool specs = false;
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    if (!headless_only(arg) && !is(arg, "--help") && (specs || arg[0] != '-')) {
      specs = true;
      o.rest.push_back(arg);
      continue;
    }
    if (takes_value(arg)) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return -1;
      }
      const std::string value = argv[++i];
      if (is(arg, "--list") || is(arg, "--find")) {
        const HeadlessForm form = is(arg, "--list") ? HeadlessForm::LIST : HeadlessForm::FIND;
        if (o.form != HeadlessForm::NONE) {
          error = "only one of --list, --find and --events at a time";
          return -1;
        }
        o.form = form;
        (form == HeadlessForm::LIST ? o.names : o.function) = value;
      } else if (is(arg, "--solver")) {
        if (value == "zero") o.solver = Solver::FIND_ZERO;
        else if (value == "binary") o.solver = Solver::BINARY;
        else if (value == "extreme") o.solver = Solver::FIND_EXTREME;
        else {
          error = "--solver " + value + ": not zero, binary or extreme";
          return -1;
        }
        solver_given = true;
      } else if (is(arg, "--accuracy")) {
        if (!time_text(value)) {
          error = "--accuracy " + value + ": not a time h:m:s";
          return -1;
        }
        const double hours = scan_sexagesimal_over(value, DEFAULT_ACCURACY_HOURS);
        if (!(hours > 0.0)) {
          error = "--accuracy " + value + ": must be more than 0";
          return -1;
        }
        o.accuracy_hours = hours;
      } else if (is(arg, "--days")) {
        if (!whole_number(value, o.days) || o.days < 1 || o.days > EVENTS_MAX_DAYS) {
          error = "--days " + value + ": not a number of days from 1 to 366";
          return -1;
        }
        days_given = true;
      } else {  // -o
        if (value.empty()) {
          error = "-o needs a file name";
          return -1;
        }
        o.output_path = value;
      }
      continue;
    }
    if (is(arg, "--events")) {
      if (o.form != HeadlessForm::NONE) {
        error = "only one of --list, --find and --events at a time";
        return -1;
      }
      o.form = HeadlessForm::EVENTS;
    } else if (is(arg, "--csv")) {
      o.csv = true;
    } else if (is(arg, "--standard")) {
      o.standard = true;
    } else if (is(arg, "--help")) {
      o.show_help = true;
    } else if (arg[1] == '-') {
      error = std::string("unknown option ") + arg;
      return -1;
    } else {
      // The program's own letters, with the values of -c and -d.
      o.rest.push_back(arg);
      for (int n = letter_values(arg); n > 0 && i + 1 < argc; --n) o.rest.push_back(argv[++i]);
    }
  }
  if (o.show_help) return 0;
  if (o.form == HeadlessForm::NONE) {
    error = "--list, --find or --events is needed";
    return -1;
  }
  if ((solver_given || o.accuracy_hours) && o.form != HeadlessForm::FIND) {
    error = "--solver and --accuracy go with --find";
    return -1;
  }
  if ((days_given || o.standard) && o.form != HeadlessForm::EVENTS) {
    error = "--days and --standard go with --events";
    return -1;
  }
  if (o.form == HeadlessForm::FIND && o.function.size() > static_cast<std::size_t>(FUNCTION_TEXT_MAX)) {
    error = "the function is longer than " + std::to_string(FUNCTION_TEXT_MAX) + " characters";
    return -1;
  }
  return 0;
}

// ---- --list --------------------------------------------------------------

int resolve_list_names(std::string_view names, std::vector<ListColumn>& columns, std::string& error) {
  columns.clear();
  const std::span<const NamedField> table = pickable_fields();
  std::vector<FieldId> positions;
  for (;;) {
    const std::size_t comma = names.find(',');
    const std::string name(names.substr(0, comma));
    if (name.empty()) {
      error = "--list: an empty name";
      return -1;
    }
    std::vector<const NamedField*> found;
    for (const NamedField& n : table)
      if (n.name == name) found.push_back(&n);
    if (found.empty()) {
      // The search function's abbreviations: the field it reads, under each
      // menu whose name for that field the text abbreviates.
      const FieldId f = field_by_name(name);
      const bool whole = f >= 0 && name.find_first_not_of(
                                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.") ==
                                       std::string::npos;
      if (whole)
        for (const NamedField& n : table)
          if (n.where.id == f && field_by_name(n.name) == f && parts_agree(name, n.name)) found.push_back(&n);
    }
    if (found.empty()) {
      // The first letters of a name's parts, when they begin one name only.
      for (const NamedField& n : table)
        if (parts_begin(name, n.name)) found.push_back(&n);
    }
    if (found.empty()) {
      error = "--list: unknown field name " + name;
      return -1;
    }
    if (found.size() > 1) {
      error = "--list: ambiguous field name " + name + " (" + found[0]->name + " or " + found[1]->name + ")";
      return -1;
    }
    const NamedField& n = *found[0];
    if (n.where.id == FIELD_SEARCH) {
      error = "--list: Search holds the search function's value, which --list has no function for";
      return -1;
    }
    columns.push_back({n.where.id, n.where.menu, n.name});
    if (std::find(positions.begin(), positions.end(), n.where.id) == positions.end()) positions.push_back(n.where.id);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  if (positions.size() > static_cast<std::size_t>(FIELD_LOG_SIZE)) {
    error = "--list: more than " + std::to_string(FIELD_LOG_SIZE) + " fields";
    return -1;
  }
  return 0;
}

namespace {

// The pieces of one --list pass, in the order a screen pass computes them:
// the upper screen, the twilight, then each data menu named.
struct ListGroup {
  enum Kind { UPPER, TWILIGHT, MENU } kind = UPPER;
  Menu menu = Menu::PLANET_DATA;
  int body_mask = 0;           // the rows of a table menu
  std::vector<std::size_t> columns;  // indices of the columns it fills
  // By body, what Planet Data's rows compute: only the named columns' quantities.
  std::array<Wanted, BODY_COUNT> wanted = [] {
    std::array<Wanted, BODY_COUNT> w;
    w.fill(WANT_NOTHING);
    return w;
  }();
};

// One column's last value, and what the row loop asks of it.
//   date    a date, whose CSV cell is written from its text
//   shared  a position two listed menus share, which keeps each menu's own
//           last value
struct Cell {
  double value = 0.0;
  std::string text;
  bool date = false;
  bool shared = false;
};

std::vector<ListGroup> list_groups(const std::vector<ListColumn>& columns) {
  std::vector<ListGroup> groups;
  auto group_for = [&](ListGroup::Kind kind, Menu menu) -> ListGroup& {
    for (ListGroup& g : groups)
      if (g.kind == kind && g.menu == menu) return g;
    groups.push_back(ListGroup{});
    groups.back().kind = kind;
    groups.back().menu = menu;
    return groups.back();
  };
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ListColumn& c = columns[i];
    if (!c.menu) {
      group_for(is_twilight_field(c.field) ? ListGroup::TWILIGHT : ListGroup::UPPER, Menu::PLANET_DATA)
          .columns.push_back(i);
    } else {
      ListGroup& g = group_for(ListGroup::MENU, *c.menu);
      g.columns.push_back(i);
      const int b = body_at_row(field_row(c.field));
      if (b >= 0) {
        g.body_mask |= 1 << b;
        if (*c.menu == Menu::PLANET_DATA)
          g.wanted[static_cast<std::size_t>(b)] |= want(planet_data_quantity(field_col(c.field)));
      }
    }
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ListGroup& a, const ListGroup& b) { return a.kind < b.kind; });
  return groups;
}

void compute_group(const ListGroup& g, const Circumstances& c, bool first, const PassPolicy& policy) {
  const Redraw how = first ? Redraw::CHANGED : Redraw::STEP;
  switch (g.kind) {
    case ListGroup::UPPER:
      show_circumstances(c, how);
      break;
    case ListGroup::TWILIGHT:
      show_twilight(c, first);
      break;
    case ListGroup::MENU:
      set_menu(g.menu);
      if (g.menu == Menu::JUPITER) {
        show_jupiter_menu(c);
      } else if (g.menu == Menu::SATURN) {
        show_saturn_aux(c);
      } else {
        for (int b : BODY_ORDER)
          if (g.body_mask & (1 << b)) show_body_row(b, first, c, policy, g.wanted[static_cast<std::size_t>(b)]);
      }
      break;
  }
}

}  // namespace

int headless_list(const std::vector<ListColumn>& columns, bool csv, OutStream& out, std::string& error) {
  Circumstances& c = circumstances();
  const RunControl& rc = run_control();
  const Menu shown_menu = current_menu();
  // The CSV form's full-precision numbers are of exact places; the text
  // form shows what the screen would.
  PassPolicy policy;
  policy.values_logged = true;
  policy.table_tolerance_arcsec = csv ? EXACT_TOLERANCE_ARCSEC : TABLE_TOLERANCE_ARCSEC;
  set_field_logging(true);
  for (const ListColumn& col : columns) log_field_on(col.field);
  // CSV cells are numbers: their printers need form no texts, but for the
  // dates, which are written from the shown date.
  std::vector<Cell> cells(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    cells[i].date = csv_date_field(columns[i].field);
    if (csv) set_values_only(columns[i].field, !cells[i].date);
  }
  // Nothing is shown: the printers form only the texts the log keeps.
  suppress_output();

  const std::vector<ListGroup> groups = list_groups(columns);
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (std::size_t j = 0; j < columns.size(); ++j)
      if (columns[i].field == columns[j].field && columns[i].menu != columns[j].menu) cells[i].shared = true;

  if (csv) {
    std::string header;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) header += ',';
      header += csv_quoted(columns[i].name);
    }
    out_write(out, header + CSV_LINE_END);
  }
  const int rows = std::max(rc.nstep, 1);
  Progress progress = progress_begin(rows);
  std::string line;
  std::vector<char> row(columns.size() * (CSV_CELL_ROOM + 1) + 2);
  int status = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  for (int k = 0; k < rows && out.error == 0; ++k) {
    // Each row starts with no error raised. Clearing costs more than the
    // whole row's test (it saves and loads the x87 state), and only the
    // errors tested matter: they are cleared only when something (the last
    // row's texts) raised one.
    if (floating_point_error()) std::feclearexcept(FE_ALL_EXCEPT);
    for (const ListGroup& g : groups) {
      for (std::size_t i : g.columns)
        if (cells[i].shared)
          log_field_value(field_row(columns[i].field), field_col(columns[i].field), cells[i].value,
                          cells[i].text);
      compute_group(g, c, k == 0, policy);
      // A CSV number is written from the value alone.
      for (std::size_t i : g.columns)
        get_logged_field(columns[i].field, cells[i].value, csv && !cells[i].date ? nullptr : &cells[i].text);
    }
    if (floating_point_error()) {
      error = std::string(FLOATING_POINT_ERROR) + " (row " + std::to_string(k + 1) + ")";
      status = 1;
      break;
    }
    if (csv) {
      // The numbers are written in place: a row has room for every cell.
      char* end = row.data();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) *end++ = ',';
        if (cells[i].date) {
          const std::string date = csv_value(columns[i].field, cells[i].value, cells[i].text);
          end = std::copy_n(date.data(), std::min(date.size(), CSV_CELL_ROOM), end);
        } else {
          end = write_full_precision(end, csv_number(columns[i].field, cells[i].value));
        }
      }
      end = std::copy_n(CSV_LINE_END, 2, end);
      out_write(out, std::string_view(row.data(), static_cast<std::size_t>(end - row.data())));
    } else {
      line.clear();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        line += cells[i].text;
        line += "  ";
      }
      line += "\n";
      out_write(out, line);
    }
    if ((k & 1023) == 0) progress_update(progress, k);
    if (k + 1 < rows) advance_time(c, rc.step_size);
  }
  progress_end(progress);
  resume_output();
  for (const ListColumn& col : columns) {
    log_field_off(col.field);
    set_values_only(col.field, false);
  }
  set_menu(shown_menu);
  return status;
}

// ---- --find --------------------------------------------------------------

int headless_find(const HeadlessOptions& options, FindResult& result, std::string& error) {
  RunControl& rc = run_control();
  Circumstances& c = circumstances();
  if (options.accuracy_hours) set_search_accuracy(*options.accuracy_hours);
  // The moment, as the screen would show it when the search stops.
  for (FieldId f : {FIELD_UTC_DATE, FIELD_UTC_TIME, FIELD_JULIAN_DATE, FIELD_SEARCH}) log_field_on(f);

  // As the program starts: a full pass before anything runs; then the
  // solver chosen, which counts as a change, so the first pass of the run
  // is at the moment set, and NStep passes from there.
  const int nstep = rc.nstep;
  rc.nstep = -1;
  redraw(Redraw::FULL);
  rc.nstep = std::max(nstep, 1);
  set_solver(options.solver);
  Redraw how = Redraw::CHANGED;
  Progress progress = progress_begin(rc.nstep);
  int status = 1;
  for (int pass = 1;; ++pass) {
    std::feclearexcept(FE_ALL_EXCEPT);
    --rc.nstep;
    redraw(how);
    if (floating_point_error()) {
      error = FLOATING_POINT_ERROR;
      status = 1;
      result.passes = pass;
      break;
    }
    std::string eval_error;
    const int r = search_step(c.mjd, rc.step_size, eval_error);
    result.passes = pass;
    if (!eval_error.empty()) {
      error = "--find " + options.function + ": " + eval_error;
      status = 2;
      break;
    }
    progress_update(progress, pass);
    if (r < 0) {
      status = 0;
      break;
    }
    if (rc.nstep <= 0) break;
    how = Redraw::STEP;
    advance_time(c, rc.step_size);
  }
  progress_end(progress);
  result.stopped = status == 0;
  result.mjd = c.mjd;
  double ignored;
  get_logged_field(FIELD_SEARCH, result.value);
  get_logged_field(FIELD_UTC_DATE, ignored, &result.utc_date);
  get_logged_field(FIELD_UTC_TIME, result.utc_hours, &result.utc_time);
  get_logged_field(FIELD_JULIAN_DATE, ignored, &result.julian_date);
  set_solver(Solver::NONE);
  return status;
}

std::string find_report(const FindResult& r, bool csv) {
  std::string text;
  if (csv) {
    text = FIND_HEADER;
    text += iso_date(r.utc_date) + ",";
    append_full_precision(text, csv_number(FIELD_UTC_TIME, r.utc_hours));
    text += ",";
    append_full_precision(text, r.mjd + MJD_JD_OFFSET);
    text += ",";
    append_full_precision(text, r.value);
    return text + CSV_LINE_END;
  }
  char value[40];
  std::snprintf(value, sizeof value, "%.6g", r.value);
  std::string jd = r.julian_date;
  jd.erase(0, jd.find_first_not_of(' '));
  text = std::string(r.stopped ? "stopped" : "NStep ran out") + " after " + std::to_string(r.passes) +
         (r.passes == 1 ? " pass" : " passes") + " at " + iso_date(r.utc_date) + " " + r.utc_time +
         " UTC (JD " + jd + "): Search = " + value + "\n";
  return text;
}

// ---- --events ------------------------------------------------------------

std::string clock_text(double hours) {
  std::string text = sexa_minutes_text(2, 0, 24, hours);
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

namespace {

std::string body_name(int b) {
  const std::string name = field_name(field_id(body_row(b), FIRST_VALUE_COL), Menu::PLANET_DATA);
  return name.substr(0, name.find('.'));
}

void add_event(EventDays& e, double day, double hours, std::string body, const char* event,
               std::optional<double> degrees) {
  e.events.push_back({day, hours, std::move(body), event, degrees});
}

// The day's rows of the Rise/Set Info table, as events.
void body_events(EventDays& e, double day, const Circumstances& c, HorizonRule horizon, int mask) {
  for (int b = next_body(-1); b != -1; b = next_body(b)) {
    if (!(mask & (1 << b))) continue;
    RiseSetInfo info;
    rise_set_info(static_cast<BodyId>(b), c, false, horizon, info);
    if (info.flags & (RS_ERROR | RS_NEVERUP)) continue;
    const std::string name = body_name(b);
    const bool circumpolar = info.flags & RS_CIRCUMPOLAR;
    if (!circumpolar && !(info.flags & RS_NORISE))
      add_event(e, day, info.rise_time, name, "rise", info.rise_az * DEG_PER_RAD);
    if (!(info.flags & RS_NOTRANS))
      add_event(e, day, info.transit_time, name, "transit", info.transit_alt * DEG_PER_RAD);
    if (!circumpolar && !(info.flags & RS_NOSET))
      add_event(e, day, info.set_time, name, "set", info.set_az * DEG_PER_RAD);
  }
}

}  // namespace

EventDays headless_events(int days, bool standard_horizon) {
  EventDays e;
  Circumstances c = circumstances();
  const HorizonRule horizon = standard_horizon ? STANDARD_HZN : ADAPTIVE_HZN;
  const DisplaySwitches& shown = display_switches();
  // Each day from its local noon: the zone's rules move the clock by an
  // hour at most, which keeps the moment inside its day.
  c.mjd = mjd_day(c.mjd - c.tz / 24.0) + 0.5 + c.tz / 24.0;
  for (int d = 0; d < days; ++d) {
    if (d > 0) advance_time(c, 24.0);
    const double day = mjd_day(c.mjd - c.tz / 24.0);
    e.days.push_back(day);
    e.zones.push_back(c.tz);
    if (shown.twilight_shown) {
      double dawn, dusk;
      int flags;
      twilight(c, dawn, dusk, flags);
      if (!(flags & (RS_CIRCUMPOLAR | RS_NEVERUP | RS_ERROR))) {
        add_event(e, day, dawn, "sun", "dawn", std::nullopt);
        add_event(e, day, dusk, "sun", "dusk", std::nullopt);
      }
    }
    body_events(e, day, c, horizon, shown.body_mask);
  }
  // The phases of every lunation that touches the days.
  const double first = e.days.front();
  const double last = e.days.back() + 1.0;
  double new_moon, full_moon;
  moon_phases(first, new_moon, full_moon);
  const double k0 = std::floor((new_moon - lunation_mjd(0.0, 0.0)) / 29.530588853 + 0.5) - 1.0;
  constexpr const char* PHASES[] = {"new", "first", "full", "last"};
  for (double k = k0;; k += 1.0) {
    bool past = false;
    for (int q = 0; q < 4; ++q) {
      const double kq = k + 0.25 * q;
      const double t = kq / 1236.85;
      const double m = q % 2 == 0 ? lunation_mjd(t, kq) : quarter_mjd(t, kq);
      // The day it falls on locally, in that day's zone.
      const double guess = m - e.zones.front() / 24.0;
      if (guess >= last + 1.0) past = true;
      for (std::size_t i = 0; i < e.days.size(); ++i) {
        const double local = m - e.zones[i] / 24.0;
        if (local >= e.days[i] && local < e.days[i] + 1.0)
          add_event(e, e.days[i], (local - e.days[i]) * 24.0, "moon", PHASES[q], std::nullopt);
      }
    }
    if (past) break;
  }
  std::stable_sort(e.events.begin(), e.events.end(), [](const DayEvent& a, const DayEvent& b) {
    return a.local_day != b.local_day ? a.local_day < b.local_day : a.hours < b.hours;
  });
  return e;
}

std::string events_report(const EventDays& e, bool csv) {
  std::string text = csv ? EVENTS_HEADER : "";
  std::size_t next = 0;
  for (double day : e.days) {
    const std::string date = iso_date(date_text(day));
    if (!csv) {
      if (!text.empty()) text += "\n";
      const int dow = mjd_dow(day);
      text += date + (dow >= 0 && dow < 7 ? std::string(" ") + WEEKDAYS[dow] : "") + "\n";
    }
    for (; next < e.events.size() && e.events[next].local_day == day; ++next) {
      const DayEvent& ev = e.events[next];
      char angle[32] = "";
      if (ev.degrees) std::snprintf(angle, sizeof angle, "%.1f", *ev.degrees);
      if (csv) {
        text += date + "," + clock_text(ev.hours) + "," + ev.body + "," + ev.event + "," + angle +
                CSV_LINE_END;
        continue;
      }
      std::string line = "  " + clock_text(ev.hours) + "  ";
      if (ev.event == "dawn" || ev.event == "dusk") {
        line += ev.event;
      } else if (!ev.degrees) {  // a phase of the Moon
        line += ev.event == "new" || ev.event == "full" ? ev.event + " moon" : ev.event + " quarter";
      } else {
        char rest[80];
        std::snprintf(rest, sizeof rest, "%-8s %-8s %s %s", ev.body.c_str(), ev.event.c_str(),
                      ev.event == "transit" ? "alt" : "az", angle);
        line += rest;
      }
      text += line + "\n";
    }
  }
  return text;
}

// ---- The run -------------------------------------------------------------

int run_headless(int argc, char** argv) {
  HeadlessOptions h;
  std::string error;
  if (parse_headless_options(argc, argv, h, error) != 0) return usage_error(error);
  if (h.show_help) {
    std::fputs(usage_text().c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  StartOptions options;
  if (parse_options(static_cast<int>(h.rest.size()), h.rest.data(), options, error) != 0)
    return usage_error(error);

  // A reader that goes away is a write error seen at the write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  set_fatal_status(2);
  set_report_sink(report_to_stderr);
  set_program_end(end_from_report);
  set_object_db_path(options.database_path);
  display_switches().inverted_view = options.inverted_view;
  read_start_settings(options.config_path,
                      std::span<char* const>(h.rest.data() + options.first_spec,
                                             h.rest.size() - static_cast<std::size_t>(options.first_spec)));

  // A value the screen would have shown refused is a bad value here.
  if (const std::vector<std::string> refused = take_refusals(); !refused.empty())
    return usage_error(refused.front());

  std::vector<ListColumn> columns;
  if (h.form == HeadlessForm::LIST && resolve_list_names(h.names, columns, error) != 0)
    return usage_error(error);
  // Every refusal comes before -o's file is opened, so a refused run leaves it as it was.
  if (h.form == HeadlessForm::LIST && run_control().step_size == RTC)
    return usage_error("--list needs a StpSz of h:m:s or days; r (the real-time clock) has no fixed steps");
  if (h.form == HeadlessForm::FIND) {
    if (h.function.empty()) return usage_error("--find needs a function");
    if (run_control().step_size == RTC)
      return usage_error("--find needs a StpSz of h:m:s or days; r (the real-time clock) cannot be steered");
    std::string compile_error;
    if (set_function_text(h.function, compile_error) != 0)
      return usage_error("--find " + h.function + ": " + compile_error);
  }

  OutStream out;
  if (h.output_path) {
    out.fd = ::open(h.output_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out.fd < 0) {
      std::fprintf(stderr, "tarvo: can not open %s: %s\n", h.output_path->c_str(), std::strerror(errno));
      return 1;
    }
  }

  int status = 0;
  switch (h.form) {
    case HeadlessForm::LIST:
      status = headless_list(columns, h.csv, out, error);
      break;
    case HeadlessForm::FIND: {
      FindResult result;
      status = headless_find(h, result, error);
      if (status != 2 && error.empty()) out_write(out, find_report(result, h.csv));
      break;
    }
    case HeadlessForm::EVENTS:
      out_write(out, events_report(headless_events(h.days, h.standard), h.csv));
      break;
    case HeadlessForm::NONE:
      break;
  }
  if (status == 2) {
    out.pending.clear();
    std::fprintf(stderr, "tarvo: %s\n", error.c_str());
    return 2;
  }
  if (!error.empty()) std::fprintf(stderr, "tarvo: %s\n", error.c_str());
  out_flush(out);
  if (h.output_path && ::close(out.fd) != 0 && out.error == 0) out.error = errno;
  if (out.error != 0) {
    // A reader that has seen enough (| head) ends the run quietly.
    if (out.error != EPIPE) std::fprintf(stderr, "tarvo: write error: %s\n", std::strerror(out.error));
    return 1;
  }
  return status;
}

}  // namespace tarvo
