// Calendar arithmetic on the modified Julian date (days from 1899 Dec 31
// 12h UT, so a UT midnight ends in .5). Gregorian from 1582 Oct 15, Julian
// before; years are historical (no year 0, -1 is 1 BC).
#pragma once

namespace tarvo {

// MJD of month (1..12), day (its fraction is the time of day), year.
double cal_mjd(int month, double day, int year);
// Calendar date of an MJD; never yields year 0.
void mjd_cal(double mjd, int& month, double& day, int& year);
// Day of week, 0 Sunday to 6 Saturday; -1 before 1752 Sep 14 (MJD -53798.5).
int mjd_dow(double mjd);
// Days in the month that holds mjd (the Gregorian leap rule for every
// year, Julian ones too); 0 for a moment with no date (NaN, infinite).
int mjd_dpm(double mjd);
// Decimal year: the year plus the elapsed fraction of it. The dates of
// 1 BC get [-1, 0), and no date gets [0, 1); year_mjd reads [0, 1) as
// 1 BC too.
double mjd_year(double mjd);
double year_mjd(double year);

}  // namespace tarvo
