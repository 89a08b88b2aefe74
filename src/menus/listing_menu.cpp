/*
 * Runs the Listing field: a pop-up loop picks the fields, pages through a file or starts a
 * listing, and list_step writes to the open listing. File handling goes through the shared output
 * prompts, which reach the listing by the function table LISTING_OUTPUT. The last item, the last
 * picked field and the last state shown are kept between calls.
 */
#include "menus/listing_menu.h"

#include <array>
#include <cstdio>
#include <string>

#include "menus/data_menus.h"
#include "output/listing.h"
#include "term/pager.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

constexpr int STATE_ROW = 7;
constexpr int STATE_COL = 21;
constexpr int NOTHING_SHOWN = -1;

constexpr char NO_MORE_FIELDS[] = "Sorry; can not list any more fields.";

enum Item { SELECT_FIELDS, DISPLAY_FILE, BEGIN_LISTING };
constexpr std::array<const char*, 3> MENU_ITEMS = {"Select fields", "Display a listing file",
                                                   "Begin listing"};

int last_item = SELECT_FIELDS;
int last_state = NOTHING_SHOWN;
PickStart pick_start;

// Adapts open_listing to the table's signature by adding the menu current at the moment of
// opening.
int open_for_menu(bool append, std::string& error) {
  return open_listing(append, current_menu(), error);
}

constexpr OutputTarget LISTING_OUTPUT = {
    listing_file_name,  set_listing_file_name, open_for_menu, write_listing_title,
    write_listing_line, close_listing,         show_list_state};

// The old selection is released before the first prompt, so quitting there does not bring it back.
// Fields accepted before a later quit stay listed.
void choose_fields(FieldPicker pick) {
  release_listed_fields();
  for (int column = 1; column <= LIST_MAX_FIELDS; ++column) {
    const std::string prompt = numbered("select field for column %d or q to quit", column);
    const FieldId f = pick(pick_start.get(), prompt, PICK_HELP);
    if (f == 0) return;
    // Remembered even if list_field then refuses the field, so the next pick starts from it.
    pick_start.set(f);
    if (list_field(f) != 0) {
      show_error(NO_MORE_FIELDS);
      return;
    }
  }
  show_error(NO_MORE_FIELDS);
}

void display_file() {
  std::FILE* file = ask_file_to_read(LISTING_OUTPUT);
  if (!file) return;
  page_file(file);
  std::fclose(file);
}

}  // namespace

void listing_menu(FieldPicker pick) {
  if (listing_on()) {
    close_output(LISTING_OUTPUT);
    return;
  }
  for (;;) {
    // Begin listing is offered only once a field is listed. The span just drops the tail of
    // MENU_ITEMS, so that item must stay last.
    const std::size_t count = listed_fields().empty() ? 2 : 3;
    // With last_item 2 but only 2 items on offer, 2 < 2 fails and the cursor starts on Select
    // fields.
    const int start = last_item < static_cast<int>(count) ? last_item : SELECT_FIELDS;
    const int choice = popup_select(std::span<const char* const>(MENU_ITEMS.data(), count), start);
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
        // A listed search function must be ready before the output begins; refused or not, this
        // choice leaves the menu.
        if (search_listed() && !search_function_ready())
          show_error("Listing search function but it is not defined.");
        else
          begin_output(LISTING_OUTPUT);
        return;
    }
  }
}

void list_step() {
  if (listing_on()) output_step(LISTING_OUTPUT, search_listed(), true);
}

void show_list_state(bool force) {
  show_on_off(STATE_ROW, STATE_COL, listing_on(), last_state, force);
}

void listing_menu_reset_for_tests() {
  last_item = SELECT_FIELDS;
  last_state = NOTHING_SHOWN;
  pick_start = PickStart{};
}

}  // namespace tarvo
