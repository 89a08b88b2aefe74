#include "menus/object_picker.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "objects/database.h"
#include "term/console.h"
#include "term/print.h"

namespace tarvo {
namespace {

constexpr int FIRST_GRID_ROW = 2;  // screen row of grid row 0
constexpr int CELL_WIDTH = 9;
constexpr int NAME_WIDTH = 8;
// The page's last cell ends in the screen's last column; one less keeps the
// name clear of it.
constexpr int LAST_NAME_WIDTH = 7;

constexpr char PAGE_HELP[] = "RETURN to select, p/n for previous/next page, q to quit";

// One page of records as read from the file, and whether records follow.
struct Page {
  int number = 0;
  std::vector<std::string> records;
  bool last = true;
};

// Page `number` of the file: from its start, past the records of the pages
// before, up to a page of records and one more to learn whether it is the
// last. Reading afresh each time shows the file as it is now.
Page read_page(std::FILE* file, int number) {
  Page page;
  page.number = number;
  std::rewind(file);
  std::string record;
  for (long skip = long{number} * PICKER_PAGE_SIZE; skip > 0; --skip)
    if (db_read_record(file, record) != 0) break;
  while (static_cast<int>(page.records.size()) < PICKER_PAGE_SIZE &&
         db_read_record(file, record) == 0)
    page.records.push_back(record);
  page.last = db_read_record(file, record) != 0;
  return page;
}

void show_page(const Page& page) {
  clear_screen();
  for (std::size_t i = 0; i < page.records.size(); ++i) {
    const std::string& record = page.records[i];
    const int cell = static_cast<int>(i);
    const std::size_t width = cell == PICKER_PAGE_SIZE - 1 ? LAST_NAME_WIDTH : NAME_WIDTH;
    const std::string name = record.substr(0, std::min(record.find(','), width));
    print_at(cell / PICKER_COLUMNS + FIRST_GRID_ROW, cell % PICKER_COLUMNS * CELL_WIDTH + 1, name);
  }
  char message[100];
  std::snprintf(message, sizeof message, "Page %d%s. %s", page.number + 1,
                page.last ? " (last)" : "", PAGE_HELP);
  show_message(message);
}

// How a page is left: a record picked (its number on the page), another
// page to show, or the picker left.
struct Leave {
  int picked = -1;
  int next_page = -1;
  bool quit = false;
};

// The keys on a shown page. The cursor stays on a shown cell; on an empty
// page it has none to move to and nothing to pick.
Leave handle_keys(const Page& page) {
  const int count = static_cast<int>(page.records.size());
  const auto shown = [count](int row, int col) { return row * PICKER_COLUMNS + col < count; };
  constexpr int last_row = PICKER_ROWS - 1;
  constexpr int last_col = PICKER_COLUMNS - 1;
  int row = 0, col = 0;
  for (;;) {
    cursor_to(row + FIRST_GRID_ROW, col * CELL_WIDTH + 1);
    const int key = read_char();
    const bool moves = key == 'h' || key == 'j' || key == 'k' || key == 'l';
    if (moves && count == 0) continue;
    switch (key) {
      case 'l':
        col = col == last_col ? 0 : col + 1;
        if (!shown(row, col)) col = 0;
        break;
      case 'h':
        col = col == 0 ? last_col : col - 1;
        if (!shown(row, col)) col = (count - 1) % PICKER_COLUMNS;
        break;
      case 'j':
        row = row == last_row ? 0 : row + 1;
        if (!shown(row, col)) row = 0;
        break;
      case 'k':
        do row = row == 0 ? last_row : row - 1;
        while (!shown(row, col));
        break;
      case KEY_RETURN:
      case ' ':
        if (shown(row, col)) return {.picked = row * PICKER_COLUMNS + col};
        break;
      case 'n':
        if (!page.last) return {.next_page = page.number + 1};
        break;
      case 'p':
        if (page.number > 0) return {.next_page = page.number - 1};
        break;
      case KEY_CTRL_L:
        return {.next_page = page.number};
      case 'q':
        return {.quit = true};
      default:
        break;
    }
  }
}

}  // namespace

int pick_object(BodyId which) {
  DbFile file = open_object_db();
  if (!file) return -1;
  Page page = read_page(file.get(), 0);
  int result = -1;
  for (;;) {
    show_page(page);
    const Leave leave = handle_keys(page);
    if (leave.quit) break;
    if (leave.picked >= 0) {
      object_from_record(which, page.records[static_cast<std::size_t>(leave.picked)]);
      result = 0;
      break;
    }
    page = read_page(file.get(), leave.next_page);
  }
  file.reset();
  console_redraw();
  return result;
}

}  // namespace tarvo
