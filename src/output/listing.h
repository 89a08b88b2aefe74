// Listing: the screen texts of up to ten chosen fields written to a text
// file, one line per display pass, each text followed by two blanks. A file
// whose name ends in ".csv" is written as CSV (RFC 4180) instead: a header
// row of the fields' names, then one row per pass of the logged numbers at
// full precision, dates as ISO 8601.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "fields/field_id.h"
#include "fields/screen_layout.h"

namespace tarvo {

inline constexpr int LIST_MAX_FIELDS = 10;
inline constexpr char DEFAULT_LISTING_FILE[] = "tarvo.lst";

// Whether the listing file is open.
bool listing_on();

// The listed fields, in the order of the file's columns.
std::span<const FieldId> listed_fields();
// Whether the Search field is among them.
bool search_listed();
// Releases every listed field in the field log and empties the list.
void release_listed_fields();
// Registers f in the field log and lists it: 0, or -1 when the log is full
// or ten fields are listed (then nothing changes).
int list_field(FieldId f);

const std::string& listing_file_name();
void set_listing_file_name(const std::string& name);
// Whether the listing file name asks for CSV.
bool listing_is_csv();

// Opens the listing file for appending or overwriting: 0, or -1 with the
// system's text for the error. A CSV file that holds nothing yet is due its
// header row, the names of the listed fields under the data menu `menu`.
int open_listing(bool append, Menu menu, std::string& error);
// Writes the title line ("%s\n"), none for an empty title. In a CSV file
// the title is a record of its own (the title, then empty fields), and a
// header that is due follows it, so that without a title the header is the
// file's first row.
int write_listing_title(const std::string& title, std::string& error);
// This pass's line from the field log, newline included.
std::string listing_line();
// Writes this pass's line and flushes it. After a failure (-1 with the
// system's text) the listing is closed.
int write_listing_line(std::string& error);
// Closes the listing file: 0, or -1 with the system's text for the error.
int close_listing(std::string& error);

// Whether the open listing is written as CSV, whose full-precision numbers
// ask for exact places.
bool csv_listing_on();

// Whether field f is a date, whose CSV cell is written from its text.
bool csv_date_field(FieldId f);
// One CSV cell of field f from its logged value and text: the ISO 8601 date
// of a date field, else the number at full precision ("%.12g").
std::string csv_value(FieldId f, double value, const std::string& text);
// The number a CSV column holds for the value logged at f: the UTC and local
// times of the moment as hours of the whole seconds it holds, anything else
// as logged.
double csv_number(FieldId f, double value);

// Appends x as "%.12g" writes it, character for character. Numbers from
// 1e-4 to below 1e11 are rounded by exact integer arithmetic (the exact
// binary value to twelve digits, ties to even, as the C library rounds);
// any other goes through snprintf.
void append_full_precision(std::string& line, double x);
// The same text written at out, which has room for FULL_PRECISION_MAX
// characters (the text is at most 19; what lies behind it is scratch);
// returns the end of the text.
inline constexpr std::size_t FULL_PRECISION_MAX = 32;
char* write_full_precision(char* out, double x);

// CSV pieces, for the tests: a field quoted when it must be (RFC 4180),
// and a date text as shown ("%2d/%02d/%-4d" month/day/year) as an ISO 8601
// date (proleptic Gregorian, year 0 is 1 BC); empty for a text that is no
// date.
std::string csv_quoted(const std::string& field);
std::string iso_date(const std::string& shown_date);

// Tests: nothing listed, the file closed, the default name.
void listing_reset_for_tests();

}  // namespace tarvo
