/*
 * Holds the help page and the usage as arrays of lines and turns them into text. The function
 * joined strings the lines together, and help_text, usage_text and usage_synopsis each keep their
 * result in a function-local static, so a text is built at its first call and the same string is
 * returned afterwards. The usage and its synopsis read one array, the synopsis only the opening
 * lines, so their wording cannot drift apart. show_help needs no call before it: it gets the page
 * from help_text, opens it as an in-memory stream and hands that to the pager.
 */
#include "driver/help.h"

#include <cstdio>

#include "term/pager.h"

namespace tarvo {
namespace {

// One entry is one line of the page, without a newline of its own since joined adds it; an empty
// entry becomes a blank line. help_text takes the count from the array itself, so entries can be
// added or removed without changing a number. Each needs its comma: without one the compiler
// merges two neighbouring literals into a single long line and reports no error.
constexpr const char* HELP_LINES[] = {
    "tarvo help                      (any key: next page, q: back to the screen)",
    "",
    "KEYS IN FIELD SELECTION (the cursor stands on a field, the message line asks)",
    "  arrows or h j k l   move to the next field left, down, up, right (wrapping)",
    "  RETURN or blank     change the field under the cursor: type the new value",
    "                      at the prompt; q first cancels, an empty line keeps it",
    "  q                   run: NStep steps of StpSz each; any key stops the run",
    "  S M e v m J s u n p x y   jump to the row of the Sun, Moon, Mercury, Venus,",
    "                      Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, X, Y",
    "  c d o z w L         jump to Menu, UTC date, Epoch, StpSz, Watch, Listing",
    "  F1                  this help          ?    the one-line help",
    "  ^W                  save the settings to the configuration file",
    "  ^L                  redraw the screen  ^V   show the version",
    "  !                   run a shell command, then come back",
    "  ^D                  exit tarvo (asks first; answer y)",
    "",
    "THE FIELDS (parts of a value you do not type keep their old values)",
    "  LT, UTC     local and universal time h:m:s and date m/d/y; the date may",
    "              also be a decimal year (1990.5); n means now. 12 changes the",
    "              hours only, :30 the minutes only, /15 the day only.",
    "  zone name   (left of the local time) up to 3 letters, e.g. EST",
    "  JulianDate  a Julian date, or n for now",
    "  LST         local sidereal time h:m:s, or n; sets the UTC time to match",
    "  Lat         degrees d:m:s, + north; 40:25N and 33:52S also work",
    "  Long        degrees d:m:s, + WEST; 3:42W is 3:42, 3:42E is -3:42",
    "              At Lat or Long a place name sets latitude, longitude and zone",
    "              from the tz database's zone cities: Madrid, new york,",
    "              America/New_York. The elevation stays as it is.",
    "  Elev        feet above sea level",
    "  Temp        air temperature, degrees Fahrenheit",
    "  AtmPr       air pressure, inches of mercury; 0 turns refraction off",
    "  TZ          the zone, hours BEHIND UTC: 5 for New York in winter, -1 for",
    "              Madrid. Typing TZ or the zone name fixes the zone; after n or",
    "              a place name it follows the zone's daylight-saving rules. A",
    "              zone chosen by name (a place, ZONE=) stays across n.",
    "  Epoch       year of the equinox of the places, or e for the equinox of date",
    "  NStep       steps to run      Pause   seconds between steps",
    "  StpSz       step h:m:s, or 2d for two days, or r to follow the real clock",
    "  Dawn, Dusk, NiteLn   RETURN on the label shows or hides the twilight",
    "  Watch       views of the sky, solar system, Jupiter and Saturn",
    "  Listing, Plot   record chosen values in a file each step, show the file",
    "  Search      steer the step to find when a function of values is zero,",
    "              changes its truth, or is extreme",
    "  Menu        choose the table below the double line",
    "",
    "THE DATA MENUS (one row per body; RETURN on a row's label shows or hides it,",
    "on X's or Y's edits the object; on a row's second column names the",
    "constellation the body stands in)",
    "  Planet Data    R.A. (hh:mm.m) and Dec (ddd:mm), Az and Alt (degrees), H Long",
    "                 and H Lat (heliocentric, degrees), Ea Dst and Sn Dst (from",
    "                 the Earth and the Sun: AU, the Moon's Ea Dst in miles), Elong",
    "                 (degrees from the Sun), Size (arc seconds), VMag (magnitude),",
    "                 Phs (percent; the Moon's is linear in its elongation)",
    "  Rise/Set Info  Rise Time and Az, Trans Time and Alt, Set Time and Az, Hours",
    "                 Up, on the local day; Adaptive hzn (refraction at the site's",
    "                 weather) or Standard hzn (almanac times), chosen in the menu;",
    "                 + after a time: the event falls within 4 minutes of midnight,",
    "                 so the next or the last day's may be the one meant; + after",
    "                 Hours Up: the body does not rise or set that day (counted",
    "                 from or to midnight); - before Trans Alt: it culminates below",
    "                 the horizon",
    "  Separations    the angle between each pair of bodies, degrees, topocentric",
    "                 (horizon places) or geocentric (equatorial places)",
    "  Jupiter Aux    central meridians, the Galilean moons in Jupiter radii",
    "  Saturn Aux     ring tilt, the moons in Saturn radii and their magnitudes",
    "  RETURN on Jupiter's or Saturn's row at column 3 opens their menus.",
    "",
    "FIELD SETTINGS: KEYWORD=value on the command line or in the configuration",
    "file, read as if typed at the field's prompt (the command line wins):",
    "  LAT LONG UT UD JD TZONE TZNAME HEIGHT TEMP PRES EPOCH NSTEP PAUSE STPSZ",
    "  PROPTS (rows: T twilight, S Sun, M Moon, e v m j s u n p, x y; PROPTS+..",
    "  adds), MENU (DATA RISET SEP JUP SAT), OBJX OBJY (objects by name),",
    "  SITE=Madrid (a place by name), ZONE=Europe/Madrid (a zone and its rules).",
    "Lines of the file that do not start with a letter are comments.",
    "The configuration file: the one named by -c, else $TARVOCFG, else tarvo.cfg",
    "in the working directory, else $XDG_CONFIG_HOME/tarvo/tarvo.cfg (by default",
    "~/.config/tarvo/tarvo.cfg). ^W writes the settings there, keeping comments;",
    "the moment (UT, UD, JD) lines stay as they were.",
    "",
    "More: man tarvo, and tarvo --help for the options.",
};

// The count must not exceed the array's length, as nothing here checks it; a smaller one takes
// just the opening lines, and zero gives an empty string.
std::string joined(const char* const* lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += lines[i];
    // The last line gets its newline too, so a caller can write the text as it is. The two lines
    // "ab" and "" give four characters: a, b and two newlines.
    text += '\n';
  }
  return text;
}

// The synopsis: the lines of USAGE_LINES that name the program and every option.
constexpr std::size_t SYNOPSIS_LINES = 6;

// Order matters here: usage_synopsis takes the first SYNOPSIS_LINES entries, which end just before
// the first empty one. Five forms fill those six entries because --find needs two. A form or
// continuation line added among them needs the constant raised by one, or the --events form drops
// out of the synopsis. The doubled backslashes in the examples come out single, as the shell's
// sign that a command goes on in the next line.
constexpr const char* USAGE_LINES[] = {
    "usage: tarvo [-c <configfile>] [-d <database>] [-i] [-s] [field=value ...]",
    "       tarvo -h | --help | --version",
    "       tarvo --list NAMES [--csv] [-o FILE] [options] [field=value ...]",
    "       tarvo --find FUNCTION [--solver zero|binary|extreme] [--accuracy h:m:s]",
    "             [--csv] [-o FILE] [options] [field=value ...]",
    "       tarvo --events [--days N] [--standard] [--csv] [-o FILE] [...]",
    "",
    "An interactive astronomical almanac for the terminal (25 x 80 or larger).",
    "Without a terminal, on the same settings: --list writes NStep rows of named",
    "fields StpSz apart, --find runs the search for at most NStep passes and",
    "says where it stopped, --events gives rise, transit, set, dawn, dusk and",
    "the Moon's phases day by day; --csv for CSV, -o FILE for a file (man tarvo).",
    "  tarvo --list UTC.date,sun.stime --csv -o sunsets.csv SITE=Madrid \\",
    "        PROPTS=S UD=1/1/2027 UT=12 NSTEP=365 STPSZ=1d    (a year of sunsets)",
    "  tarvo --events UT=n SITE=Madrid PROPTS=TSMvmjs         (tonight's events)",
    "  tarvo --find jupiter.saturn --solver extreme MENU=SEP PROPTS=js \\",
    "        UD=12/15/2020 STPSZ=1d NSTEP=100                 (a conjunction)",
    "",
    "Options:",
    "  -c <configfile>  read the field settings from this file",
    "  -d <database>    the object database file",
    "  -i               mirror-invert the Jupiter and Saturn views",
    "  -s               skip the start banner",
    "  -h or --help     print this and exit",
    "  --version        print the version and exit",
    "",
    "Field settings: KEYWORD=value, e.g. LAT=40:25N LONG=3:42W UD=7/15/2050 UT=n",
    "SITE=Madrid ZONE=Europe/Madrid; F1 in the program lists them all.",
    "",
    "Environment:",
    "  TZ                 the zone for `now' (EST5EDT, America/New_York); when",
    "                     unset, the system's zone",
    "  TARVOCFG           the configuration file when -c is not given",
    "                     (else ./tarvo.cfg, else the per-user file)",
    "  XDG_CONFIG_HOME    the per-user file is $XDG_CONFIG_HOME/tarvo/tarvo.cfg",
    "  HOME               ... or ~/.config/tarvo/tarvo.cfg without it",
    "  TARVOCFG_READONLY  when set (not 0): never write the configuration read;",
    "                     ^W saves to the per-user file, read after it at start",
    "  TARVODB            the object database when -d is not given",
    "  TZDIR              the tz database (default /usr/share/zoneinfo), for",
    "                     place names and zone rules",
    "  TARVO_VIDEO        how the Watch views draw: kitty, sixel or braille",
    "                     (else what the terminal says it can)",
    "  TARVO_SNAPSHOTS    a folder that gets each Watch picture as a PNG file",
    "",
    "In the program: F1 help, q runs, any key stops, ^W saves, ^D exits.",
};

}  // namespace

