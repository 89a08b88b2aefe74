// The search function's compiler (a scanner and a precedence parser that
// emit postfix code) and its evaluator (a small stack machine).
#include "search/expression.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fields/field_log.h"

namespace tarvo {
namespace {

// A term slot: the number of a CONST or the field of a VAR.
struct Term {
  bool is_field = false;
  double constant = 0.0;
  FieldId field = 0;
};

// One compiled function. An all-zero program is a lone END word.
struct Function {
  std::array<std::uint16_t, PROGRAM_WORDS> program{};
  std::array<Term, MAX_TERMS> terms{};
  int term_count = 0;
  bool defined = false;
};

Function current;

// ---- Field names ------------------------------------------------------

enum MoonOf { NOT_A_MOON, JUPITER_MOON, SATURN_MOON };

struct WordName {
  const char* prefix;
  int row, col;
};
// Names that stand alone; the longer prefix of a pair comes first.
constexpr WordName WORD_NAMES[] = {
    {"da", 5, 36},   {"du", 6, 36},   {"n", 7, 36},
    {"jII", 13, 60}, {"jI", 13, 43},  {"sR", 23, 53},
};

struct BodyName {
  const char* prefix;
  int row;
  MoonOf moon;
};
constexpr BodyName BODY_NAMES[] = {
    {"su", 13, NOT_A_MOON},   {"mo", 14, NOT_A_MOON},  {"me", 15, NOT_A_MOON},
    {"v", 16, NOT_A_MOON},    {"ma", 17, NOT_A_MOON},  {"j", 18, NOT_A_MOON},
    {"sa", 19, NOT_A_MOON},   {"u", 20, NOT_A_MOON},   {"n", 21, NOT_A_MOON},
    {"p", 22, NOT_A_MOON},    {"x", 23, NOT_A_MOON},   {"y", 24, NOT_A_MOON},
    {"io", 18, JUPITER_MOON}, {"eu", 19, JUPITER_MOON}, {"g", 20, JUPITER_MOON},
    {"c", 21, JUPITER_MOON},  {"mi", 14, SATURN_MOON},  {"en", 15, SATURN_MOON},
    {"te", 16, SATURN_MOON},  {"d", 17, SATURN_MOON},   {"r", 18, SATURN_MOON},
    {"ti", 19, SATURN_MOON},  {"h", 20, SATURN_MOON},   {"ia", 21, SATURN_MOON},
};

constexpr int NO_COLUMN = -1;
constexpr int SAME = 0;  // a moon's column is the planets' column

struct ColumnName {
  const char* prefix;
  int col;          // for the planets, the Sun, the Moon and the objects
  int jupiter_col;  // for a moon of Jupiter, or SAME
  int saturn_col;   // for a moon of Saturn, or SAME
};
// "raz" before "ra" and "saz" before "sa": the longer prefix wins.
constexpr ColumnName COLUMN_NAMES[] = {
    // Planet Data
    {"raz", 18, SAME, SAME}, {"ra", 4, SAME, SAME},   {"d", 12, SAME, SAME},
    {"az", 19, SAME, SAME},  {"al", 26, SAME, SAME},  {"hlo", 33, SAME, SAME},
    {"hla", 40, SAME, SAME}, {"ed", 47, SAME, SAME},  {"sd", 54, SAME, SAME},
    {"el", 61, SAME, SAME},  {"si", 68, SAME, SAME},  {"vm", 73, SAME, 67},
    {"ph", 78, SAME, SAME},
    // Rise/Set Info
    {"rt", 7, SAME, SAME},   {"tt", 29, SAME, SAME},  {"ta", 40, SAME, SAME},
    {"st", 51, SAME, SAME},  {"saz", 62, SAME, SAME}, {"hr", 73, SAME, SAME},
    {"hu", 73, SAME, SAME},
    // Separations, and the moons' coordinates
    {"su", 4, SAME, SAME},   {"mo", 10, SAME, SAME},  {"me", 17, SAME, SAME},
    {"ve", 23, SAME, SAME},  {"ma", 30, SAME, SAME},  {"j", 36, SAME, SAME},
    {"sa", 43, SAME, SAME},  {"u", 49, SAME, SAME},   {"n", 56, SAME, SAME},
    {"pl", 62, SAME, SAME},  {"x", 69, 28, 20},       {"y", 75, 43, 35},
    {"z", NO_COLUMN, 58, 50},
};

bool is_letter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

std::size_t letters_at(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && is_letter(text[i])) ++i;
  return i - from;
}

// How many characters a field name takes: its letters, and a dot and the
// column's letters behind them.
std::size_t name_length(std::string_view text) {
  std::size_t n = letters_at(text, 0);
  if (n < text.size() && text[n] == '.') n += 1 + letters_at(text, n + 1);
  return n;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

int column_for(const ColumnName& c, MoonOf moon) {
  if (moon == JUPITER_MOON && c.jupiter_col != SAME) return c.jupiter_col;
  if (moon == SATURN_MOON && c.saturn_col != SAME) return c.saturn_col;
  return c.col;
}

// ---- Scanner ------------------------------------------------------------

inline constexpr int TOKEN_ERROR = -1;
// Deeper nesting than any 69-character function can reach; it only keeps
// longer texts off the end of the stack.
constexpr int MAX_NESTING = 256;

struct Compilation {
  std::string_view text;
  std::size_t pos = 0;
  std::size_t token_start = 0;
  int depth = 0;  // parentheses open
  int nesting = 0;
  int pc = 0;  // words emitted
  Function fn;
  std::string message;
};

int fail(Compilation& cc, const char* message) {
  cc.message = message;
  return TOKEN_ERROR;
}

int new_term(Compilation& cc, const Term& term) {
  const int slot = cc.fn.term_count++;
  cc.fn.terms[slot] = term;
  return slot;
}

int terms_full(Compilation& cc) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "More than %d terms", MAX_TERMS);
  cc.message = buf;
  return TOKEN_ERROR;
}

