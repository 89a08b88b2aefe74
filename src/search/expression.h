// The search function: an arithmetic and logical expression over numbers and
// screen values, compiled once into a short postfix program and evaluated
// after each display pass from the values the field log holds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fields/field_id.h"

namespace tarvo {

// Opcodes of the program, also the scanner's token codes.
enum Opcode : int {
  OP_END = 0,
  OP_ADD = 1,
  OP_SUB = 2,
  OP_MULT = 3,
  OP_DIV = 4,
  OP_AND = 5,
  OP_OR = 6,
  OP_GT = 7,
  OP_GE = 8,
  OP_EQ = 9,
  OP_NE = 10,
  OP_LT = 11,
  OP_LE = 12,
  OP_NEG = 13,
  OP_CONST = 14,
  OP_VAR = 15,
  OP_ABS = 16,
  OP_SQRT = 17,
  OP_LPAREN = 0xff,  // scanner only
  OP_RPAREN = 0xfe,  // scanner only
};

inline constexpr int PROGRAM_WORDS = 32;  // 31 opcodes and the END word
inline constexpr int MAX_TERMS = 16;      // numbers and field names together
inline constexpr int EVAL_STACK = 16;

// A program word: the opcode in the low byte, for CONST and VAR the term
// index in the high byte.
constexpr int word_opcode(std::uint16_t word) { return word & 0xff; }
constexpr int word_term(std::uint16_t word) { return word >> 8; }

// Compiles text into the function. The previous function's field
// registrations are released first. 0, or -1 with the message and its
// ' at "..."' clause in error; a failed compilation leaves the previous
// function in force, compiled and registered as it was.
int compile_function(std::string_view text, std::string& error);
// Runs the program over the logged values. 0 with the result, or -1 with
// the message in error; a failure leaves the function undefined.
int eval_function(double& result, std::string& error);
// Whether a function is compiled and has not failed at evaluation.
bool function_defined();
// The screen position a field name denotes ("sun.alt", "dawn", "io.x"), or
// -1 for a name not in the tables. Only the first letters of each part
// decide; case matters. text starts at the name; what follows it is ignored.
FieldId field_by_name(std::string_view text);

// The compiled program up to and including its END word, and the constant
// of a CONST term or the field of a VAR term, as the tests and the fuzz
// target read them.
std::span<const std::uint16_t> function_program();
double function_constant(int term);
FieldId function_field(int term);

// Tests: no function, nothing registered by it.
void expression_reset_for_tests();

}  // namespace tarvo