// The reference stays valid until static objects are destroyed at the program's end, so a caller
// may hold on to it without a copy.
const std::string& help_text() {
  // std::size works because HELP_LINES is a true array here; inside joined it is a bare pointer,
  // which is why the count is passed along.
  static const std::string text = joined(HELP_LINES, std::size(HELP_LINES));
  return text;
}

const std::string& usage_text() {
  // Every entry is counted, so this text already starts with the synopsis and the two need not be
  // printed together.
  static const std::string text = joined(USAGE_LINES, std::size(USAGE_LINES));
  return text;
}

const std::string& usage_synopsis() {
  // The shorter count is the sole difference from usage_text: entries 0 to 5, from the line
  // starting with "usage:" to the --events form. It is a separate string, built even if the full
  // usage never is.
  static const std::string text = joined(USAGE_LINES, SYNOPSIS_LINES);
  return text;
}

void show_help() {
  // Held by reference on purpose: fmemopen reads from the buffer it is given and makes no copy, so
  // the characters must outlive the stream. The static string behind help_text does.
  const std::string& text = help_text();
  // fmemopen asks for a writable buffer, hence the cast; mode "r" allows reading only, so the
  // shared string is not changed. size() leaves out the terminating NUL, so the stream ends right
  // after the last newline.
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  // Without a stream the call ends quietly and no page appears. The test must come before fclose,
  // which may not be given a null pointer.
  if (file == nullptr) return;
  page_file(file);
  // This releases the stream but not the text, which still belongs to the string; the next call
  // opens a new stream that starts at the first line again.
  std::fclose(file);
}

}  // namespace tarvo
