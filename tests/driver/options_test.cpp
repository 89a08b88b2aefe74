// Command-line options: letters combined, -c and -d take the next argument,
// the first argument without '-' begins the field specifications.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/options.h"
#include "driver/session.h"

namespace tarvo {
namespace {

// One accepted command line and what parse_options must fill in from it. The two optionals tell an
// option that was not given from one given with a value.
struct OptionCase {
  std::vector<const char*> args;  // after the program name
  std::optional<std::string> config;
  std::optional<std::string> database;
  bool inverted;
  bool no_banner;
  // Index into argv, where 0 is the program name. For -c a.cfg LAT=40 it is 3, the place of
  // LAT=40; with nothing left over it equals argc, so no arguments at all give 1.
  int first_spec;
  const char* why;
};

const OptionCase kGood[] = {
    {{}, {}, {}, false, false, 1, "no arguments"},
    {{"-s"}, {}, {}, false, true, 2, "banner off"},
    {{"-sss"}, {}, {}, false, true, 2, "any number of s count as one"},
    {{"-si"}, {}, {}, true, true, 2, "letters combined"},
    {{"-cs", "f"}, "f", {}, false, true, 3, "f is the file; s still counts"},
    {{"-c", "a.cfg", "LAT=40"}, "a.cfg", {}, false, false, 3, "then a specification"},
    {{"-d", "x.db", "-i"}, {}, "x.db", true, false, 4, "database and inverted view"},
    {{"-dc", "x.db", "y.cfg"}, "y.cfg", "x.db", false, false, 4, "each takes the next argument"},
    {{"-", "-s"}, {}, {}, false, true, 3, "a lone minus is skipped"},
    {{"-c", "-s"}, "-s", {}, false, false, 3, "the next argument is the name even with a minus"},
    {{"LAT=40", "-s"}, {}, {}, false, false, 1, "options end at the first specification"},
};

// Builds the array the way main receives it, program name first and a null pointer last. Only the
// pointers are copied, so the strings must outlive the result; the tables pass literals.
std::vector<const char*> argv_of(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"tarvo"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(nullptr);
  return argv;
}

TEST(Options, Parsed) {
  for (const OptionCase& c : kGood) {
    SCOPED_TRACE(c.why);
    const std::vector<const char*> argv = argv_of(c.args);
    StartOptions o;
    std::string error;
    // The size less one keeps the closing null out of argc. The options start fresh for each case,
    // so nothing set by an earlier row can leak into this one.
    ASSERT_EQ(parse_options(static_cast<int>(argv.size()) - 1, argv.data(), o, error), 0) << error;
    EXPECT_EQ(o.config_path, c.config);
    EXPECT_EQ(o.database_path, c.database);
    EXPECT_EQ(o.inverted_view, c.inverted);
    EXPECT_EQ(o.suppress_banner, c.no_banner);
    EXPECT_EQ(o.first_spec, c.first_spec);
  }
}

struct BadCase {
  std::vector<const char*> args;
  const char* message;
};

// Letters take their arguments in the order they stand: in -dc x.db the d uses up x.db and c is
// left without one, while in -cd y.cfg it is d that goes short.
const BadCase kBad[] = {
    {{"-x"}, "Bad - option"},
    {{"-sx"}, "Bad - option"},
    {{"-S"}, "Bad - option"},  // letters are case-sensitive
    {{"-c"}, "-c but no config file"},
    {{"-s", "-c"}, "-c but no config file"},
    {{"-d"}, "-d but no database file"},
    {{"-dc", "x.db"}, "-c but no config file"},
    {{"-cd", "y.cfg"}, "-d but no database file"},
};

TEST(Options, FatalMessages) {
  for (const BadCase& c : kBad) {
    SCOPED_TRACE(c.message);
    const std::vector<const char*> argv = argv_of(c.args);
    StartOptions o;
    std::string error;
    EXPECT_EQ(parse_options(static_cast<int>(argv.size()) - 1, argv.data(), o, error), -1);
    EXPECT_EQ(error, c.message);
  }
}

TEST(Options, UsageLine) {
  EXPECT_STREQ(USAGE_LINE, "usage: [-c <configfile>] [-d <database>] [field=value ...]\r\n");
}

}  // namespace
}  // namespace tarvo
