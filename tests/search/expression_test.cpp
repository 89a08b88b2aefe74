// The search function's compiler and evaluator: the code it emits, what the
// programs compute, the names of the screen fields, and every message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/field_log.h"
#include "search/expression.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

// Programs take their field values from the field log: compile_function registers the fields a
// text names, the cases supply values through log_field_value, and eval_function reads them.
// Logging is therefore switched on for the whole case.
class ExpressionTest : public ComputingTest {
 protected:
  void SetUp() override {
    ComputingTest::SetUp();
    set_field_logging(true);
  }
};

// Tells whether a registration of f is still held. A registered field answers 0 even before it has
// been given a value, so the value read is of no interest.
bool logged(FieldId f) {
  double value;
  return get_logged_field(f, value) == 0;
}

std::vector<int> opcodes() {
  std::vector<int> ops;
  // A program word packs an opcode with a term index. Dropping the index keeps the lists below
  // independent of where a term is stored.
  for (std::uint16_t word : function_program()) ops.push_back(word_opcode(word));
  return ops;
}

TEST_F(ExpressionTest, CompilesToPostfixCode) {
  // Operands come before their operator: 1+2*3 pushes three constants, multiplies 2 by 3 and then
  // adds 1. A minus sign becomes OP_NEG after its operand and binds tighter than *, while a
  // leading plus emits nothing. An empty list marks a text that must be refused.
  const struct {
    const char* text;
    std::vector<int> ops;
  } kCases[] = {
      {"sun.alt", {OP_VAR, OP_END}},
      {"sun.alt < -0.8", {OP_VAR, OP_CONST, OP_NEG, OP_LT, OP_END}},
      {"1+2*3", {OP_CONST, OP_CONST, OP_CONST, OP_MULT, OP_ADD, OP_END}},
      {"8/2/2", {OP_CONST, OP_CONST, OP_DIV, OP_CONST, OP_DIV, OP_END}},
      {"-2*3", {OP_CONST, OP_NEG, OP_CONST, OP_MULT, OP_END}},
      {"+4", {OP_CONST, OP_END}},
      {"abs(sun.alt)", {OP_VAR, OP_ABS, OP_END}},
      {"a", {}},  // unknown: nothing to show
  };
  for (const auto& c : kCases) {
    std::string error;
    const int r = compile_function(c.text, error);
    if (c.ops.empty()) {
      EXPECT_EQ(r, -1) << c.text;
      continue;
    }
    ASSERT_EQ(r, 0) << c.text << ": " << error;
    EXPECT_EQ(opcodes(), c.ops) << c.text;
  }
  std::string error;
  ASSERT_EQ(compile_function("sun.alt < -0.8", error), 0);
  const auto program = function_program();
  EXPECT_EQ(function_field(word_term(program[0])), field_id(13, 26));
  // The term of OP_VAR leads to a field and that of OP_CONST to a number. The constant is 0.8, not
  // -0.8, because the sign is carried out by the OP_NEG that follows it.
  EXPECT_EQ(function_constant(word_term(program[1])), 0.8);
}

