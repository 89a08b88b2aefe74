// Calendar arithmetic on the modified Julian date (days from 1899 Dec 31
// 12h UT). Gregorian from 1582 Oct 15, Julian before; years are historical
// (no year 0, -1 is 1 BC).
#pragma once

namespace tarvo {

// MJD of month m (1..12), day d (fraction = time of day), year y.
double cal_mjd(int month, double day, int year);
// Calendar date of an MJD.
void mjd_cal(double mjd, int& month, double& day, int& year);
// Day of week, 0 Sunday to 6 Saturday; -1 before 1752 Sep 14.
int mjd_dow(double mjd);
// Days in the month that holds mjd (Gregorian leap rule for every year).
int mjd_dpm(double mjd);
// Decimal year of an MJD, and back.
double mjd_year(double mjd);
double year_mjd(double year);

}  // namespace tarvo
