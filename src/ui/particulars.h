// The project's particulars (工程名称, 塔机型号, 计算, 校核, 日期) as the user last entered them in
// the all-cases window, kept between runs, so that every sheet the window makes carries them.
#pragma once

#include <QString>

#include "compute/all_cases.h"

namespace cranebase::ui {

// The particulars last entered, or none; the date is today's. A sheet is dated the day it is
// made: a date carried over from an earlier run would date it wrongly without anyone noticing.
TProjectParticulars RememberedParticulars();

// Keeps the particulars for later runs, all but the date.
void RememberParticulars(const TProjectParticulars& particulars);

// Today as a sheet's date: "2026-12-17".
QString TodayText();

}  // namespace cranebase::ui
