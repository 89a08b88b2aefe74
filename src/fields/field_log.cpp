// The field log: 32 entries keyed by FieldId. Lookups go from the last entry
// down; a new registration takes the lowest free entry.
#include "fields/field_log.h"

#include <array>
#include <bitset>
#include <cstring>

namespace tarvo {
namespace {

struct FieldLogEntry {
  int count = 0;  // registrations holding this entry; 0 = free
  FieldId field = 0;
  double value = 0.0;
  std::array<char, FIELD_LOG_TEXT> text{};  // at most 15 characters and a NUL
};

std::array<FieldLogEntry, FIELD_LOG_SIZE> entries;
// The positions whose texts no reader wants.
std::bitset<SCREEN_ROWS * SCREEN_COLS> numbers_only;
// The entry holding each registered position, -1 for none, so that
// field_logged costs no search: a field is registered in one entry at most,
// so this is the entry the search finds.
constexpr auto NO_ENTRY = static_cast<signed char>(-1);
std::array<signed char, SCREEN_ROWS * SCREEN_COLS> entry_of = [] {
  std::array<signed char, SCREEN_ROWS * SCREEN_COLS> a{};
  a.fill(NO_ENTRY);
  return a;
}();
static_assert(FIELD_LOG_SIZE <= 127);

bool on_screen(int row, int col) {
  return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS;
}
bool indexed(FieldId f) { return f >= 0 && f < SCREEN_ROWS * SCREEN_COLS; }

// Positions beyond the screen never take a bit: they are always searched.
void mark(FieldId f, int entry) {
  if (!indexed(f)) return;
  entry_of[static_cast<std::size_t>(f)] = static_cast<signed char>(entry);
}

bool logging_active = false;

// The registered entry of field f, searching from the top; nullptr if none.
FieldLogEntry* find_registered(FieldId f) {
  if (indexed(f)) {
    const int i = entry_of[static_cast<std::size_t>(f)];
    return i >= 0 ? &entries[static_cast<std::size_t>(i)] : nullptr;
  }
  for (int i = FIELD_LOG_SIZE - 1; i >= 0; --i) {
    if (entries[i].count > 0 && entries[i].field == f) return &entries[i];
  }
  return nullptr;
}

}  // namespace

int log_field_on(FieldId f) {
  if (FieldLogEntry* e = find_registered(f)) {
    ++e->count;
    return 0;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    FieldLogEntry& e = entries[i];
    if (e.count == 0) {
      // Value and text stay as the entry last held them until the field is
      // next printed while logging is on.
      e.field = f;
      e.count = 1;
      mark(f, static_cast<int>(i));
      return 0;
    }
  }
  return -1;
}

void log_field_off(FieldId f) {
  FieldLogEntry* e = find_registered(f);
  if (!e) return;
  e->count = e->count > 1 ? e->count - 1 : 0;
  if (e->count == 0) mark(f, -1);
}

void set_values_only(FieldId f, bool only) {
  if (indexed(f)) numbers_only[static_cast<std::size_t>(f)] = only;
}

bool values_only(int row, int col) {
  return on_screen(row, col) && numbers_only[static_cast<std::size_t>(field_id(row, col))];
}

bool field_logged(int row, int col) {
  return logging_active && find_registered(field_id(row, col)) != nullptr;
}

LogDue log_value_if_only(int row, int col, double value) {
  if (!logging_active) return LogDue::NONE;
  FieldLogEntry* e = find_registered(field_id(row, col));
  if (!e) return LogDue::NONE;
  if (!values_only(row, col)) return LogDue::TEXT;
  e->value = value;
  e->text[0] = '\0';
  return LogDue::VALUE;
}

int log_field_value(int row, int col, double value, std::string_view text) {
  if (!logging_active) return 0;
  FieldLogEntry* e = find_registered(field_id(row, col));
  if (!e) return -1;
  e->value = value;
  const std::size_t n = text.size() < FIELD_LOG_TEXT - 1 ? text.size() : FIELD_LOG_TEXT - 1;
  std::memcpy(e->text.data(), text.data(), n);
  e->text[n] = '\0';
  return 0;
}

int get_logged_field(FieldId f, double& value, std::string* text) {
  const FieldLogEntry* e = find_registered(f);
  if (!e) return -1;
  value = e->value;
  if (text) *text = e->text.data();
  return 0;
}

void set_field_logging(bool on) { logging_active = on; }
bool field_logging() { return logging_active; }

void field_log_reset_for_tests() {
  entries = {};
  entry_of.fill(NO_ENTRY);
  numbers_only.reset();
  logging_active = false;
}

}  // namespace tarvo
