// tarvo without the form: --list, --find and --events run as a script runs
// them (no terminal, TERM unset, output to a file or a pipe), compared with
// the same settings run on the screen; their errors and exit statuses.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <string>
#include <vector>

#include "output_steps.h"
#include "screen.h"
#include "terminal.h"

extern char** environ;

namespace tarvo::e2e {
namespace {

struct Outcome {
  int status = -1;  // exit status, 128 + the signal for a signal
  std::string out, err;
};

// The binary with args, no terminal anywhere: standard input from
// /dev/null, output and errors into files of dir, no TERM. stdout_path
// names another place for standard output (/dev/full, say).
Outcome run_headless(const std::vector<std::string>& args, const ScratchDir& dir,
                 const std::string& stdout_path = "") {
  const std::string out_path = stdout_path.empty() ? dir.path() + "/stdout" : stdout_path;
  const std::string err_path = dir.path() + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TZ=UTC", "HOME=" + dir.path(),
                                  "XDG_CONFIG_HOME=" + dir.path() + "/no-config"};
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text = {TARVO_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  Outcome run;
  if (posix_spawn(&pid, TARVO_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (stdout_path.empty()) run.out = read_file(out_path);
  run.err = read_file(err_path);
  return run;
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// From field selection: the Listing menu, the fields picked with the moves
// given, then the file named (q skips the title).
void begin_listing(Terminal& t, const std::vector<std::string>& moves, const std::string& file) {
  pick_fields(t, moves);
  if (::testing::Test::HasFatalFailure()) return;
  begin_listing_file(t, file);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "q")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, " on")) << t.screen_text();
}

// The names of a CSV file's header row.
std::string header_names(const std::string& csv) { return csv.substr(0, csv.find("\r\n")); }

// Ten-minute steps over a day and a half at the test site, with the
// twilight, the Sun, the Moon, Venus, Mars and Jupiter shown.
const std::vector<std::string> kRun = with(kSiteArgs, {"STPSZ=0:10:0", "PROPTS=TSMvmj", "TEMP=50", "PRES=30"});
constexpr int ROWS = 200;
// Fields of the upper screen and of Planet Data: dates, times, places,
// distances, sizes, magnitudes and phases.
const std::vector<std::string> kPicks = {"d", "k", "lll", "jj", "Slll", "M", "lllll", "vllllllll", "jlll"};

// The interactive listing of picks over ROWS steps into file; its text.
std::string interactive_listing(const std::string& file, std::string& last_utc,
                                const std::vector<std::string>& args = kRun,
                                const std::vector<std::string>& picks = kPicks) {
  Terminal t = Terminal::start(args);
  EXPECT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  begin_listing(t, picks, file);
  const Circumstances last = site_after(ROWS - 1, 1.0 / 6.0);
  last_utc = printed([&] { print_time_hms(2, 10, mjd_hours(last.mjd)); });
  EXPECT_TRUE(run_steps(t, ROWS, last_utc)) << t.screen_text();
  t.keys("L\r");  // closes the file
  EXPECT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, "off")) << t.screen_text();
  return read_file(t.cwd() + "/" + file);
}

TEST(Headless, ListMatchesTheInteractiveListingCellForCell) {
  std::string last_utc;
  const std::string csv = interactive_listing("run.csv", last_utc);
  const std::string names = header_names(csv);
  ASSERT_EQ(std::count(names.begin(), names.end(), ','), 8) << names;
  ScratchDir dir;
  const Outcome headless_csv = run_headless(with(kRun, {"NSTEP=" + std::to_string(ROWS), "--list", names, "--csv"}), dir);
  EXPECT_EQ(headless_csv.status, 0) << headless_csv.err;
  EXPECT_EQ(headless_csv.err, "");
  const std::vector<std::string> want = lines_of(csv), got = lines_of(headless_csv.out);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(ROWS + 1));
  ASSERT_EQ(want.size(), got.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "row " << i;

  const std::string text = interactive_listing("run.lst", last_utc);
  const Outcome headless_text = run_headless(with(kRun, {"--list", names, "NSTEP=" + std::to_string(ROWS)}), dir);
  EXPECT_EQ(headless_text.status, 0) << headless_text.err;
  EXPECT_EQ(headless_text.out, text);
  EXPECT_EQ(lines_of(text).size(), static_cast<std::size_t>(ROWS));
}

