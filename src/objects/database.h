// The object database file and the set operations that fill an object's
// element set, value by value, from the fields of a database record or from
// answers typed at prompts (the object menu supplies those).
//
// The file holds one object per line: name, kind letter (f e h p), then the
// elements of the kind, separated by commas. Lines that do not begin with a
// letter are comments.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "astro/body.h"
#include "objects/objects.h"

namespace tarvo {

// A record is the first DB_LINE_SIZE - 1 characters of its line; the rest
// of a longer line is dropped, never read as a line of its own.
inline constexpr int DB_LINE_SIZE = 160;

// Keeps the file named with -d (nullopt: none).
void set_object_db_path(std::optional<std::string> path);
// The file to open: the -d name, else $TARVODB, else "tarvo.db"; decided
// anew at each call.
std::string object_db_path();

using DbFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// Opens object_db_path() for reading; on failure reports "Can not open
// database file %s" (with the system's reason after a colon when the file
// exists but cannot be read as text: a directory, a device, no permission)
// and returns an empty pointer.
DbFile open_object_db();

// Reads lines until one is a record (its first character an ASCII letter):
// 0 with the record, its line end removed, or -1 at the end of the file.
int db_read_record(std::FILE* file, std::string& record);

// Splits a record at its commas and hands the fields to the set operation
// of its kind. Returns 0 when a set operation ran (even if it stopped at
// the magnitude letters), -1 after reporting a malformed record; the object
// is then unchanged.
int object_from_record(BodyId which, std::string_view record);

// Loads the first record whose text begins with name (case sensitive) into
// the object; `on` is left alone. 0 when one was found, -1 (reported) when
// the file cannot be opened or no record begins with name.
int object_db_lookup(BodyId which, std::string_view name);

// How a date's current value is offered at its prompt.
enum class DateShown { CALENDAR, YEAR };

// Where a set operation takes its values from. Each call fills one value
// (the magnitude call both parameters, from fields `field` and `field` + 1)
// and returns false to stop the set operation there: a cancelled prompt, or
// a second magnitude letter of the other model.
class ElementSource {
 public:
  virtual ~ElementSource() = default;
  virtual bool name(ObjectName& name) = 0;
  virtual bool number(int field, const char* prompt, double& value) = 0;
  virtual bool date(int field, const char* prompt, DateShown shown, double& mjd) = 0;
  virtual bool right_ascension(int field, double& ra) = 0;
  virtual bool declination(int field, double& dec) = 0;
  virtual bool magnitude(int field, MagnitudeModel& mag) = 0;
};

// The set operations: the kind is written first, then each value in the
// order of the record's fields, until one fails. There is no undo.
void set_fixed(UserObject& o, ElementSource& from);
void set_elliptical(UserObject& o, ElementSource& from);
void set_hyperbolic(UserObject& o, ElementSource& from);
void set_parabolic(UserObject& o, ElementSource& from);

// Readers of one value from its text, typed or recorded; each changes only
// what the text gives.
//   name            at most 15 characters kept
//   number          the leading number of the text, 0 when it has none
//   right ascension h:m:s over the current value (radians)
//   declination     d:m:s over the current value (radians)
void read_name(std::string_view text, ObjectName& name);
double read_number(std::string_view text);
void read_right_ascension(std::string_view text, double& ra);
void read_declination(std::string_view text, double& dec);
// A date (MJD): a decimal year, or m/d.d/y over the parts of the current date.
void scan_date_answer(std::string_view text, double& mjd);

// The magnitude parameters. The first may begin with H (the H,G model) or
// g (the g,k model), which sets the model; the second with the letter of
// the model in force, G or k. false, with p2 unchanged, for the letter of
// the other model.
void read_first_magnitude(std::string_view text, MagnitudeModel& mag);
bool read_second_magnitude(std::string_view text, MagnitudeModel& mag);
inline constexpr char MAGNITUDE_SWITCH_ERROR[] =
    "Can't switch magnitude models at second parameter.";

// Tests: forgets the -d file name.
void object_db_reset_for_tests();

}  // namespace tarvo
