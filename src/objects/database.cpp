// The object database file: its location, its records, the set operations
// and the readers they share with the object menu's prompts.
#include "objects/database.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "astro/angles.h"
#include "time/report.h"
#include "time/calendar.h"
#include "time/scan.h"
#include "time/text_file.h"

namespace tarvo {
namespace {

// Turns comma-separated lines of a text file into the element sets of objects X and Y. A lookup
// opens the file, pulls records one by one and splits the first match into fields; the second
// field picks a row of RECORD_KINDS, whose set operation then asks an ElementSource for each value
// by field number and writes it straight into the object. Set operations know nothing of where the
// values come from, so the same four serve records and prompts. The path option below is the only
// state kept here.
std::optional<std::string> db_path_option;

// An hour of right ascension is 15 degrees, so pi radians become 180 / 15 = 12 hours.
constexpr double HOURS_PER_RADIAN = DEG_PER_RAD / 15.0;

// Compares ranges directly, so the answer does not depend on the locale, and a char with a
// negative value is simply no letter.
bool is_ascii_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// A report with one or two texts put into its format; long record texts
// are not cut (the message line shows what fits).
std::string message(const char* format, std::string_view a, std::string_view b = {}) {
  // A string_view need not end in a NUL, which %s requires, hence the copies.
  const std::string first(a), second(b);
  // The first call only measures. A format with a single %s ignores the second argument.
  const int length = std::snprintf(nullptr, 0, format, first.c_str(), second.c_str());
  // One char more than the text, for the NUL that snprintf writes and pop_back removes: "No type
  // for Object %s" with "Mars" measures 23, uses 24 and returns 23.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, first.c_str(), second.c_str());
  text.pop_back();
  return text;
}

// The values of a record's fields. Every field is an answer, an empty one
// included; a field the record does not have (only the angular size may be
// left out) reads as empty.
class RecordSource : public ElementSource {
 public:
  explicit RecordSource(const std::vector<std::string_view>& fields) : fields_(fields) {}

  bool name(ObjectName& name) override {
    read_name(field(0), name);
    return true;
  }
  bool number(int n, const char*, double& value) override {
    value = read_number(field(n));
    return true;
  }
  // The date is read over the value the object already holds, so parts absent from the field come
  // from its previous elements.
  bool date(int n, const char*, DateShown, double& mjd) override {
    scan_date_answer(field(n), mjd);
    return true;
  }
  bool right_ascension(int n, double& ra) override {
    read_right_ascension(field(n), ra);
    return true;
  }
  bool declination(int n, double& dec) override {
    read_declination(field(n), dec);
    return true;
  }
  // A record always names its model: without a letter it is H,G.
  bool magnitude(int n, MagnitudeModel& mag) override {
    // Without a letter the first reader leaves gk alone, so a g,k model from an earlier load would
    // survive if this were not cleared.
    mag.gk = 0;
    read_first_magnitude(field(n), mag);
    // By now gk and p1 are written; returning false stops the set operation before the angular
    // size.
    if (read_second_magnitude(field(n + 1), mag)) return true;
    report_error(MAGNITUDE_SWITCH_ERROR);
    return false;
  }

 private:
  std::string_view field(int n) const {
    return n < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(n)] : "";
  }
  // A reference, not a copy: the vector, and the record its views point into, must outlive the
  // source.
  const std::vector<std::string_view>& fields_;
};

// The kinds of record: the letter that begins field 1, the field counts
// without and with the angular size, the report for any other count, and
// the set operation.
struct RecordKind {
  char letter;
  // Counts the name and the letter too. It is also the index of the optional size field: 13 for
  // elliptical, whose other fields are 0 to 12.
  int fields_without_size;
  const char* need;
  void (*set)(UserObject&, ElementSource&);
};
constexpr RecordKind RECORD_KINDS[] = {
    {'e', 13, "Need i,O,o,a,n,e,M,E,D,H/g,G/k[,siz] for elliptical object %s", set_elliptical},
    {'f', 6, "Need ra,dec,mag,D[,siz] for fixed object %s", set_fixed},
    {'h', 11, "Need T,i,O,o,e,q,D,g,k[,siz] for hyperbolic object %s", set_hyperbolic},
    {'p', 10, "Need T,i,o,q,O,D,g,k[,siz] for parabolic object %s", set_parabolic},
};

}  // namespace

void set_object_db_path(std::optional<std::string> path) { db_path_option = std::move(path); }