// Rise/Set Info over a day and a half: the rows recomputed when the local
// day changes, the same in both.
TEST(Headless, ListOfRiseSetInfoMatchesTheInteractiveListing) {
  const std::vector<std::string> args = with(kRun, {"MENU=RISET"});
  const std::vector<std::string> picks = {"S", "l", "l", "l", "Ml", "vlll", "jllllll"};
  std::string last_utc;
  for (const char* file : {"riset.csv", "riset.lst"}) {
    const std::string shown = interactive_listing(file, last_utc, args, picks);
    const bool csv = std::string(file).ends_with(".csv");
    const std::string names =
        csv ? header_names(shown) : header_names(interactive_listing("names.csv", last_utc, args, picks));
    ASSERT_EQ(std::count(names.begin(), names.end(), ','), 6) << names;
    ScratchDir dir;
    std::vector<std::string> more = {"NSTEP=" + std::to_string(ROWS), "--list", names};
    if (csv) more.push_back("--csv");
    const Outcome run = run_headless(with(args, more), dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, shown) << names;
  }
}

TEST(Headless, ListReadsTheSearchFunctionsAbbreviationsAndManyMenusAtOnce) {
  ScratchDir dir;
  const Outcome run = run_headless(
      with(kRun, {"NSTEP=3", "--list", "UTC,su.al,sun.rtime,jupiter.saturn,io.x,titan.vmag,sRing", "--csv"}), dir);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "UTC,sun.alt,sun.rtime,jupiter.saturn,io.x,titan.vmag,sRing\r");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 6) << lines[i];
    EXPECT_EQ(lines[i].find(",,"), std::string::npos) << lines[i];
  }
}

// Find 0 on the Sun's altitude from the afternoon, both ways: the screen's
// run writes a CSV listing of the moment and the function at every pass, so
// its last row is where the search stopped and its rows are the passes.
TEST(Headless, FindStopsWhereTheInteractiveSearchStops) {
  const std::vector<std::string> args = with(kSiteArgs, {"UT=19:00", "STPSZ=1:00:00", "PROPTS=S"});
  Terminal t = Terminal::start(args);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // To Search, then Find 0 with the function typed.
  ASSERT_TRUE(move_to(t, "Lj", Place{8, 1, 6})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Find extreme, Find 0, Binary")) << t.screen_text();
  t.keys("l\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Function: ")) << t.screen_text();
  t.keys("sun.alt\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, Place{8, 1, 6})) << t.screen_text();
  begin_listing(t, {"d", "h", "j", "Lj"}, "find.csv");
  // NStep 50, then q: the solver stops the run.
  ASSERT_TRUE(move_to(t, "zk", NSTEP)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(answer(t, NSTEP_PROMPT, "50\r")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(8, 17, "    off", 120s)) << t.screen_text();
  ASSERT_TRUE(t.wait_for(EDIT_PROMPT, 120s)) << t.screen_text();
  t.keys("L\r");
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, "off")) << t.screen_text();
  const std::string csv = read_file(t.cwd() + "/find.csv");
  ASSERT_EQ(header_names(csv), "UTC.date,UTC,JulianDate,Search") << t.screen_text();
  const std::vector<std::string> rows = lines_of(csv);
  ASSERT_GE(rows.size(), 4u);
  const int passes = static_cast<int>(rows.size()) - 1;

  ScratchDir dir;
  const Outcome find = run_headless(with(args, {"NSTEP=50", "--find", "sun.alt", "--csv"}), dir);
  EXPECT_EQ(find.status, 0) << find.err;
  const std::vector<std::string> found = lines_of(find.out);
  ASSERT_EQ(found.size(), 2u) << find.out;
  EXPECT_EQ(found[0], "UTC.date,UTC,JulianDate,Search\r");
  EXPECT_EQ(found[1], rows.back());
  const Outcome text = run_headless(with(args, {"NSTEP=50", "--find", "sun.alt"}), dir);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("stopped after " + std::to_string(passes) + " passes at 2000-01-01 "), std::string::npos)
      << text.out;
  // Too few passes: NStep runs out first.
  const Outcome short_run = run_headless(with(args, {"NSTEP=2", "--find", "sun.alt"}), dir);
  EXPECT_EQ(short_run.status, 1);
  EXPECT_NE(short_run.out.find("NStep ran out after 2 passes"), std::string::npos) << short_run.out;
}

