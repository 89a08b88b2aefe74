// Rise, transit, set and twilight. (Being filled in; the interface is fixed.)
#include "astro/rise_set.h"

namespace tarvo {

int rise_set_info(BodyId, const Circumstances&, bool, int, RiseSetInfo& info) {
  // Cleared first so that nothing from an earlier use of info survives beside the error flag.
  info = RiseSetInfo{};
  info.flags = RS_ERROR;
  return 1;
}
int twilight(const Circumstances&, double& dawn, double& dusk, int& flags) {
  dawn = dusk = 0.0;
  flags = RS_ERROR;
  return 1;
}
void rise_set_search(BodyId, const Circumstances&, int, RiseSetInfo& info) {
  info = RiseSetInfo{};
  info.flags = RS_ERROR;
}
void rise_set_at(BodyId, double, const Circumstances&, int, double&, double&, double&, double&,
                 double&, double&, int& status) {
  // Only status is written; the six double references keep what the caller had, so read status
  // first.
  status = RISET_ERROR;
}
void riset_fixed(double, double, double, double, double&, double&, double&, double&, int& status) {
  status = RISET_ERROR;
}
void transit_at(double ra, double, const Circumstances&, double& lst_transit, double& transit_alt) {
  // On the meridian the hour angle is zero, so local sidereal time equals right ascension.
  lst_transit = ra;
  transit_alt = 0.0;
}
void rise_set_reset_for_tests() {}

}  // namespace tarvo
