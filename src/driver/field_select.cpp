#include "driver/field_select.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "driver/field_table.h"
#include "fields/screen_layout.h"
#include "driver/help.h"
#include "driver/run.h"
#include "driver/save_settings.h"
#include "driver/signals.h"
#include "menus/data_menus.h"
#include "term/command_escape.h"
#include "term/console.h"
#include "term/print.h"
#include "term/version.h"

namespace tarvo {
namespace {

// The prompt last written by the key loop; the message line is rewritten
// only when another text has taken its place.
std::string shown_prompt;

// Among the eligible entries of `row`, the one whose column is the smallest
// positive distance from col in the direction `dir` (-1 left, +1 right).
int nearest_beside(int row, int col, int flags, int dir) {
  int best = 0;
  int best_distance = 0;
  for (int entry : field_table()) {
    if (!field_eligible(entry, flags) || field_row(entry) != row) continue;
    int distance = (field_col(entry) - col) * dir;
    if (distance > 0 && (best == 0 || distance < best_distance)) {
      best = entry;
      best_distance = distance;
    }
  }
  return best;
}

// The nearest row in direction dir (-1 up, +1 down) that holds an eligible
// entry, or 0.
int nearest_row(int row, int flags, int dir) {
  int best = 0;
  for (int entry : field_table()) {
    if (!field_eligible(entry, flags)) continue;
    int r = field_row(entry);
    int distance = (r - row) * dir;
    if (distance > 0 && (best == 0 || distance < (best - row) * dir)) best = r;
  }
  return best;
}

// The field at (row, col) in reverse video: its value as the screen shows it
// (blanks in front, then the characters up to the next blank), never
// reaching the next field of the row that the data menu of flags shows; a
// blank field over all its room. The fields of the other menus are not on
// the screen and do not cut it short.
void highlight_field(int row, int col, int flags) {
  const int shown = (flags & FIELD_MENU_MASK) | FIELD_CHANGE | FIELD_PICK;
  int room = SCREEN_COLS + 1 - col;
  for (int entry : field_table()) {
    const int c = field_col(entry);
    if (field_eligible(entry, shown) && field_row(entry) == row && c > col && c - col < room) room = c - col;
  }
  const std::string text = screen_text_at(row, col, room);
  const std::size_t start = text.find_first_not_of(' ');
  std::size_t width = text.size();
  if (start != std::string::npos) {
    const std::size_t end = text.find(' ', start);
    if (end != std::string::npos) width = end;
  }
  console_highlight(row, col, static_cast<int>(width));
}

void jump_to(int entry, int& row, int& col) {
  if (entry == 0) return;
  row = field_row(entry);
  col = field_col(entry);
}

// The letters that jump to a row: the bodies' rows (to their switches),
// then single fields of the upper screen.
struct Jump {
  char key;
  int row, col;
};
constexpr int JUMP_COUNT = [] {
  int n = BODY_ROW_COUNT;
  for (const UpperField& u : UPPER_FIELDS) n += u.jump != 0;
  return n;
}();
constexpr std::array<Jump, JUMP_COUNT> JUMPS = [] {
  std::array<Jump, JUMP_COUNT> jumps{};
  int n = 0;
  for (const LayoutRow& r : BODY_ROWS) jumps[n++] = {r.jump, r.row, ROW_SWITCH_COL};
  for (const UpperField& u : UPPER_FIELDS)
    if (u.jump != 0) jumps[n++] = {u.jump, u.row(), u.col()};
  return jumps;
}();

// The eligible entry of row nearest col among those allowed (the left one
// on a tie), or 0.
template <class Allowed>
int nearest_where(int row, int col, int flags, Allowed allowed) {
  int best = 0;
  int best_distance = 0;
  for (int entry : field_table()) {
    if (!field_eligible(entry, flags) || field_row(entry) != row || !allowed(entry)) continue;
    int distance = std::abs(field_col(entry) - col);
    // On a tie the left one wins, whatever the table order.
    if (best == 0 || distance < best_distance ||
        (distance == best_distance && field_col(entry) < field_col(best))) {
      best = entry;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

int nearest_in_row(int row, int col, int flags) {
  return nearest_where(row, col, flags, [](int) { return true; });
}

void move_to_cell(int cell_row, int cell_col, int flags, int& row, int& col) {
  int target = nearest_in_row(cell_row, cell_col, flags) != 0 ? cell_row : 0;
  if (target == 0) {
    // The nearer of the rows above and below that hold a field; the upper on a tie.
    const int up = nearest_row(cell_row, flags, -1);
    const int down = nearest_row(cell_row, flags, +1);
    if (up == 0 || (down != 0 && down - cell_row < cell_row - up)) target = down;
    else target = up;
  }
  if (target == 0) return;
  // The upper screen's panels are apart: a click stays in its own, where
  // it has a field (a value far from its label would else go next door).
  const std::string line = screen_text_at(target, 1, SCREEN_COLS);
  const auto apart = [&](int c) {
    const auto [from, to] = std::minmax(c, cell_col);
    return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1))
               .find(BOX_VERTICAL) != std::string::npos;
  };
  const int best = nearest_where(target, cell_col, flags, [&](int entry) { return !apart(field_col(entry)); });
  jump_to(best != 0 ? best : nearest_in_row(target, cell_col, flags), row, col);
}

void move_cursor(int key, int flags, int& row, int& col) {
  switch (key) {
    case 'h': {
      int entry = nearest_beside(row, col, flags, -1);
      if (entry == 0) entry = nearest_beside(row, SCREEN_COLS, flags, -1);
      jump_to(entry, row, col);
      return;
    }
    case 'l': {
      int entry = nearest_beside(row, col, flags, +1);
      if (entry == 0) entry = nearest_beside(row, 0, flags, +1);
      jump_to(entry, row, col);
      return;
    }
    case 'j':
    case 'k': {
      int dir = key == 'j' ? +1 : -1;
      int target = nearest_row(row, flags, dir);
      if (target == 0) target = nearest_row(dir > 0 ? 0 : SCREEN_ROWS, flags, dir);
      if (target != 0) jump_to(nearest_in_row(target, col, flags), row, col);
      return;
    }
    default:
      for (const Jump& jump : JUMPS)
        if (jump.key == key) {
          jump_to(nearest_in_row(jump.row, jump.col, flags), row, col);
          return;
        }
  }
}

namespace {

// The mouse in field selection: a click moves to the nearest field, a
// double click changes it as RETURN does, the wheel moves a row up or down.
// Whether the field under the cursor is chosen.
bool mouse_chooses(const MouseEvent& event, int flags, int& row, int& col) {
  switch (event.action) {
    case MouseAction::WHEEL_UP:
      move_cursor('k', flags, row, col);
      return false;
    case MouseAction::WHEEL_DOWN:
      move_cursor('j', flags, row, col);
      return false;
    case MouseAction::CLICK:
    case MouseAction::DOUBLE_CLICK:
      // The message line holds no field.
      if (event.row < 2) return false;
      move_to_cell(event.row, event.col, flags, row, col);
      return event.action == MouseAction::DOUBLE_CLICK;
  }
  return false;
}

}  // namespace

FieldId select_field(FieldId start, int flags, std::string_view prompt, std::string_view help) {
  int row = field_row(start);
  int col = field_col(start);
  shown_prompt.clear();
  struct Unhighlight {
    ~Unhighlight() { console_highlight(0, 0, 0); }
  } unhighlight;
  for (;;) {
    if (shown_prompt != prompt) {
      show_message(prompt);
      shown_prompt = prompt;
    }
    highlight_field(row, col, flags);
    cursor_to(row, col);
    int key = read_char();
    switch (key) {
      case KEY_CTRL_V:
        show_notice(tarvo_version());
        shown_prompt.clear();
        break;
      case KEY_CTRL_D:
        show_message("Exit tarvo? (y) ");
        if (read_char() == 'y') end_program(0);
        shown_prompt.clear();
        break;
      case KEY_CTRL_L:
        redraw(Redraw::FULL);
        shown_prompt.clear();
        break;
      case KEY_RETURN:
      case ' ':
        return field_id(row, col);
      case '!':
        command_escape();
        shown_prompt.clear();
        break;
      case '?':
        show_notice(help);
        shown_prompt.clear();
        break;
      case KEY_F1:
        show_help();
        shown_prompt.clear();
        break;
      case KEY_CTRL_W:
        save_settings_command();
        shown_prompt.clear();
        break;
      case 'q':
        return 0;
      case KEY_ESCAPE:
        // Picking fields is a question Esc withdraws; in the edit loop q
        // runs, which no Esc should do.
        if (flags & FIELD_PICK) return 0;
        break;
      case KEY_MOUSE_EVENT:
        if (mouse_chooses(mouse_event(), flags, row, col)) return field_id(row, col);
        break;
      default:
        move_cursor(key, flags, row, col);
    }
  }
}

FieldId pick_field(FieldId start, std::string_view prompt, std::string_view help) {
  return select_field(start, current_menu() | FIELD_PICK, prompt, help);
}

}  // namespace tarvo
