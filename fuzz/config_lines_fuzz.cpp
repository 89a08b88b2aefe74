// A configuration file of any bytes, read as read_config reads one (its
// lines bounded, comments skipped, each line applied with apply_field_spec)
// on a scratch state, then the run controls shown for what it set.
#include <cstdio>
#include <string>

#include "driver/field_settings.h"
#include "driver/main_screen.h"
#include "fuzz_support.h"
#include "time/text_file.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::reset_program_state();
  std::string contents(fuzz::as_text(data, size));
  std::FILE* file = fmemopen(contents.data(), contents.size(), "r");
  if (!file) return 0;
  std::string line;
  while (read_text_line(file, CONFIG_LINE_KEEP, line)) apply_config_line(line);
  std::fclose(file);
  draw_labels();
  show_nstep(true);
  show_step_size(true);
  show_pause(true);
  return 0;
}