// The next token; for CONST and VAR, term receives its slot.
int next_token(Compilation& cc, int& term) {
  std::string_view s = cc.text;
  std::size_t& i = cc.pos;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  cc.token_start = i;
  if (i >= s.size()) return OP_END;
  const char ch = s[i++];
  auto followed_by = [&](char next) {
    if (i < s.size() && s[i] == next) {
      ++i;
      return true;
    }
    return false;
  };
  switch (ch) {
    case '+': return OP_ADD;
    case '-': return OP_SUB;
    case '*': return OP_MULT;
    case '/': return OP_DIV;
    case '(':
      ++cc.depth;
      return OP_LPAREN;
    case ')':
      if (--cc.depth < 0) return fail(cc, "Too many right parens");
      return OP_RPAREN;
    case '|': return followed_by('|') ? OP_OR : fail(cc, "Illegal operator");
    case '&': return followed_by('&') ? OP_AND : fail(cc, "Illegal operator");
    case '=': return followed_by('=') ? OP_EQ : fail(cc, "Illegal operator");
    case '!': return followed_by('=') ? OP_NE : fail(cc, "Illegal operator");
    case '<': return followed_by('=') ? OP_LE : OP_LT;
    case '>': return followed_by('=') ? OP_GE : OP_GT;
    default: break;
  }
  if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') {
    if (cc.fn.term_count >= MAX_TERMS) return terms_full(cc);
    // The number's characters: digits, points, and e with an optional sign.
    std::size_t end = i;
    while (end < s.size()) {
      const char c = s[end];
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
        ++end;
      } else if (c == 'e') {
        ++end;
        if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
      } else {
        break;
      }
    }
    // Converted from those characters alone, so the value is what they
    // spell (no hexadecimal or "inf" read past them).
    const std::string digits(s.substr(cc.token_start, end - cc.token_start));
    i = end;
    term = new_term(cc, Term{false, std::strtod(digits.c_str(), nullptr), 0});
    return OP_CONST;
  }
  if (is_letter(ch)) {
    const std::string_view rest = s.substr(cc.token_start);
    if (starts_with(rest, "abs")) {
      i = cc.token_start + 3;
      return OP_ABS;
    }
    if (starts_with(rest, "sqrt")) {
      i = cc.token_start + 4;
      return OP_SQRT;
    }
    if (cc.fn.term_count >= MAX_TERMS) return terms_full(cc);
    const FieldId f = field_by_name(rest);
    if (f < 0) return fail(cc, "Unknown field");
    if (log_field_on(f) < 0) return fail(cc, "Sorry; too many fields");
    i = cc.token_start + name_length(rest);
    term = new_term(cc, Term{true, 0.0, f});
    return OP_VAR;
  }
  return fail(cc, "Illegal character");
}