// The Jupiter-Saturn conjunction of 2020 in a listing of ten-minute steps:
// the CSV numbers are of exact places, so the smallest separation falls on
// the step nearest the minimum the search finds (places up to 60" old put
// it half an hour early).
TEST(Headless, CsvListingComputesExactPlaces) {
  ScratchDir dir;
  const std::vector<std::string> at = with(kSiteArgs, {"UD=12/21/2020", "UT=12:00", "PROPTS=js", "MENU=SEP"});
  const Outcome table = run_headless(with(at, {"STPSZ=0:10:0", "NSTEP=144", "--list", "JulianDate,jupiter.saturn", "--csv"}), dir);
  ASSERT_EQ(table.status, 0) << table.err;
  double best_jd = 0, best = 1e9;
  for (const std::string& row : lines_of(table.out)) {
    double jd, sep;
    if (std::sscanf(row.c_str(), "%lf,%lf", &jd, &sep) == 2 && sep < best) best = sep, best_jd = jd;
  }
  const Outcome found = run_headless(with(at, {"STPSZ=1:0:0", "NSTEP=100", "--find", "jupiter.saturn", "--solver", "extreme", "--csv"}), dir);
  ASSERT_EQ(found.status, 0) << found.err;
  const std::vector<std::string> rows = lines_of(found.out);
  ASSERT_EQ(rows.size(), 2u);
  double jd = 0;
  ASSERT_EQ(std::sscanf(rows[1].c_str(), "%*[^,],%*[^,],%lf", &jd), 1) << rows[1];
  EXPECT_LE(std::fabs(best_jd - jd) * 1440.0, 5.5) << "minimum of the table at JD " << best_jd << ", found at " << jd;
}

