#pragma once
// The NOTAM filter: which of the chart's NOTAMs the pilot sees. Its settings are six strings of
// the current chart's section of the chart profile (area, dates, times, ceiling, excluded Q
// categories and criteria); the pilot's own marks (H hidden, P protected) come from the status
// map, or from the archive map while the last bulletin is older than the status file. The marks
// themselves are kept by the airspace: FAirspace::MarkNotamViewed, SetNotamHidden and
// SetNotamProtected (airspace/airspace.h, notam/notam_status_files.cpp).
#include "airspace/airspace.h"
#include "geo/grid_rect.h"

class FImportStatus;

// The filter's settings keys in the chart's section.
inline constexpr char kNotamCoordLimitsKey[] = "NOTAMCoordLimits";
inline constexpr char kNotamDateLimitsKey[] = "NOTAMDateLimits";
inline constexpr char kNotamTimeLimitsKey[] = "NOTAMTimeLimits";
inline constexpr char kNotamCeilingKey[] = "NOTAMCeiling";
inline constexpr char kNotamXCategoriesKey[] = "NOTAMXCategories";
inline constexpr char kNotamXCriteriaKey[] = "NOTAMXCriteria";

// The filter's area in grid coordinates: undefined without a chart or chart profile, or when
// the area switch is "1"; missing elements take the chart's edges.
FGridRect GetNotamCoordLimitsRect();

// Shows or hides every NOTAM of the airspace with its reasons, and puts the counts ("total
// NOTAMs", "filtered on …", "hidden", "protected") into the status, logged under "Filtered
// NOTAM". Nothing without a current chart or chart profile.
void ApplyNotamFilter(FAirspace* airspace, FImportStatus& status);

// The shown set afresh: the airspace that the visible NOTAMs (and their drawings) refer to, so
// that a zone of a hidden type named by a visible NOTAM is drawn.
void RefreshVisibleNotams(FAirspace& airspace);
