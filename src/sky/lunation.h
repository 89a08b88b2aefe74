// The short lunation series: the moments of new and full moon behind the
// month calendar's marks.
#pragma once

namespace tarvo {

// MJDs (UT) of the new moon of the lunation nearest mjd and of the full
// moon that follows it.
void moon_phases(double mjd, double& new_moon, double& full_moon);

// MJD (UT) of new moon k, or of the full moon after new moon k - 0.5 when k
// ends in .5; k = 0 is the new moon of 1900 January 1. t is k / 1236.85,
// Julian centuries from 1900.
double lunation_mjd(double t, double k);

// MJD (UT) of the first quarter after new moon k - 0.25 when k ends in .25,
// or of the last quarter when it ends in .75; t as for lunation_mjd.
double quarter_mjd(double t, double k);

}  // namespace tarvo