TEST(Headless, ErrorsNameWhatIsWrongWriteNothingAndExitWithTwo) {
  ScratchDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string named;  // in the message
  };
  const std::vector<Case> cases = {
      {{"--list", "sun.alt,sun.foo"}, "sun.foo"},
      {{"--list", "m.alt"}, "ambiguous field name m.alt"},
      {{"--list", "sun.alt,,UTC"}, "empty name"},
      {{"--list", "Search"}, "Search"},
      {{"--list", "UTC", "STPSZ=r"}, "real-time clock"},
      {{"--find", "sun.alt +* 2"}, "sun.alt +* 2"},
      {{"--find", "sun.alt", "--solver", "newton"}, "newton"},
      {{"--find", "sun.alt", "--accuracy", "soon"}, "soon"},
      {{"--events", "--days", "0"}, "--days 0"},
      {{"--events", "--days", "367"}, "--days 367"},
      {{"--events", "--solver", "zero"}, "--solver"},
      {{"--list", "UTC", "--events"}, "only one"},
      {{"--csv"}, "--list, --find or --events"},
      {{"--list"}, "--list needs a value"},
      {{"--events", "--frobnicate"}, "--frobnicate"},
      {{"--events", "-x"}, "Bad - option"},
      {{"--events", "latitude=40"}, "Bad command line spec: latitude=40"},
      // What the screen would show refused, at start-up or typed.
      {{"--events", "EPOCH=1e308"}, "Refused: 1e308 is out of range"},
      {{"--list", "sun.alt", "LAT=100"}, "Refused: 100 is out of range"},
      {{"--find", "sun.alt", "TEMP=1e308"}, "Refused: 1e308 is out of range"},
      {{"--events", "NSTEP=99999999999"}, "Refused: 99999999999 is out of range"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_headless(c.args, dir);
    EXPECT_EQ(run.status, 2) << c.args[0] << " " << run.err;
    EXPECT_EQ(run.out, "") << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

TEST(Headless, ARefusedRunLeavesTheOutputFileAsItWas) {
  ScratchDir dir;
  dir.write("kept.csv", "kept\n");
  const std::vector<std::vector<std::string>> refused = {
      {"--list", "UTC", "STPSZ=r"},
      {"--find", "", "STPSZ=1"},
      {"--find", "sun.alt", "STPSZ=r"},
      {"--list", "sun.foo"},
      {"--list", "UTC", "EPOCH=1e308"},
  };
  for (const auto& args : refused) {
    const Outcome run = run_headless(with(args, {"-o", "kept.csv"}), dir);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1] << " " << run.err;
    EXPECT_EQ(read_file(dir.path() + "/kept.csv"), "kept\n") << args[0] << " " << args[1];
  }
}

TEST(Headless, WriteErrorsEndWithTheSystemsReasonAndAClosedPipeQuietly) {
  ScratchDir dir;
  const Outcome full = run_headless(with(kRun, {"--list", "UTC", "NSTEP=10"}), dir, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
  const Outcome to_full = run_headless(with(kRun, {"--events", "-o", "/dev/full"}), dir);
  EXPECT_EQ(to_full.status, 1);
  EXPECT_NE(to_full.err.find("No space left on device"), std::string::npos) << to_full.err;
  const Outcome no_dir = run_headless(with(kRun, {"--events", "-o", dir.path() + "/none/x.csv"}), dir);
  EXPECT_EQ(no_dir.status, 1);
  EXPECT_NE(no_dir.err.find("No such file or directory"), std::string::npos) << no_dir.err;

  // | head: the reader takes a line and goes.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string reader = "/dev/fd/" + std::to_string(fds[1]);
  close(fds[0]);
  const Outcome piped = run_headless(with(kRun, {"--list", "UTC,sun.alt", "NSTEP=100000"}), dir, reader);
  close(fds[1]);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "");

  // -o writes the file and nothing to standard output.
  const Outcome to_file = run_headless(with(kRun, {"--events", "--csv", "-o", "events.csv"}), dir);
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(read_file(dir.path() + "/events.csv").substr(0, 28), "date,time,body,event,angle\r\n");
}

// On a terminal a long run shows its progress on standard error; the
// output goes to the file.
TEST(Headless, ProgressBarOnlyOnATerminal) {
  ScratchDir dir;
  const std::string file = dir.path() + "/long.csv";
  Terminal t = Terminal::start(with(kRun, {"NSTEP=200000", "--list", "moon.ra,moon.alt,jupiter.az", "--csv", "-o", file}));
  EXPECT_TRUE(t.wait_for("/200000", 120s)) << t.screen_text();
  EXPECT_TRUE(t.wait_for(" left", 120s)) << t.screen_text();
  EXPECT_EQ(t.wait_exit(300s), 0);
  EXPECT_EQ(t.screen_text().find("/200000"), std::string::npos) << t.screen_text();  // cleared
  EXPECT_EQ(lines_of(read_file(file)).size(), 200001u);

  const Outcome quiet = run_headless(with(kRun, {"NSTEP=30000", "--list", "moon.ra,moon.alt,jupiter.az", "--csv"}), dir);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
}

TEST(Headless, HelpShowsEachFormWithAnExample) {
  ScratchDir dir;
  const Outcome help = run_headless({"--help"}, dir);
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--list NAMES", "--find FUNCTION", "--events", "--csv", "-o FILE"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvo::e2e
