// Database files of any bytes: every record read from them is loaded into
// object X or Y, alternately. A record may be malformed in any way; what
// is looked for is a crash, undefined behaviour, or an object left with a
// name that is not terminated; the places of the objects so loaded are then
// computed, as the screen would at its next pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "time/report.h"
#include "objects/database.h"
#include "objects/objects.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  objects_reset_for_tests();
  set_report_sink(nullptr);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  if (!file) return 0;
  std::string record;
  BodyId which = OBJ_X;
  while (db_read_record(file, record) == 0) {
    if (record.size() >= DB_LINE_SIZE) std::abort();
    object_from_record(which, record);
    which = which == OBJ_X ? OBJ_Y : OBJ_X;
  }
  std::fclose(file);
  for (BodyId b : {OBJ_X, OBJ_Y}) {
    const UserObject& o = user_object(b);
    for (const ObjectName* name : {&o.fixed.name, &o.elliptical.name, &o.hyperbolic.name,
                                   &o.parabolic.name})
      if (name->back() != '\0') std::abort();
  }
  // A whole input as one record too, commas and line ends and all.
  object_from_record(OBJ_X, bytes);
  // 2025 Jan 1, 0h UT, and the moment the elements of object X name as
  // theirs, wherever a record put it.
  const UserObject& x = user_object(OBJ_X);
  for (double mjd : {45657.5, x.fixed.epoch, x.elliptical.epoch, x.hyperbolic.T, x.parabolic.T}) {
    for (BodyId b : {OBJ_X, OBJ_Y}) {
      if (!object_is_defined(b)) continue;
      double lpd, psi, rp, rho, lam, bet, size, mag;
      object_position(mjd, b, lpd, psi, rp, rho, lam, bet, size, mag);
    }
  }
  return 0;
}