std::string object_db_path() {
  if (db_path_option) return *db_path_option;
  const char* env = std::getenv("TARVODB");
  return env ? env : "tarvo.db";
}

DbFile open_object_db() {
  const std::string path = object_db_path();
  // The deleter is not called for a null pointer, so returning this after a failed open closes
  // nothing.
  DbFile file(nullptr, std::fclose);
  std::string reason;
  switch (open_text_file(path, file, reason)) {
    case OpenResult::OPENED:
      break;
    case OpenResult::MISSING:
      report_error(message("Can not open database file %s", path));
      break;
    case OpenResult::REFUSED:
      report_error(message("Can not open database file %s", path) + ": " + reason);
      break;
  }
  return file;
}

int db_read_record(std::FILE* file, std::string& record) {
  // The line end would follow the last field into the messages and onto
  // the screen; read_text_line removes it, a DOS one too.
  std::string line;
  while (read_text_line(file, DB_LINE_SIZE - 1, line)) {
    // A name starting with a digit, a space or a sign therefore makes its line a comment.
    if (line.empty() || !is_ascii_letter(line[0])) continue;
    record = line;
    return 0;
  }
  return -1;
}

int object_from_record(BodyId which, std::string_view record) {
  std::vector<std::string_view> fields;
  // Empty fields are kept and nothing is trimmed: "a,,b" gives three fields and a trailing comma
  // adds an empty one. At least one field is always pushed, so fields[0] exists even for an empty
  // record.
  for (std::size_t start = 0;;) {
    const std::size_t comma = record.find(',', start);
    fields.push_back(record.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const std::string_view name = fields[0];
  if (fields.size() == 1) {
    report_error(message("No type for Object %s", name));
    return -1;
  }
  const std::string_view type = fields[1];
  for (const RecordKind& kind : RECORD_KINDS) {
    // Only the first character counts, so "f|S" is a fixed object too.
    if (type.empty() || type[0] != kind.letter) continue;
    const int count = static_cast<int>(fields.size());
    // Checked before the set operation runs, because that writes into the object as it goes.
    if (count != kind.fields_without_size && count != kind.fields_without_size + 1) {
      report_error(message(kind.need, name));
      return -1;
    }
    RecordSource source(fields);
    kind.set(user_object(which), source);
    return 0;
  }
  report_error(message("Unknown type for Object %s: %s", name, type));
  return -1;
}

int object_db_lookup(BodyId which, std::string_view name) {
  DbFile file = open_object_db();
  if (!file) return -1;
  std::string record;
  while (db_read_record(file.get(), record) == 0) {
    // A prefix test on the whole record: "Hal" finds "Halley,e,...", and an empty name finds the
    // first record.
    if (record.compare(0, name.size(), name) == 0) {
      // The result is not passed on: a malformed match has been reported already and still ends
      // the search.
      object_from_record(which, record);
      return 0;
    }
  }
  report_error(message("Object %s not found", name));
  return -1;
}

void set_fixed(UserObject& o, ElementSource& from) {
  o.kind = OBJ_FIXED;
  FixedElements& f = o.fixed;
  // Numbering starts at 2 because field 1 is the kind letter. The && chain fixes the order and
  // skips everything after the first false.
  from.name(f.name) && from.right_ascension(2, f.ra) && from.declination(3, f.dec) &&
      from.number(4, "Magnitude: ", f.mag) &&
      from.date(5, "Reference epoch (UT Date, m/d.d/y or year.d): ", DateShown::YEAR, f.epoch) &&
      from.number(6, "Angular Size: ", f.size);
}

void set_elliptical(UserObject& o, ElementSource& from) {
  o.kind = OBJ_ELLIPTICAL;
  EllipticalElements& e = o.elliptical;
  // The magnitude takes fields 11 and 12, so the size is 13.
  from.name(e.name) && from.number(2, "Inclination (degs):", e.inc) &&
      from.number(3, "Longitude of ascending node (degs):", e.node) &&
      from.number(4, "Argument of Perihelion (degs):", e.argp) &&
      from.number(5, "Mean distance (AU):", e.a) &&
      from.number(6, "Daily motion (degs/day):", e.n) && from.number(7, "Eccentricity:", e.e) &&
      from.number(8, "Mean anomaly (degs):", e.M) &&
      from.date(9, "Epoch date (UT Date, m/d.d/y or year.d): ", DateShown::CALENDAR, e.epoch) &&
      from.date(10, "Equinox year (UT Date, m/d.d/y or year.d): ", DateShown::YEAR, e.equinox) &&
      from.magnitude(11, e.mag) && from.number(13, "Angular Size @ 1 AU: ", e.size);
}

void set_hyperbolic(UserObject& o, ElementSource& from) {
  o.kind = OBJ_HYPERBOLIC;
  HyperbolicElements& h = o.hyperbolic;
  // Here g and k are plain numbers without model letters, so a record cannot stop this chain.
  from.name(h.name) &&
      from.date(2, "Epoch of perihelion (UT Date, m/d.d/y or year.d): ", DateShown::CALENDAR, h.T) &&
      from.number(3, "Inclination (degs):", h.inc) &&
      from.number(4, "Longitude of ascending node (degs):", h.node) &&
      from.number(5, "Argument of perihelion (degs):", h.argp) &&
      from.number(6, "Eccentricity:", h.e) && from.number(7, "Perihelion distance (AU):", h.q) &&
      from.date(8, "Reference epoch (UT Date, m/d.d/y or year.d): ", DateShown::YEAR, h.equinox) &&
      from.number(9, "g:", h.g) && from.number(10, "k:", h.k) &&
      from.number(11, "Angular Size @ 1 AU: ", h.size);
}

void set_parabolic(UserObject& o, ElementSource& from) {
  o.kind = OBJ_PARABOLIC;
  ParabolicElements& p = o.parabolic;
  // Field order differs from the hyperbolic one: field 4 is the argument of perihelion here, the
  // node there.
  from.name(p.name) &&
      from.date(2, "Epoch of perihelion (UT Date, m/d.d/y or year.d): ", DateShown::CALENDAR, p.T) &&
      from.number(3, "Inclination (degs):", p.inc) &&
      from.number(4, "Argument of perihelion (degs):", p.argp) &&
      from.number(5, "Perihelion distance (AU):", p.q) &&
      from.number(6, "Longitude of ascending node (degs):", p.node) &&
      from.date(7, "Reference epoch (UT Date, m/d.d/y or year.d): ", DateShown::YEAR, p.equinox) &&
      from.number(8, "g:", p.g) && from.number(9, "k:", p.k) &&
      from.number(10, "Angular Size @ 1 AU: ", p.size);
}

void read_name(std::string_view text, ObjectName& name) {
  // Clears all 16 chars, which leaves the terminating NUL and keeps remains of a longer old name
  // out of ObjectName comparisons.
  name = {};
  const std::size_t n = std::min(text.size(), name.size() - 1);
  std::copy_n(text.begin(), n, name.begin());
}

double read_number(std::string_view text) { return leading_number(text); }

void read_right_ascension(std::string_view text, double& ra) {
  // The current value goes in as hours, the unit of the text, and the result returns to radians:
  // 6:30:00 is 6.5 h, about 1.7017.
  ra = scan_sexagesimal_over(text, ra * HOURS_PER_RADIAN) / HOURS_PER_RADIAN;
}

void read_declination(std::string_view text, double& dec) {
  dec = scan_sexagesimal_over(text, dec * DEG_PER_RAD) / DEG_PER_RAD;
}

void scan_date_answer(std::string_view text, double& mjd) {
  if (is_decimal_year(text)) {
    mjd = year_mjd(leading_number(text));
    return;
  }
  int month, year;
  double day;
  // Fills all three parts first, so those the text omits keep the current date's values.
  mjd_cal(mjd, month, day, year);
  scan_date(text, month, day, year);
  mjd = cal_mjd(month, day, year);
}

void read_first_magnitude(std::string_view text, MagnitudeModel& mag) {
  if (!text.empty() && (text[0] == 'H' || text[0] == 'g')) {
    mag.gk = text[0] == 'g' ? 1 : 0;
    text.remove_prefix(1);
  }
  mag.p1 = leading_number(text);
}

bool read_second_magnitude(std::string_view text, MagnitudeModel& mag) {
  if (!text.empty() && (text[0] == 'G' || text[0] == 'k')) {
    // With gk 0, "k4" is refused before p2 is touched; a plain "4" suits either model.
    const bool model_in_force = text[0] == 'G' ? mag.gk == 0 : mag.gk == 1;
    if (!model_in_force) return false;
    text.remove_prefix(1);
  }
  mag.p2 = leading_number(text);
  return true;
}

// Object data stays as it is; the path again comes from TARVODB or the default.
void object_db_reset_for_tests() { db_path_option.reset(); }

}  // namespace tarvo