// ---- Parser -------------------------------------------------------------

int precedence(int op) {
  switch (op) {
    case OP_OR: return 1;
    case OP_AND: return 2;
    case OP_EQ:
    case OP_NE: return 3;
    case OP_LT:
    case OP_LE:
    case OP_GT:
    case OP_GE: return 4;
    case OP_ADD:
    case OP_SUB: return 5;
    case OP_MULT:
    case OP_DIV: return 6;
    default: return 0;
  }
}
constexpr int UNARY_PRECEDENCE = 7;

void emit(Compilation& cc, int op, int term = 0) {
  // The length check before every token keeps pc within the program.
  cc.fn.program[cc.pc++] = static_cast<std::uint16_t>(op | (term << 8));
}

// Parses operands and operators binding tighter than min; returns the
// token that ended the expression (END, RPAREN or a looser operator).
int parse_expr(Compilation& cc, int min) {
  if (++cc.nesting > MAX_NESTING) return fail(cc, "Function nested too deeply");
  struct Leave {
    int& n;
    ~Leave() { --n; }
  } leave{cc.nesting};

  int term = 0;
  int t = next_token(cc, term);
  bool have_operand = false;
  for (;;) {
    if (t == TOKEN_ERROR) return TOKEN_ERROR;
    if (cc.pc >= PROGRAM_WORDS) return fail(cc, "Program is too long");
    const bool operand_before = have_operand;
    have_operand = true;
    switch (t) {
      case OP_END:
      case OP_RPAREN:
        return t;
      case OP_CONST:
      case OP_VAR:
        emit(cc, t, term);
        t = next_token(cc, term);
        continue;
      case OP_ABS:
      case OP_SQRT: {
        const int function = t;
        if (next_token(cc, term) != OP_LPAREN || parse_expr(cc, 0) != OP_RPAREN) {
          if (cc.message.empty()) cc.message = "Function arglist error";
          return TOKEN_ERROR;
        }
        emit(cc, function);
        t = next_token(cc, term);
        continue;
      }
      case OP_LPAREN:
        if (parse_expr(cc, 0) != OP_RPAREN) {
          if (cc.message.empty()) cc.message = "Unmatched left paren";
          return TOKEN_ERROR;
        }
        t = next_token(cc, term);
        continue;
      default:
        break;
    }
    if (!operand_before && t == OP_ADD) {
      t = next_token(cc, term);  // unary plus
      continue;
    }
    if (!operand_before && t == OP_SUB) {
      t = parse_expr(cc, UNARY_PRECEDENCE);
      if (t == TOKEN_ERROR) return TOKEN_ERROR;
      emit(cc, OP_NEG);
      continue;
    }
    const int op = t;
    const int p = precedence(op);
    if (p <= min) return op;
    t = parse_expr(cc, p);
    if (t == TOKEN_ERROR) return TOKEN_ERROR;
    emit(cc, op);
  }
}

void release_fields(const Function& fn) {
  for (int i = 0; i < fn.term_count; ++i)
    if (fn.terms[i].is_field) log_field_off(fn.terms[i].field);
}

void register_fields(const Function& fn) {
  for (int i = 0; i < fn.term_count; ++i)
    if (fn.terms[i].is_field) log_field_on(fn.terms[i].field);
}

// ---- Evaluator ----------------------------------------------------------

int eval_fail(std::string& error, const std::string& message) {
  error = message;
  current.defined = false;
  return -1;
}

std::string bug_count(const char* format, int n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

double truth(bool b) { return b ? 1.0 : 0.0; }

}  // namespace

FieldId field_by_name(std::string_view text) {
  const std::size_t word = letters_at(text, 0);
  if (word == 0) return -1;
  const std::string_view body = text.substr(0, word);
  if (word >= text.size() || text[word] != '.') {
    for (const WordName& w : WORD_NAMES)
      if (starts_with(body, w.prefix)) return field_id(w.row, w.col);
    return -1;
  }
  const std::string_view column = text.substr(word + 1, letters_at(text, word + 1));
  for (const BodyName& b : BODY_NAMES) {
    if (!starts_with(body, b.prefix)) continue;
    for (const ColumnName& c : COLUMN_NAMES) {
      if (!starts_with(column, c.prefix)) continue;
      const int col = column_for(c, b.moon);
      return col == NO_COLUMN ? -1 : field_id(b.row, col);
    }
    return -1;
  }
  return -1;
}

