// The Search field's menu and prompts, and the solver's name on the main
// screen. The solvers themselves know no terminal (search/solver.h).
#include "menus/search_menu.h"

#include <array>
#include <span>
#include <string>

#include "search/solver.h"
#include "term/console.h"
#include "term/popup.h"
#include "term/print.h"
#include "time/scan.h"

namespace tarvo {
namespace {

// The values index ITEMS. ITEM_STOP must stay last, because the shorter menu is made by cutting
// the list after five items.
enum MenuItem { ITEM_EXTREME, ITEM_ZERO, ITEM_BINARY, ITEM_FUNCTION, ITEM_ACCURACY, ITEM_STOP };
constexpr std::array<const char*, 6> ITEMS = {"Find extreme", "Find 0",   "Binary",
                                               "New function", "Accuracy", "Stop"};
constexpr int ITEMS_WHEN_OFF = 5;  // "Stop" only while a solver is on

constexpr char FUNCTION_PROMPT[] = "Function: ";
constexpr int FUNCTION_COL = 11;  // behind the prompt: typing overwrites the text shown
constexpr char ACCURACY_PROMPT[] = "Desired accuracy (         hrs): ";
constexpr int ACCURACY_VALUE_COL = 19;  // inside the parentheses
// The prompt is 33 characters long, so the answer starts right behind it; 46 characters from here
// end at column 79.
constexpr int ACCURACY_ANSWER_COL = 34;
constexpr int ACCURACY_ANSWER_MAX = 46;

constexpr int STATE_ROW = 8;
constexpr int STATE_COL = 17;

int last_item = ITEM_EXTREME;
const char* last_shown = nullptr;

// Each name is seven characters wide, so a new one fully overwrites the one before.
const char* state_name(Solver s) {
  switch (s) {
    case Solver::FIND_EXTREME: return "Extrema";
    case Solver::FIND_ZERO: return " Find 0";
    case Solver::BINARY: return " Binary";
    case Solver::NONE: break;
  }
  return "    off";
}

void function_prompt() {
  show_message(FUNCTION_PROMPT);
  console_write(function_text());
  cursor_to(1, FUNCTION_COL);
  std::string line;
  // Only a cancelled prompt returns here; an empty answer is still passed on as the new text.
  if (read_line(line, FUNCTION_TEXT_MAX) < 0) return;
  std::string error;
  if (set_function_text(line, error) < 0) show_error(error);
}

void accuracy_prompt() {
  show_message(ACCURACY_PROMPT);
  print_time_hms(1, ACCURACY_VALUE_COL, search_accuracy());
  cursor_to(1, ACCURACY_ANSWER_COL);
  std::string line;
  // Unlike the function prompt, an empty answer also keeps the current value.
  if (read_line(line, ACCURACY_ANSWER_MAX) <= 0) return;
  set_search_accuracy(scan_sexagesimal_over(line, search_accuracy()));
}

Solver solver_of(int item) {
  switch (item) {
    case ITEM_EXTREME: return Solver::FIND_EXTREME;
    case ITEM_ZERO: return Solver::FIND_ZERO;
    case ITEM_BINARY: return Solver::BINARY;
    default: return Solver::NONE;
  }
}

}  // namespace

void search_menu() {
  for (;;) {
    const int count = searching() ? static_cast<int>(ITEMS.size()) : ITEMS_WHEN_OFF;
    // last_item is never set to ITEM_STOP, so it stays a valid start when that item is not
    // offered.
    const int choice = popup_select(std::span<const char* const>(ITEMS.data(), count), last_item);
    switch (choice) {
      case ITEM_EXTREME:
      case ITEM_ZERO:
      case ITEM_BINARY:
        last_item = choice;
        if (function_text().empty()) function_prompt();
        // Still empty after the prompt means there is nothing to solve: the solver is turned off
        // and the menu comes up again.
        if (function_text().empty()) {
          set_solver(Solver::NONE);
          break;
        }
        set_solver(solver_of(choice));
        show_search_state(false);
        return;
      case ITEM_FUNCTION:
        last_item = choice;
        // The solver goes off before the prompt, so even a cancelled answer leaves it off until a
        // solver is picked again.
        set_solver(Solver::NONE);
        function_prompt();
        break;
      case ITEM_ACCURACY:
        last_item = choice;
        set_solver(Solver::NONE);
        accuracy_prompt();
        break;
      default:  // Stop, or q; the field follows a solver turned off above
        if (choice == ITEM_STOP) set_solver(Solver::NONE);
        show_search_state(false);
        return;
    }
  }
}

void show_search_state(bool force) {
  const char* name = state_name(current_solver());
  // Comparing pointers is enough, since state_name returns the same literal for the same solver.
  if (!force && name == last_shown) return;
  // last_shown is left alone here, so the next call after output resumes still sees the change and
  // prints it.
  if (output_suppressed()) return;  // shown once output resumes
  print_at(STATE_ROW, STATE_COL, name);
  last_shown = name;
}

void search_menu_reset_for_tests() {
  last_item = ITEM_EXTREME;
  last_shown = nullptr;
}

}  // namespace tarvo
