// Printers: every shown value is written at a fixed position by one of these,
// and each value printer offers its number and text to the field log.
// Also the message line and the output-suppression switch.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Writing; all do nothing while output is suppressed. Control characters
// in the text are written as '?' cells.
void print_at(int row, int col, std::string_view text);
void print_char_at(int row, int col, char ch);
void print_blanks(int row, int col, int n);
void clear_eol_at(int row, int col);

// Text from the user or a file, safe to show on a terminal: control
// characters appear as ^[, ^G, ^? and bytes that are no printable UTF-8 as
// M- and the character of their low seven bits, so that no escape sequence
// in a setting or a file name acts on the terminal.
std::string visible_text(std::string_view text);

// Message line (row 1); never suppressed. The cursor stays behind the text.
// The text is shown as visible_text, cut to the row's 80 columns.
void show_message(std::string_view text);
// show_message, then waits for a key and returns it.
int show_error(std::string_view text);
// A notice that needs no answer: on the message line until the next key,
// which is left for what comes next.
void show_notice(std::string_view text);
// What a pass or a plot whose arithmetic failed (an invalid operation, a
// division by zero, an overflow) shows before it stops.
inline constexpr char FLOATING_POINT_ERROR[] =
    "Floating point error has occurred - computations aborted.";

void suppress_output();
void resume_output();
bool output_suppressed();

// Screen fields. A value printer writing at the start of a field of known
// width fills exactly that width: a shorter text is padded with blanks, so
// nothing of a wider value before it stays behind, and a text too wide for
// the field shows as '*' filling it, so it never covers its neighbours. The
// field log always gets the full text and the number. Width 0 (the initial
// state of every position) writes the text as it is.
void set_field_width(int row, int col, int width);
int field_width(int row, int col);
// Forgets the widths of every position on rows first to last.
void clear_field_widths(int first_row, int last_row);
// text as a field of width shows it (see above).
std::string fit_to_field(std::string_view text, int width);
// print_at of text fitted to the field that starts at (row, col).
void print_in_field(int row, int col, std::string_view text);

// format applied to x with snprintf, logged under (row, col), then printed.
void print_formatted(int row, int col, const char* format, double x);
// x rounded half away from zero to an int, format applied to that int.
void print_rounded(int row, int col, const char* format, double x);
// whole:minutes with `decimals` decimals of the minutes; whole part width
// `width`, reduced by `modulus`.
void print_sexa_minutes(int row, int col, int width, int decimals, int modulus, double x);
// The text print_sexa_minutes shows.
std::string sexa_minutes_text(int width, int decimals, int modulus, double x);
// whole:mm:ss, whole part width `width`, no modulus.
void print_sexa_seconds(int row, int col, int width, double x);
// "%2d/%02d/%-4d" month/day/year; logs the decimal year.
void print_date(int row, int col, double mjd);

// Fixed forms.
void print_hours_rad(int row, int col, double radians);    // hh:mm.m of an angle
void print_time_hm(int row, int col, double hours);        // hh:mm
void print_degrees_dm(int row, int col, double radians);   // ddd:mm
void print_time_hms(int row, int col, double hours);       // hh:mm:ss
void print_hms_wide(int row, int col, double hours);       // hhh:mm:ss
void print_degrees_dms(int row, int col, double radians);  // dddd:mm:ss

}  // namespace tarvo
