// libFuzzer target: compile_function and eval_function on arbitrary bytes.
// Besides the sanitizers' findings, it aborts when the function's field
// registrations go astray: every field a function held must be free again
// once a function without fields replaces it, whatever happened between.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fields/field_log.h"
#include "search/expression.h"

namespace {

// Whether the field log has all its entries free: all of them can be taken.
bool log_is_empty() {
  bool empty = true;
  for (int i = 0; i < tarvo::FIELD_LOG_SIZE; ++i)
    if (tarvo::log_field_on(tarvo::field_id(25, 1 + i)) != 0) empty = false;
  for (int i = 0; i < tarvo::FIELD_LOG_SIZE; ++i) tarvo::log_field_off(tarvo::field_id(25, 1 + i));
  return empty;
}

void evaluate() {
  double value = 0.0;
  std::string error;
  if (tarvo::eval_function(value, error) != 0 && error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::expression_reset_for_tests();
  tarvo::field_log_reset_for_tests();
  tarvo::set_field_logging(true);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // Once after a function with fields, once on its own, and once after a
  // failed compilation: every path of releasing and restoring the fields.
  if (tarvo::compile_function("sun.alt + moon.alt", error) != 0) std::abort();
  for (int pass = 0; pass < 2; ++pass) {
    error.clear();
    const int r = tarvo::compile_function(text, error);
    if (r != 0 && error.find(" at \"") == std::string::npos) std::abort();
    // Values for the fields the function names, as a display pass logs them.
    for (std::uint16_t word : tarvo::function_program()) {
      if (tarvo::word_opcode(word) != tarvo::OP_VAR) continue;
      const tarvo::FieldId f = tarvo::function_field(tarvo::word_term(word));
      if (tarvo::log_field_value(tarvo::field_row(f), tarvo::field_col(f), f * 0.5 - 300.0, "x") != 0)
        std::abort();  // a named field is always registered
    }
    evaluate();
    evaluate();
  }
  if (tarvo::compile_function("1 @", error) == 0) std::abort();
  evaluate();
  if (tarvo::compile_function("2", error) != 0) std::abort();
  if (!log_is_empty()) std::abort();
  return 0;
}
