#include "menus/listing_menu.h"

#include <array>
#include <cstdio>
#include <string>

#include "output/listing.h"
#include "term/pager.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

constexpr int STATE_ROW = 7;
constexpr int STATE_COL = 21;
constexpr int NOTHING_SHOWN = -1;

constexpr char kNoMoreFields[] = "Sorry; can not list any more fields.";

enum Item { SELECT_FIELDS, DISPLAY_FILE, BEGIN_LISTING };
constexpr std::array<const char*, 3> kItems = {"Select fields", "Display a listing file", "Begin listing"};

int last_item = SELECT_FIELDS;
int last_state = NOTHING_SHOWN;
PickStart pick_start;

void close_and_report() {
  std::string error;
  const int closed = close_listing(error);
  show_list_state(false);
  if (closed != 0) show_write_failure(listing_file_name(), error);
}

void choose_fields(FieldPicker pick) {
  release_listed_fields();
  for (int column = 1; column <= LIST_MAX_FIELDS; ++column) {
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "select field for column %d or q to quit", column);
    const FieldId f = pick(pick_start.get(), prompt, PICK_HELP);
    if (f == 0) return;
    pick_start.set(f);
    if (list_field(f) != 0) {
      show_error(kNoMoreFields);
      return;
    }
  }
  show_error(kNoMoreFields);
}

void display_file() {
  std::string name = listing_file_name();
  std::FILE* file = ask_file_to_read(name);
  set_listing_file_name(name);
  if (!file) return;
  page_file(file);
  std::fclose(file);
}

void begin_listing() {
  if (search_listed() && !search_function_ready()) {
    show_error("Listing search function but it is not defined.");
    return;
  }
  auto target = ask_file_to_write(listing_file_name());
  if (!target) return;
  set_listing_file_name(target->name);
  std::string error;
  if (open_listing(target->append, current_table_menu(), error) != 0) {
    show_open_failure(target->name, error);
  } else if (listing_is_csv()) {
    // A CSV file is one header and its rows: it takes no title line.
  } else if (auto title = ask_title()) {
    if (write_listing_title(*title, error) != 0) show_write_failure(target->name, error);
  }
  show_list_state(false);
}

}  // namespace

void listing_menu(FieldPicker pick) {
  if (listing_on()) {
    close_and_report();
    return;
  }
  for (;;) {
    const std::size_t count = listed_fields().empty() ? 2 : 3;
    const int start = last_item < static_cast<int>(count) ? last_item : SELECT_FIELDS;
    const int choice = popup_select(std::span<const char* const>(kItems.data(), count), start);
    if (choice < 0) return;
    last_item = choice;
    switch (choice) {
      case SELECT_FIELDS:
        choose_fields(pick);
        break;
      case DISPLAY_FILE:
        display_file();
        break;
      case BEGIN_LISTING:
        begin_listing();
        return;
    }
  }
}

void list_step() {
  if (!listing_on()) return;
  if (search_listed() && !log_search_value(true)) {
    close_and_report();
    return;
  }
  std::string error;
  if (write_listing_line(error) != 0) {
    // The state first: the message waits for a key.
    show_list_state(false);
    show_write_failure(listing_file_name(), error);
  }
}

void show_list_state(bool force) { show_on_off(STATE_ROW, STATE_COL, listing_on(), last_state, force); }

void listing_menu_reset_for_tests() {
  last_item = SELECT_FIELDS;
  last_state = NOTHING_SHOWN;
  pick_start = PickStart{};
}

}  // namespace tarvo
