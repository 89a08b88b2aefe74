/*
 * Edits the two user-defined objects through prompts on the message line. object_menu passes the
 * chosen kind's set operation an ElementSource, and PromptSource answers its requests by calling
 * the take functions. Those share one rule, kept in take_answer: an empty answer keeps the value
 * shown, a cancelled one returns -1, which the source reports as false.
 */
#include "menus/object_menu.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "menus/object_picker.h"
#include "term/console.h"
#include "term/popup.h"
#include "term/print.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// The longest answers, in characters.
constexpr int LONGEST_NAME = 15;
constexpr int LONGEST_NUMBER = 20;
constexpr int LONGEST_DATE = 20;
constexpr int LONGEST_RA = 9;
constexpr int LONGEST_DEC = 10;
constexpr int LONGEST_MAGNITUDE = 9;

// Choices of the object menu; the kinds stand in the order of their values.
constexpr int CHOICE_LOOKUP = 4;
// Both follow the four kinds, so choices 0 to 3 can index SET_OPERATIONS directly.
constexpr int CHOICE_ON_OFF = 5;

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // Longer text is cut at 119 characters, not written past the end.
  char text[120];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The answer to the prompt shown: -1 when cancelled, else 0, with a
// non-empty answer handed to take (which returns false to refuse it: -1).
// An empty answer leaves the value as it is.
template <typename Take>
int take_answer(int longest, Take take) {
  std::string line;
  const int n = read_line(line, longest);
  if (n < 0) return -1;
  if (n > 0 && !take(line)) return -1;
  return 0;
}

int take_right_ascension(double& ra) {
  show_message("RA (h:m:s): (");
  // The prompt is 13 characters long, so the present value starts at column 14, right after the
  // bracket; the declination prompt is one longer and uses 15. A change of wording must move the
  // column too.
  print_hours_rad(1, 14, ra);
  console_write(") ");
  return take_answer(LONGEST_RA, [&](const std::string& a) {
    read_right_ascension(a, ra);
    return true;
  });
}

int take_declination(double& dec) {
  show_message("Dec (d:m:s): (");
  print_degrees_dms(1, 15, dec);
  console_write(") ");
  return take_answer(LONGEST_DEC, [&](const std::string& a) {
    read_declination(a, dec);
    return true;
  });
}

// The set operations' values, each asked at its prompt.
class PromptSource : public ElementSource {
 public:
  // The overrides turn 0 and -1 into true and false; the unnamed int arguments play no part in
  // prompting.
  bool name(ObjectName& name) override { return take_name(name) == 0; }
  bool number(int, const char* prompt, double& value) override {
    return take_number(prompt, value) == 0;
  }
  bool date(int, const char* prompt, DateShown shown, double& mjd) override {
    return take_date(prompt, shown, mjd) == 0;
  }
  bool right_ascension(int, double& ra) override { return take_right_ascension(ra) == 0; }
  bool declination(int, double& dec) override { return take_declination(dec) == 0; }
  bool magnitude(int, MagnitudeModel& mag) override { return take_magnitude_model(mag) == 0; }
};

// The menu choice of a kind, Lookup for an undefined object.
int choice_of_kind(int kind) {
  // Subtracting works because the four kinds have consecutive values in menu order.
  return kind >= OBJ_FIXED && kind <= OBJ_PARABOLIC ? kind - OBJ_FIXED : CHOICE_LOOKUP;
}

}  // namespace

ElementSource& typed_answers() {
  // One instance, made at the first call and kept to the end of the program, so the reference
  // stays valid.
  static PromptSource prompts;
  return prompts;
}

int take_name(ObjectName& name) {
  show_message(formatted("Name: (%s) ", name.data()));
  return take_answer(LONGEST_NAME, [&](const std::string& a) {
    read_name(a, name);
    return true;
  });
}

int take_number(const char* prompt, double& value) {
  show_message(prompt);
  // Starts one blank after the prompt: a prompt of 10 characters puts the bracket in column 12.
  print_formatted(1, static_cast<int>(std::strlen(prompt)) + 2, "(%g) ", value);
  return take_answer(LONGEST_NUMBER, [&](const std::string& a) {
    value = read_number(a);
    return true;
  });
}

// The present date is shown as month/day/year, the day with its fraction, or else as a decimal
// year; mjd changes only when something is typed.
int take_date(const char* prompt, DateShown shown, double& mjd) {
  std::string text = prompt;
  if (shown == DateShown::CALENDAR) {
    int month, year;
    double day;
    mjd_cal(mjd, month, day, year);
    text += formatted("(%d/%g/%d) ", month, day, year);
  } else {
    text += formatted("(%g) ", mjd_year(mjd));
  }
  show_message(text);
  return take_answer(LONGEST_DATE, [&](const std::string& a) {
    scan_date_answer(a, mjd);
    return true;
  });
}

// Asks for two numbers in turn, writing each into mag as it is read. Cancelling at the second
// prompt therefore does not take back the first answer.
int take_magnitude_model(MagnitudeModel& mag) {
  show_message(formatted("%c: (%g) (g# H# or #) ", mag.gk == 1 ? 'g' : 'H', mag.p1));
  const auto first = [&](const std::string& a) {
    read_first_magnitude(a, mag);
    return true;
  };
  if (take_answer(LONGEST_MAGNITUDE, first) < 0) return -1;
  // The letter is chosen after the first answer is read, since that may have changed the model: k
  // goes with g, G with H.
  show_message(formatted("%c: (%g) ", mag.gk == 1 ? 'k' : 'G', mag.p2));
  return take_answer(LONGEST_MAGNITUDE, [&](const std::string& a) {
    if (read_second_magnitude(a, mag)) return true;
    show_error(MAGNITUDE_SWITCH_ERROR);
    return false;
  });
}

// Changes the stored object directly. After a kind is set or an object looked up the menu returns,
// so more can be done; On/Off or a cancel leaves it.
void object_menu(BodyId which) {
  using SetOperation = void (*)(UserObject&, ElementSource&);
  // Must keep the order of the first four menu items, as the choice is the index.
  constexpr std::array<SetOperation, 4> SET_OPERATIONS = {set_fixed, set_elliptical,
                                                          set_hyperbolic, set_parabolic};
  UserObject& o = user_object(which);
  int start = choice_of_kind(o.kind);
  for (;;) {
    const std::array<const char*, 6> items = {"Fixed",     "Elliptical", "Hyperbolic",
                                              "Parabolic", "Lookup",     object_is_on(which) ? "On" : "Off"};
    const int choice = popup_select(items, start);
    if (choice < 0) return;
    if (choice == CHOICE_ON_OFF) {
      o.on ^= 1;
      return;
    }
    if (choice == CHOICE_LOOKUP) {
      // The object is switched on only when the pick succeeds; a failed pick leaves the switch
      // alone.
      if (pick_object(which) == 0) object_set_on(which);
      // Read again because a lookup can give the object another kind.
      start = choice_of_kind(o.kind);
    } else {
      SET_OPERATIONS[static_cast<std::size_t>(choice)](o, typed_answers());
      start = choice;
    }
  }
}

}  // namespace tarvo
