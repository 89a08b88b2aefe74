// The main screen: the frame, the labels and the values of the upper part
// (rows 3 to 10), and the run-control displays that redraw only on change.
#pragma once

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "fields/screen_layout.h"  // the fields' positions
#include "time/circumstances.h"

namespace tarvo {

// Kinds of display pass.
enum class Redraw {
  STEP,     // only what changes with time
  CHANGED,  // also the site, weather, zone and epoch
  FULL,     // clear the screen and draw every label
};

// Shown on the message line while a pass or a change computes.
inline constexpr char UPDATING_MESSAGE[] = "Updating...";

// The message line, the notice row and the separator.
inline constexpr int MESSAGE_ROW = 1;
inline constexpr int NOTICE_ROW = 2;
inline constexpr int NOTICE_COL = 31;
inline constexpr int SEPARATOR_ROW = 11;

// Row 11 of double lines, and the single bars at columns 25, 42 and 59 of
// rows 3 to 10 standing on it.
void draw_frame();
// Every label of the upper screen.
void draw_labels();

// The circumstance values: zone name, local and UTC time and date, Julian
// date and LST on every call; past Redraw::STEP also the site, weather, zone
// and epoch values; then the month calendar, forced by Redraw::FULL.
void show_circumstances(const Circumstances& c, Redraw how);
// Dawn, dusk and night length (local hours), written when the twilight
// answer was computed afresh or when forced.
void show_twilight(const Circumstances& c, bool force);
// Blanks the dawn, dusk and night length values (twilight display off).
void clear_twilight();

// The run-control values, written when they differ from the value last
// shown or when forced.
void show_nstep(bool force);
void show_pause(bool force);
void show_step_size(bool force);

// "NEW CIRCUMSTANCES" on row 2, or its erasure; written only when the state
// asked for differs from the last one.
void show_new_circumstances(bool on);
// The notice again as it stands, on a screen just cleared.
void redraw_new_circumstances();

// Tests: the displays forget what they last showed.
void main_screen_reset_for_tests();

}  // namespace tarvo