int compile_function(std::string_view text, std::string& error) {
  // A C string ends at its first NUL; so does the function.
  text = text.substr(0, text.find('\0'));
  release_fields(current);

  Compilation cc;
  cc.text = text;
  if (parse_expr(cc, 0) != OP_END) {
    // Only a stray ) ends the top level early, and the scanner has said so.
    if (cc.message.empty()) cc.message = "Too many right parens";
    release_fields(cc.fn);
    register_fields(current);
    const std::string at(text.substr(cc.token_start, 10));
    char clause[24];
    std::snprintf(clause, sizeof clause, " at \"%.10s\"", at.c_str());
    error = cc.message + clause;
    return -1;
  }
  emit(cc, OP_END);
  cc.fn.defined = true;
  current = cc.fn;
  return 0;
}

int eval_function(double& result, std::string& error) {
  std::array<double, EVAL_STACK> stack{};
  int n = 0;  // entries on the stack
  for (std::uint16_t word : current.program) {
    const int op = word_opcode(word);
    const int term = word_term(word);
    if (op == OP_END) {
      if (n != 1) return eval_fail(error, bug_count("Bug! stack has %d items", n));
      result = stack[0];
      return 0;
    }
    if (op == OP_CONST || op == OP_VAR) {
      double x = 0.0;
      if (term >= current.term_count) return eval_fail(error, bug_count("Bug! bad opcode: 0x%x", word));
      if (op == OP_CONST) {
        x = current.terms[term].constant;
      } else if (get_logged_field(current.terms[term].field, x) < 0) {
        return eval_fail(error, "Bug! VAR field not logged");
      }
      if (n >= EVAL_STACK) return eval_fail(error, "Runtime stack overflow");
      stack[n++] = x;
      continue;
    }
    const bool unary = op == OP_NEG || op == OP_ABS || op == OP_SQRT;
    const bool binary = op >= OP_ADD && op <= OP_LE;
    if (!unary && !binary) return eval_fail(error, bug_count("Bug! bad opcode: 0x%x", op));
    if (n < (unary ? 1 : 2)) return eval_fail(error, "Bug! runtime stack underflow");
    const double a = stack[n - 1];
    if (unary) {
      stack[n - 1] = op == OP_NEG ? -a : op == OP_ABS ? std::fabs(a) : std::sqrt(a);
      continue;
    }
    const double b = stack[n - 2];
    double r = 0.0;
    switch (op) {
      case OP_ADD: r = b + a; break;
      case OP_SUB: r = b - a; break;
      case OP_MULT: r = b * a; break;
      case OP_DIV: r = b / a; break;
      case OP_AND: r = truth(b != 0.0 && a != 0.0); break;
      case OP_OR: r = truth(b != 0.0 || a != 0.0); break;
      case OP_GT: r = truth(b > a); break;
      case OP_GE: r = truth(b >= a); break;
      case OP_EQ: r = truth(b == a); break;
      case OP_NE: r = truth(b != a); break;
      case OP_LT: r = truth(b < a); break;
      case OP_LE: r = truth(b <= a); break;
    }
    stack[--n - 1] = r;
  }
  // Every compiled program ends with END; this is the never-compiled one
  // running off its end, which cannot happen either.
  return eval_fail(error, bug_count("Bug! stack has %d items", n));
}

bool function_defined() { return current.defined; }

std::span<const std::uint16_t> function_program() {
  std::size_t n = 0;
  while (n < current.program.size() && word_opcode(current.program[n]) != OP_END) ++n;
  return std::span<const std::uint16_t>(current.program.data(), n < current.program.size() ? n + 1 : n);
}

double function_constant(int term) {
  return term >= 0 && term < MAX_TERMS ? current.terms[term].constant : 0.0;
}

FieldId function_field(int term) {
  return term >= 0 && term < MAX_TERMS ? current.terms[term].field : 0;
}

void expression_reset_for_tests() { current = Function{}; }

}  // namespace tarvo
