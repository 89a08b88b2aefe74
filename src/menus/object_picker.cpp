#include "menus/object_picker.h"

#include <algorithm>
#include <cctype>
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
// The longest text `/` looks for: the message line after the slash.
constexpr int SEARCH_TEXT_MAX = 78;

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

// The name a cell shows: the record's text up to the first comma, at most
// width characters.
std::string cell_name(const std::string& record, int cell) {
  const std::size_t width = cell == PICKER_PAGE_SIZE - 1 ? LAST_NAME_WIDTH : NAME_WIDTH;
  return record.substr(0, std::min(record.find(','), width));
}

int cell_row(int cell) { return cell / PICKER_COLUMNS + FIRST_GRID_ROW; }
int cell_col(int cell) { return cell % PICKER_COLUMNS * CELL_WIDTH + 1; }

void show_page(const Page& page) {
  clear_screen();
  for (std::size_t i = 0; i < page.records.size(); ++i) {
    const int cell = static_cast<int>(i);
    print_at(cell_row(cell), cell_col(cell), cell_name(page.records[i], cell));
  }
  char message[100];
  std::snprintf(message, sizeof message, "Page %d%s. %s", page.number + 1,
                page.last ? " (last)" : "", PAGE_HELP);
  show_message(message);
}

// The record under the cursor in full on the message line: its name (the
// grid cuts it) and its kind.
void show_record(const std::string& record) {
  const std::size_t comma = record.find(',');
  const std::string name = record.substr(0, comma);
  const char letter = comma != std::string::npos && comma + 1 < record.size() ? record[comma + 1] : ' ';
  const char* kind = letter == 'f'   ? "fixed"
                     : letter == 'e' ? "elliptical"
                     : letter == 'h' ? "hyperbolic"
                     : letter == 'p' ? "parabolic"
                                     : "of no known kind";
  show_message(name + ": " + kind);
}

// How a page is left: a record picked (its number on the page), another
// page to show, a search for names containing a text, or the picker left.
struct Leave {
  int picked = -1;
  int next_page = -1;
  std::string search = {};
  int search_from = 0;  // the cell the search starts after
  bool quit = false;
};

bool lowered_contains(const std::string& text, const std::string& part) {
  const auto lower = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

// The keys on a shown page, from the cell `start`. The cursor stays on a
// shown cell; on an empty page it has none to move to and nothing to pick.
Leave handle_keys(const Page& page, int start) {
  const int count = static_cast<int>(page.records.size());
  const auto shown = [count](int row, int col) { return row * PICKER_COLUMNS + col < count; };
  constexpr int last_row = PICKER_ROWS - 1;
  constexpr int last_col = PICKER_COLUMNS - 1;
  int row = 0, col = 0;
  if (start > 0 && start < count) {
    row = start / PICKER_COLUMNS;
    col = start % PICKER_COLUMNS;
  }
  struct Unhighlight {
    ~Unhighlight() { console_highlight(0, 0, 0); }
  } unhighlight;
  int described = start > 0 ? -1 : 0;  // the page's message stands for the first cell
  for (;;) {
    const int cell = row * PICKER_COLUMNS + col;
    if (cell < count) {
      const int width = static_cast<int>(cell_name(page.records[static_cast<std::size_t>(cell)], cell).size());
      console_highlight(cell_row(cell), cell_col(cell), std::max(width, 1));
      if (described != cell) show_record(page.records[static_cast<std::size_t>(cell)]);
      described = cell;
    }
    cursor_to(row + FIRST_GRID_ROW, col * CELL_WIDTH + 1);
    int key = read_char();
    if (key == KEY_MOUSE_EVENT) {
      const MouseEvent event = mouse_event();
      const int r = event.row - FIRST_GRID_ROW;
      const int c = (event.col - 1) / CELL_WIDTH;
      if (event.action == MouseAction::WHEEL_UP) {
        key = 'k';
      } else if (event.action == MouseAction::WHEEL_DOWN) {
        key = 'j';
      } else if (r >= 0 && r <= last_row && c <= last_col && shown(r, c)) {
        // A click on a name picks it.
        return {.picked = r * PICKER_COLUMNS + c};
      }
    }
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
      case '/': {
        show_message("/");
        std::string text;
        if (read_line(text, SEARCH_TEXT_MAX) > 0) return {.search = text, .search_from = cell};
        described = -1;
        break;
      }
      case 'q':
      case KEY_ESCAPE:
        return {.quit = true};
      default:
        break;
    }
  }
}

// The number in the file of the first record after `after` (round from the
// start) whose name contains text, or -1.
long find_record(std::FILE* file, long after, const std::string& text) {
  std::rewind(file);
  std::string record;
  long first = -1;
  for (long number = 0; db_read_record(file, record) == 0; ++number) {
    if (!lowered_contains(record.substr(0, record.find(',')), text)) continue;
    if (number > after) return number;
    if (first < 0) first = number;
  }
  return first;
}

}  // namespace

int pick_object(BodyId which) {
  DbFile file = open_object_db();
  if (!file) return -1;
  Page page = read_page(file.get(), 0);
  int result = -1;
  int start = 0;
  for (;;) {
    show_page(page);
    const Leave leave = handle_keys(page, start);
    start = 0;
    if (leave.quit) break;
    if (!leave.search.empty()) {
      const long found =
          find_record(file.get(), long{page.number} * PICKER_PAGE_SIZE + leave.search_from, leave.search);
      if (found < 0) {
        show_error("No name contains " + leave.search);
        start = leave.search_from;
      } else {
        page = read_page(file.get(), static_cast<int>(found / PICKER_PAGE_SIZE));
        start = static_cast<int>(found % PICKER_PAGE_SIZE);
      }
      continue;
    }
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