TEST_F(ExpressionTest, EvaluatesWithPrecedenceAndAssociativity) {
  // Subtraction and division group from the left: 2-3-4 is (2-3)-4 = -5. && binds tighter than ||,
  // so 1 || 0 && 0 is 1, and < tighter than ==. Logical operators yield 0 or 1, hence 0 || 5 is 1.
  // The last case, 16 constants and 15 additions, makes 31 opcodes, the most that fit beside
  // OP_END.
  const struct {
    const char* text;
    double value;
  } kCases[] = {
      {"1+2*3", 7},          {"(1+2)*3", 9},         {"8/2/2", 2},
      {"2-3-4", -5},         {"-2*3", -6},           {"2*-3", -6},
      {"--2", 2},            {"+5", 5},              {"1 == 1 && 2 > 3", 0},
      {"0 || 5", 1},         {"1 || 0 && 0", 1},     {"(1 || 0) && 0", 0},
      {"1 < 2 == 1", 1},     {"3 != 3", 0},          {"2 <= 2", 1},
      {"2 >= 3", 0},         {"2 > 1", 1},           {"3 < 2", 0},
      {"abs(-3)", 3},        {"sqrt(16)", 4},        {"abs(2-5)*2", 6},
      {"1.5e2+.5", 150.5},   {"2e-1", 0.2},          {"  7  ", 7},
      {"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", 16},  // sixteen terms
  };
  for (const auto& c : kCases) {
    std::string error;
    ASSERT_EQ(compile_function(c.text, error), 0) << c.text << ": " << error;
    EXPECT_TRUE(function_defined());
    double value = -999;
    ASSERT_EQ(eval_function(value, error), 0) << c.text << ": " << error;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST_F(ExpressionTest, FailuresSayWhatAndWhere) {
  // k nested abs around a 1: k + 1 opcodes.
  auto nested_abs = [](int k) {
    std::string text;
    for (int i = 0; i < k; ++i) text += "abs(";
    text += "1";
    return text + std::string(k, ')');
  };
  // The quoted part starts where compiling gave up and is cut to ten characters, so 12345678901234
  // appears as 1234567890; at the end of the text it is empty. Constants and fields share the 16
  // terms, as the two cases with a seventeenth show. Parentheses emit no code, so nesting has a
  // limit of its own beside the program's length.
  const struct {
    std::string text;
    const char* message;
  } kCases[] = {
      {"sqrt 4", "Function arglist error at \"4\""},
      {"abs", "Function arglist error at \"\""},
      {"abs(1", "Function arglist error at \"\""},
      {"2)", "Too many right parens at \")\""},
      {"(2", "Unmatched left paren at \"\""},
      {"((2)", "Unmatched left paren at \"\""},
      {"1 | 2", "Illegal operator at \"| 2\""},
      {"1 & 2", "Illegal operator at \"& 2\""},
      {"1 = 2", "Illegal operator at \"= 2\""},
      {"!2", "Illegal operator at \"!2\""},
      {"sun.alt > 0 && foo.bar", "Unknown field at \"foo.bar\""},
      {"Sun.alt", "Unknown field at \"Sun.alt\""},
      {"1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17", "More than 16 terms at \"17\""},
      {"1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+sun.alt", "More than 16 terms at \"sun.alt\""},
      {"sqrt 12345678901234", "Function arglist error at \"1234567890\""},
      {"1 # 2", "Illegal character at \"# 2\""},
      {nested_abs(31), "Program is too long at \"\""},  // 32 opcodes
      {std::string(300, '(') + "1" + std::string(300, ')'), "Function nested too deeply at \"((((((((((\""},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_EQ(compile_function(c.text, error), -1) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
    // A failed compilation leaves the previous function in force, so this holds because nothing
    // has compiled yet in this case. The program accepted below therefore has to come after the
    // loop.
    EXPECT_FALSE(function_defined()) << c.text;
  }
  // 31 opcodes and END: the longest accepted.
  std::string error;
  EXPECT_EQ(compile_function(nested_abs(30), error), 0) << error;
  EXPECT_EQ(function_program().size(), 32u);
}

TEST_F(ExpressionTest, MalformedProgramsFailAtEvaluation) {
  // The compiler accepts these texts although operands are missing or left over; the evaluator
  // finds out. *3 pushes one value where the multiplication needs two, an empty text leaves no
  // result, and 2 3 leaves two values where one must remain.
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {
      {"*3", "Bug! runtime stack underflow"},
      {"", "Bug! stack has 0 items"},
      {"+ + 3", "Bug! runtime stack underflow"},
      // Operators that find no operand on the stack are refused before they
      // read one.
      {"-", "Bug! runtime stack underflow"},
      {"abs()", "Bug! runtime stack underflow"},
      {"2 3", "Bug! stack has 2 items"},
  };
  for (const auto& c : kCases) {
    std::string error;
    ASSERT_EQ(compile_function(c.text, error), 0) << c.text << ": " << error;
    EXPECT_TRUE(function_defined());
    double value = 0;
    EXPECT_EQ(eval_function(value, error), -1) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
    // An error while running withdraws the function, unlike a failed compilation, so the next
    // evaluation needs a new compilation first.
    EXPECT_FALSE(function_defined()) << c.text;
  }
}

TEST_F(ExpressionTest, NamesOfTheScreenFields) {
  // Names are matched by prefixes, case included: jIx finds the field of jI, while Sun.alt finds
  // nothing. A longer form can mean another field, as sun.ra (column 4) and sun.raz (column 18)
  // do, and two names can lead to one cell: x.vmag and x.hrs are both row 23, column 73.
  const struct {
    const char* name;
    int row, col;  // row 0: not a field
  } kCases[] = {
      {"sun.alt", 13, 26},   {"moon.y", 14, 75},     {"io.y", 18, 43},     {"titan.vmag", 19, 67},
      {"dawn", 5, 36},       {"dusk", 6, 36},        {"night", 7, 36},     {"jII", 13, 60},
      {"jIII", 13, 60},      {"jI", 13, 43},         {"jIx", 13, 43},      {"sRing", 23, 53},
      {"sun.ra", 13, 4},     {"sun.raz", 13, 18},    {"mars.hlong", 17, 33}, {"mars.hlat", 17, 40},
      {"mercury.dec", 15, 12}, {"venus.az", 16, 19}, {"jupiter.edist", 18, 47}, {"u.sdist", 20, 54},
      {"n.elong", 21, 61},   {"p.size", 22, 68},     {"x.vmag", 23, 73},   {"y.phase", 24, 78},
      {"sun.rt", 13, 7},     {"sun.tt", 13, 29},     {"sun.ta", 13, 40},   {"sun.st", 13, 51},
      {"saturn.saz", 19, 62}, {"x.hrs", 23, 73},     {"y.hup", 24, 73},    {"moon.sun", 14, 4},
      {"sun.moon", 13, 10},  {"sun.me", 13, 17},     {"sun.ve", 13, 23},   {"sun.mars", 13, 30},
      {"sun.j", 13, 36},     {"sun.sat", 13, 43},    {"sun.u", 13, 49},    {"sun.n", 13, 56},
      {"sun.pl", 13, 62},    {"sun.x", 13, 69},      {"sun.y", 13, 75},    {"europa.x", 19, 28},
      {"ganymede.z", 20, 58}, {"callisto.y", 21, 43}, {"mimas.x", 14, 20}, {"enceladus.y", 15, 35},
      {"tethys.z", 16, 50},  {"dione.vm", 17, 67},   {"rhea.x", 18, 20},   {"hyperion.z", 20, 50},
      {"iapetus.y", 21, 35}, {"io.vmag", 18, 73},    {"io.alt", 18, 26},
      {"sun.z", 0, 0},       {"sun", 0, 0},          {"sun.", 0, 0},       {"Sun.alt", 0, 0},
      {"sun.q", 0, 0},       {"i.x", 0, 0},          {"s.x", 0, 0},        {"j", 0, 0},
      {"sun.hl", 0, 0},      {"sun.h", 0, 0},        {"", 0, 0},
  };
  for (const auto& c : kCases) {
    const FieldId want = c.row == 0 ? -1 : field_id(c.row, c.col);
    EXPECT_EQ(field_by_name(c.name), want) << c.name;
  }
}

TEST_F(ExpressionTest, AFieldNotPrintedKeepsItsLastLoggedValue) {
  std::string error;
  ASSERT_EQ(compile_function("sun.alt * 2", error), 0) << error;
  ASSERT_EQ(log_field_value(13, 26, 0.25, "   0:15"), 0);
  double value = 0;
  ASSERT_EQ(eval_function(value, error), 0) << error;
  EXPECT_EQ(value, 0.5);
  // A pass that did not print the field (its row is not shown) leaves it.
  ASSERT_EQ(eval_function(value, error), 0) << error;
  EXPECT_EQ(value, 0.5);
}

TEST_F(ExpressionTest, RecompilingReleasesTheOldFieldsButNotOtherConsumers) {
  const FieldId sun_alt = field_id(13, 26);
  const FieldId moon_alt = field_id(14, 26);
  const FieldId dawn = field_id(5, 36);
  ASSERT_EQ(log_field_on(dawn), 0);  // a listing records dawn
  std::string error;
  ASSERT_EQ(compile_function("sun.alt - moon.alt + dawn", error), 0) << error;
  // Registrations are counted. dawn was held twice, by the listing and by the old function, and
  // drops to one; sun.alt drops to none; moon.alt passes from the old program to the new one
  // without being lost.
  ASSERT_EQ(compile_function("moon.alt", error), 0) << error;
  EXPECT_FALSE(logged(sun_alt));
  EXPECT_TRUE(logged(moon_alt));
  EXPECT_TRUE(logged(dawn)) << "the listing's registration stays";
  ASSERT_EQ(compile_function("2", error), 0) << error;
  EXPECT_FALSE(logged(moon_alt));
  log_field_off(dawn);
  EXPECT_FALSE(logged(dawn)) << "the function held no registration of its own any more";
}

TEST_F(ExpressionTest, AFailedCompilationKeepsTheOldFunction) {
  const FieldId sun_alt = field_id(13, 26);
  const FieldId moon_alt = field_id(14, 26);
  std::string error;
  ASSERT_EQ(compile_function("sun.alt + 1", error), 0) << error;
  ASSERT_EQ(log_field_value(13, 26, 2.0, ""), 0);
  // The bad text named moon.alt before failing, and sqrt's missing
  // parenthesis came after a name it had registered already.
  EXPECT_EQ(compile_function("moon.alt + sqrt sun.alt", error), -1);
  EXPECT_EQ(error, "Function arglist error at \"sun.alt\"");
  EXPECT_TRUE(function_defined());
  EXPECT_FALSE(logged(moon_alt));
  double value = 0;
  ASSERT_EQ(eval_function(value, error), 0) << error;
  // The logged 2.0 plus 1: both the old program and the value it reads outlived the failed
  // attempt.
  EXPECT_EQ(value, 3.0);
  // One registration, as before: one release frees the field.
  ASSERT_EQ(compile_function("1", error), 0) << error;
  EXPECT_FALSE(logged(sun_alt));
}

TEST_F(ExpressionTest, AFullFieldLogRefusesTheName) {
  // Fills all entries but one with different fields. sun.alt then takes the last and moon.alt
  // finds none, so the failure comes after a registration that has to be undone.
  for (int i = 0; i < FIELD_LOG_SIZE - 1; ++i) ASSERT_EQ(log_field_on(field_id(25, 1 + i)), 0);
  std::string error;
  EXPECT_EQ(compile_function("sun.alt - moon.alt", error), -1);
  EXPECT_EQ(error, "Sorry; too many fields at \"moon.alt\"");
  EXPECT_FALSE(logged(field_id(13, 26))) << "the half-compiled function holds nothing";
  ASSERT_EQ(log_field_on(field_id(24, 1)), 0) << "its entry is free again";
}

TEST_F(ExpressionTest, AFieldDroppedFromTheLogFailsAtEvaluation) {
  std::string error;
  ASSERT_EQ(compile_function("sun.alt", error), 0) << error;
  log_field_off(field_id(13, 26));  // no consumer may do this, but the evaluator copes
  double value = 0;
  // The program looks its fields up when it runs, so a registration lost after compiling appears
  // here as an error, not as a stale value.
  EXPECT_EQ(eval_function(value, error), -1);
  EXPECT_EQ(error, "Bug! VAR field not logged");
}

}  // namespace
}  // namespace tarvo
