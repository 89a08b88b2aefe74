// The Watch command: a pop-up of the five views and the trails switch,
// offered again after each view until q.
#include <array>

#include "term/popup.h"
#include "watch/watch.h"
#include "watch/watch_common.h"

namespace tarvo {
namespace {

enum WatchChoice : int { DOME = 0, ALTAZ = 1, SOLAR = 2, JUPITER_VIEW = 3, SATURN_VIEW = 4, TRAILS = 5 };

}  // namespace

void watch_menu(Circumstances& c, double step_hours, int body_mask, bool inverted) {
  WatchState& w = watch_state();
  bool viewed = false;
  for (;;) {
    // The last item names the trails setting in force.
    const std::array<const char*, 6> items = {"Sky dome", "Alt/az sky", "Solar system",
                                              "Jupiter",  "Saturn",     w.trails ? "Leave trails"
                                                                                     : "No trails"};
    const int choice = popup_select(items, w.last_choice);
    if (choice < 0) break;
    w.last_choice = choice;
    switch (choice) {
      case DOME:
      case ALTAZ:
        watch_sky(choice == DOME ? SKY_DOME : SKY_ALTAZ, c, step_hours, body_mask);
        break;
      case SOLAR:
        watch_solar(c, step_hours, body_mask);
        break;
      case JUPITER_VIEW:
        watch_jupiter(c, step_hours, body_mask, inverted);
        break;
      case SATURN_VIEW:
        watch_saturn(c, step_hours, body_mask, inverted);
        break;
      case TRAILS:
        w.trails = !w.trails;
        continue;
    }
    viewed = true;
  }
  if (viewed) redraw_main_screen();
}

}  // namespace tarvo
