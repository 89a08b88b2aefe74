#include "term/popup.h"

#include <string>
#include <string_view>
#include <vector>

#include "term/console.h"
#include "term/print.h"
#include "term/version.h"

namespace tarvo {
namespace {

constexpr int FIRST_ITEM_COL = 9;  // just after "Select: "

// Draws the menu line straight through the console, so it shows even while
// value output is suppressed; returns each item's start column.
std::vector<int> draw_line(std::span<const char* const> items) {
  cursor_to(1, 1);
  clear_to_eol();
  cursor_to(1, 1);
  console_write("Select: ");
  std::vector<int> cols(items.size());
  int col = FIRST_ITEM_COL;
  for (std::size_t i = 0; i < items.size(); ++i) {
    cols[i] = col;
    const std::string item = items[i];
    cursor_to(1, col);
    console_write(i + 1 < items.size() ? item + "," : item);
    col += static_cast<int>(item.size()) + 2;
  }
  return cols;
}

// The item a click (or a double click) on the menu line falls on, or -1.
int item_at(const MouseEvent& event, const std::vector<int>& cols, std::span<const char* const> items) {
  if (event.action != MouseAction::CLICK && event.action != MouseAction::DOUBLE_CLICK) return -1;
  if (event.row != 1) return -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int width = static_cast<int>(std::string_view(items[i]).size());
    if (event.col >= cols[i] && event.col < cols[i] + width) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int popup_select(std::span<const char* const> items, int start) {
  if (items.empty() || items.size() > static_cast<std::size_t>(POPUP_MAX_ITEMS)) return -1;
  const int last = static_cast<int>(items.size()) - 1;
  int current = start >= 0 && start <= last ? start : 0;
  std::vector<int> cols = draw_line(items);
  // The current item stands in reverse video until the menu is left.
  struct Unhighlight {
    ~Unhighlight() { console_highlight(0, 0, 0); }
  } unhighlight;
  for (;;) {
    console_highlight(1, cols[current], static_cast<int>(std::string_view(items[current]).size()));
    cursor_to(1, cols[current]);
    switch (read_char()) {
      case 'h':
        current = current == 0 ? last : current - 1;
        break;
      case 'l':
        current = current == last ? 0 : current + 1;
        break;
      case KEY_RETURN:
      case ' ':
        return current;
      case 'q':
      case KEY_ESCAPE:
        return -1;
      case KEY_MOUSE_EVENT: {
        const int item = item_at(mouse_event(), cols, items);
        if (item >= 0) return item;
        break;
      }
      case KEY_CTRL_D:
        show_message("Exit tarvo? (y) ");
        if (read_char() == 'y') console_end_program(0);
        cols = draw_line(items);
        break;
      case KEY_CTRL_L:
        console_redraw();
        cols = draw_line(items);
        break;
      case KEY_CTRL_V:
        show_notice(tarvo_version());
        cols = draw_line(items);
        break;
      default:
        break;  // j and k included: the menu is one line
    }
  }
}

}  // namespace tarvo
