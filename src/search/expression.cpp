// The search function's compiler (a scanner and a precedence parser that
// emit postfix code) and its evaluator (a small stack machine).
#include "search/expression.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fields/field_log.h"
#include "fields/screen_layout.h"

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

// The names come from the screen's layout: a word of its own (dawn, jII),
// or a row and a column joined by a dot (sun.alt, io.x). Each part needs only
// its prefix; of the prefixes that match, the longest decides ("raz" over
// "ra", "jII" over "jI").

// The length of the longest of the '|'-separated prefixes that text begins
// with, or 0.
std::size_t matched_prefix(std::string_view text, std::string_view prefixes) {
  std::size_t best = 0;
  while (!prefixes.empty()) {
    const std::size_t bar = prefixes.find('|');
    const std::string_view prefix = prefixes.substr(0, bar);
    if (!prefix.empty() && text.substr(0, prefix.size()) == prefix && prefix.size() > best)
      best = prefix.size();
    prefixes = bar == std::string_view::npos ? std::string_view() : prefixes.substr(bar + 1);
  }
  return best;
}

// The best match so far of one part of a name.
template <typename T>
struct Match {
  const T* what = nullptr;
  const MenuLayout* menu = nullptr;
  std::size_t length = 0;
  void offer(std::string_view text, std::string_view prefixes, const T& candidate, const MenuLayout& m) {
    const std::size_t n = matched_prefix(text, prefixes);
    if (n > length) {
      what = &candidate;
      menu = &m;
      length = n;
    }
  }
};

FieldId word_field(std::string_view word) {
  FieldId best = -1;
  std::size_t length = 0;
  for (const UpperField& u : UPPER_FIELDS)
    if (std::size_t n = matched_prefix(word, u.search); n > length) {
      best = u.id;
      length = n;
    }
  for (const MenuLayout& m : MENU_LAYOUTS)
    for (const MenuWord& w : m.words)
      if (std::size_t n = matched_prefix(word, w.search); n > length) {
        best = field_id(w.row, w.col);
        length = n;
      }
  return best;
}

// A body's row reads the table menus' columns; a moon's row its own menu's
// columns first, then the table menus' (io.ra is Jupiter's row at R.A.).
int column_for(std::string_view column, const MenuLayout& row_menu) {
  Match<MenuColumn> own;
  if (!row_menu.table)
    for (const MenuColumn& c : row_menu.columns) own.offer(column, c.search, c, row_menu);
  if (own.what) return own.what->col;
  Match<MenuColumn> table;
  for (const MenuLayout& m : MENU_LAYOUTS)
    if (m.table)
      for (const MenuColumn& c : m.columns) table.offer(column, c.search, c, m);
  return table.what ? table.what->col : -1;
}

bool is_letter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

std::size_t letters_at(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && is_letter(text[i])) ++i;
  return i - from;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// How many characters a field name takes: its letters, and a dot and the
// column's letters behind them.
std::size_t name_length(std::string_view text) {
  std::size_t n = letters_at(text, 0);
  if (n < text.size() && text[n] == '.') n += 1 + letters_at(text, n + 1);
  return n;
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
  if (word >= text.size() || text[word] != '.') return word_field(body);
  const std::string_view column = text.substr(word + 1, letters_at(text, word + 1));
  Match<LayoutRow> row;
  for (const MenuLayout& m : MENU_LAYOUTS)
    for (const LayoutRow& r : m.rows) row.offer(body, r.search, r, m);
  if (!row.what) return -1;
  const int col = column_for(column, *row.menu);
  return col < 0 ? -1 : field_id(row.what->row, col);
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
