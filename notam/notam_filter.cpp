// The NOTAM filter: every NOTAM shown, then hidden for each reason its settings or the pilot's
// marks give, counted under the first reason that hid it.
#include "notam/notam_filter.h"

#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_document.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_level.h"
#include "airspace_formats/string_ids.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/date.h"
#include "foundation/dword_list.h"
#include "foundation/import_status.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_list.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "map/map_document.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "notam/notam_entity.h"
#include "notam/notam_vocabularies.h"
#include "notam/string_ids.h"
#include "platform/core/text_format.h"

namespace {

// Decides which NOTAMs of an airspace are shown. ApplyNotamFilter reads the chart's settings once
// and hands them to a NotamFilter, which clears each NOTAM's earlier reasons and then tries area,
// dates, times, ceiling, Q codes and the pilot's marks in that order. The order matters, because a
// NOTAM is counted under the first setting that hid it. The set of airspace that visible NOTAMs
// refer to is rebuilt after the pass, since it depends on what is hidden. The reason numbers are
// stored in the NOTAM, whose reason texts depend on them.
enum Reason : DWORD {
  kOutsideArea = 3,
  kOutsideDates = 4,
  kOutsideTimes = 5,
  kAboveCeiling = 6,
  kExcludedCategory = 7,
  kExcludedCriteria = 8,
};
// 24 * 3600 seconds. As the default end of the time window it lies after every start within a day,
// so it hides nothing.
constexpr LONG kDayEnd = 86400;

// The chart's setting split at its commas (brackets round it, as lists are stored, dropped);
// empty without one.
FStringList ReadSetting(const FChartManager& manager, const char* key) {
  FStringList elements;
  manager.ReadChartList(key, CString(), elements);
  return elements;
}

// Element 0 of a limit: "0" applies it, anything else (a missing element too) is no limit.
BOOL LimitApplies(const FStringList& setting) { return setting.GetAt(0).Trim() == "0"; }

// A number written by the limits page, or the fallback when the element is empty.
double ReadNumber(const FStringList& setting, int index, double fallback) {
  const CString text = setting.GetAt(index).Trim();
  return text.IsEmpty() ? fallback : platform::ParseDouble(text.GetString());
}

// Eight digits; empty (no day given) is undefined, not today.
FDate ReadDay(const FStringList& setting, int index) {
  const CString text = setting.GetAt(index).Trim();
  return text.IsEmpty() ? FDate() : FDate::FromText(text, 0);
}

// "h:mm:ss" (hours may pass 24) or plain seconds after midnight.
LONG ReadSeconds(const FStringList& setting, int index, LONG fallback) {
  CString text = setting.GetAt(index).Trim();
  if (text.IsEmpty()) return fallback;
  // Each further part multiplies what came before by 60: "09:59:00" goes 9, 599, 35940, and
  // "24:00:00" gives 86400. "10:00" leaves the loop at 600 after two parts and is multiplied once
  // more, to 36000. Text without a colon is a single part and stays as it is.
  LONG seconds = 0;
  int parts = 0;
  // At most three parts are read. After the last one, start stands one past the length, which ends
  // the loop.
  for (int start = 0; start <= text.GetLength() && parts < 3; ++parts) {
    int colon = text.Find(':', start);
    if (colon < 0) colon = text.GetLength();
    seconds = seconds * 60 + static_cast<LONG>(platform::ParseInteger(text.Mid(start, colon - start).GetString()));
    start = colon + 1;
  }
  // "10:00" is ten hours; "36000" is seconds.
  for (int i = parts; i < 3 && text.Find(':') >= 0; ++i) seconds *= 60;
  return seconds;
}

// The identifiers of the definitions whose code the setting lists (case respected).
FDWORDList ExcludedIds(const FDefinitionSet& set, const FStringList& setting) {
  FStringList codes;
  for (int i = 0; i < static_cast<int>(setting.GetCount()); ++i) {
    const CString code = setting.GetAt(i).Trim();
    // Blank elements are left out, so a stray comma as in "F,,R" doesn't make an empty code to
    // look up.
    if (!code.IsEmpty()) codes.AddTail(code);
  }
  return set.FindIdsByField(codes, 0);
}

// What one run needs from the chart, read before the first NOTAM is looked at. An undefined first
// or last day leaves that end of the range open.
struct Settings {
  FGridRect area;
  BOOL areaApplies = FALSE;
  BOOL datesApply = FALSE;
  FDate firstDay;
  FDate lastDay;
  BOOL timesApply = FALSE;
  LONG startTime = 0;
  LONG endTime = kDayEnd;
  BOOL ceilingApplies = FALSE;
  LONG ceiling = 0;
  FDWORDList categories;
  FDWORDList criteria;
};

Settings ReadSettings(const FChartManager& manager) {
  Settings settings;
  settings.area = GetNotamCoordLimitsRect();
  // An area without extent counts as no limit; otherwise it could hide nearly every NOTAM.
  settings.areaApplies = !settings.area.IsUndefined() && !settings.area.IsEmpty();
  const FStringList dates = ReadSetting(manager, kNotamDateLimitsKey);
  settings.datesApply = LimitApplies(dates);
  // The days are read even when the date limit is off, because the time limits compare against
  // them: "1,20260401,20260510,20260512" hides nothing by date but still says on which days the
  // times count. They stand in elements 2 and 3; element 1 isn't read here.
  settings.firstDay = ReadDay(dates, 2);
  settings.lastDay = ReadDay(dates, 3);
  const FStringList times = ReadSetting(manager, kNotamTimeLimitsKey);
  settings.timesApply = LimitApplies(times);
  settings.startTime = ReadSeconds(times, 1, 0);
  settings.endTime = ReadSeconds(times, 2, kDayEnd);
  const FStringList ceiling = ReadSetting(manager, kNotamCeilingKey);
  settings.ceilingApplies = LimitApplies(ceiling);
  settings.ceiling = static_cast<LONG>(ReadNumber(ceiling, 1, 0));
  settings.categories = ExcludedIds(GetNotamQCategories(), ReadSetting(manager, kNotamXCategoriesKey));
  settings.criteria = ExcludedIds(GetNotamQCriteria(), ReadSetting(manager, kNotamXCriteriaKey));
  return settings;
}

// An undefined day equals no day, not even another undefined one, so a time limit without its day
// has no effect.
BOOL SameDay(const FDate& a, const FDate& b) { return a.IsDefined() && b.IsDefined() && a.Equals(b); }

// A base at the ceiling counts as above it: with a ceiling of 2450 a base of 2450 ft is hidden and
// one of 2449 ft is not. A NOTAM without a base stays, and an unlimited base is above any ceiling,
// whatever its figure in feet.
BOOL AboveCeiling(const FAirspaceLevel& base, LONG ceiling) {
  if (base.IsEmpty()) return FALSE;
  return base.GetLevelType() == level_types::kUnlimited || base.GetFeetByType() >= ceiling;
}

// The six "filtered on" counts in their order, then "hidden" and "protected".
struct CountNames {
  // The names are the keys of the status counts, so setting, adding and dropping must use the same
  // text. Building them once for the run ensures that.
  CString total = StrLoad(kIdsTotalWord) + " " + StrPluralFromId(kIdsNotamWord);
  // The index is the count number passed to HideFor; a change in this order must be made there
  // too.
  CString filtered[6] = {
      StrFormatId1(kIdsFilteredOn, StrLoad(kIdsTaskArea)),
      StrFormatId1(kIdsFilteredOn, StrPluralFromId(kIdsDateNoun)),
      StrFormatId1(kIdsFilteredOn, StrPluralFromId(kIdsTimeNoun)),
      StrFormatId1(kIdsFilteredOn, StrLoad(kIdsCeilingWord)),
      StrFormatId1(kIdsFilteredOn, StrLoad(kIdsQLineCategory)),
      StrFormatId1(kIdsFilteredOn, StrLoad(kIdsQLineSelection)),
  };
  CString hidden = StrLoad(kIdsHiddenWord);
  CString isProtected = StrLoad(kIdsProtectedWord);
};

// Serves one run. It holds references to the airspace, the status and the settings, which must all
// outlive it, and Run must choose the marks before any NOTAM is filtered.
class NotamFilter {
 public:
  NotamFilter(FAirspace& airspace, FImportStatus& status, const Settings& settings)
      : airspace_(airspace), status_(status), settings_(settings) {}

  void Run() {
    status_.SetCount(names_.total, 0);
    for (const CString& name : names_.filtered) status_.SetCount(name, 0);
    // The hidden count stays in the status at 0, while filtered counts still at 0 are dropped
    // after the pass. The protected count isn't set up here, so it appears only once a NOTAM is
    // protected.
    status_.SetCount(names_.hidden, 0);
    const BOOL old = (airspace_.GetNotamFlags() & FAirspace::kNotamOldBulletin) != 0;
    marks_ = old ? &airspace_.GetNotamArchiveMap() : &airspace_.GetNotamStatusMap();
    FAirspaceCursor cursor(airspace_.GetEntities());
    while (cursor.NextAirspaceEntity()) {
      if (!cursor.CurrentHasType(airspace_types::kNotam)) continue;
      if (auto* notam = dynamic_cast<FNotamEntity*>(cursor.GetCurrentEntity())) Filter(*notam);
    }
    // Must follow the whole pass, since it reads the final hidden state of each NOTAM.
    RefreshVisibleNotams(airspace_);
    for (const CString& name : names_.filtered) status_.DropCountIfZero(name);
    status_.LogCounts(StrTitleCaseKeeping(StrLoad(kIdsFilteredWord), nullptr) + " " + StrLoad(kIdsNotamWord));
  }

 private:
  // The reason joins the NOTAM's; the count grows only when this reason hid it first.
  void HideFor(FNotamEntity& notam, DWORD reason, int count) {
    // Hide answers TRUE only for a NOTAM that was still shown. One outside the area with a base
    // above the ceiling gets reasons 3 and 6 but counts only under the task area.
    if (notam.Hide(reason)) status_.AddToCount(names_.filtered[count], 1);
  }

  void Filter(FNotamEntity& notam) {
    status_.AddToCount(names_.total, 1);
    // Drops the reasons of the previous run. Without it, settings since relaxed would go on hiding
    // the NOTAM, and Hide would not report a first reason.
    notam.Show();
    if (settings_.areaApplies && !FGridRect::Intersects(notam.GetBounds(), settings_.area, TRUE))
      HideFor(notam, kOutsideArea, 0);
    const FDate& from = notam.GetValidFromDate();
    const FDate& to = notam.GetValidToDate();
    if (settings_.datesApply) {
      // A missing day on either side hides nothing. The NOTAM goes on to the other tests here, so
      // it can collect further reasons and the pilot's marks.
      if (settings_.firstDay.IsDefined() && to.IsDefined() && settings_.firstDay.IsAfter(to))
        HideFor(notam, kOutsideDates, 1);
      if (settings_.lastDay.IsDefined() && from.IsDefined() && settings_.lastDay.IsBefore(from)) {
        HideFor(notam, kOutsideDates, 1);
        // A NOTAM starting after the last day is finished here: it gets no later reason, and its H
        // and P marks are neither applied nor counted.
        return;
      }
    }
    if (settings_.timesApply) {
      const FTime& start = notam.GetValidFromTime();
      const FTime& end = notam.GetValidToTime();
      // The times matter only on the border days. On the last day a NOTAM is out when it starts at
      // or after the end of the window.
      if (SameDay(from, settings_.lastDay) && start.IsDefined() && settings_.endTime <= start.GetSeconds())
        HideFor(notam, kOutsideTimes, 2);
      // On the first day it is out when it ends at or before the start of the window: an end at
      // 36000 (10:00) is hidden by a start at 10:00, but not by one at 09:59, which is 35940.
      if (SameDay(to, settings_.firstDay) && end.IsDefined() && settings_.startTime >= end.GetSeconds())
        HideFor(notam, kOutsideTimes, 2);
    }
    if (settings_.ceilingApplies && AboveCeiling(notam.GetBase(), settings_.ceiling))
      HideFor(notam, kAboveCeiling, 3);
    // The Q codes count only with a Q line; without one, the values held are not the NOTAM's own
    // statement.
    if (notam.HasQLine() && settings_.categories.Includes(FDWORDList::ToElement(notam.GetQCategory())))
      HideFor(notam, kExcludedCategory, 4);
    if (notam.HasQLine() && settings_.criteria.Includes(FDWORDList::ToElement(notam.GetQCriteria())))
      HideFor(notam, kExcludedCriteria, 5);
    // Element 1 of the NOTAM's line holds the mark letters in any order, so "A0003/26,VHP" carries
    // both H and P.
    const CString letters = FNestedCSVList(marks_->GetValue(notam.GetName()), FALSE, FALSE).GetAt(1);
    if (letters.Find('H') >= 0) {
      // Hides directly instead of through HideFor, because the pilot's marks are counted even on a
      // NOTAM that a setting has already hidden.
      notam.Hide(FNotamEntity::kHiddenByPilot);
      status_.AddToCount(names_.hidden, 1);
    }
    if (letters.Find('P') >= 0) {
      // The reasons stay listed, but protection outranks them, so a NOTAM with both marks is
      // visible and counted under both names.
      notam.SetProtected(TRUE);
      status_.AddToCount(names_.isProtected, 1);
    }
  }

  FAirspace& airspace_;
  FImportStatus& status_;
  const Settings& settings_;
  const CountNames names_;
  // Null until Run picks the status or the archive map; Filter uses it without a check.
  FDefinitionMap* marks_ = nullptr;
};

// Each entity a drawing of the NOTAM refers to, down its children.
void AddDrawingReferences(const FDrawingEntity& entity, FVoidHash& shown) {
  // The walk starts at the NOTAM itself, and an entity that isn't an airspace drawing adds nothing
  // of its own, but its children are still visited.
  if (const auto* drawing = dynamic_cast<const FAirspaceDrawing*>(&entity)) {
    const FPointerList& references = drawing->GetReferences();
    for (POSITION pos = references.GetHeadPosition(); pos;) {
      void* referenced = references.GetNext(pos);
      // The address is the key as well as the value, so a membership test needs just the pointer.
      if (referenced) shown.Insert(reinterpret_cast<DWORD_PTR>(referenced), referenced);
    }
  }
  const FEntityOblist& children = entity.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    if (const FDrawingEntity* child = FEntityList::EntityAt(children.GetNext(pos))) AddDrawingReferences(*child, shown);
  }
}

}  // namespace

FGridRect GetNotamCoordLimitsRect() {
  FChartManager* manager = CurrentChartManager();
  const FChart* chart = manager ? manager->GetCurrentChart() : nullptr;
  ROroDocument* document = GetActiveMapDocument();
  if (!chart || !manager->GetChartProfile() || !document) return FGridRect::Undefined();
  const FStringList limits = ReadSetting(*manager, kNotamCoordLimitsKey);
  if (!LimitApplies(limits)) return FGridRect::Undefined();
  // The first corner supplies north and west, the second south and east. The setting lists them as
  // north, south, east, west, so "0,51.5" moves only the northern edge.
  const FGeoRect edges = chart->GetGeoRect();
  const double north = ReadNumber(limits, 1, edges.GetFirstCorner().GetLatitude());
  const double south = ReadNumber(limits, 2, edges.GetSecondCorner().GetLatitude());
  const double east = ReadNumber(limits, 3, edges.GetSecondCorner().GetLongitude());
  const double west = ReadNumber(limits, 4, edges.GetFirstCorner().GetLongitude());
  // The degrees become grid coordinates only here, through the active map document, so that the
  // area can be compared with NOTAM bounds.
  return FGridRect(document->GeoToGrid(FGeoPoint(north, west)), document->GeoToGrid(FGeoPoint(south, east)));
}

void ApplyNotamFilter(FAirspace* airspace, FImportStatus& status) {
  FChartManager* manager = CurrentChartManager();
  if (!airspace || !manager || !manager->GetCurrentChart() || !manager->GetChartProfile()) return;
  // A local that lives until Run returns, as the filter keeps only a reference to it.
  const Settings settings = ReadSettings(*manager);
  NotamFilter(*airspace, status, settings).Run();
}

void RefreshVisibleNotams(FAirspace& airspace) {
  FVoidHash& shown = airspace.GetShownSet();
  // Emptied first, so that airspace named only by NOTAMs hidden since the last time drops out.
  shown.RemoveAll();
  FAirspaceCursor cursor(airspace.GetEntities());
  while (cursor.NextAirspaceEntity()) {
    if (!cursor.CurrentHasType(airspace_types::kNotam)) continue;
    auto* notam = dynamic_cast<FNotamEntity*>(cursor.GetCurrentEntity());
    // IsHidden takes protection and the test mode into account, so a protected NOTAM still brings
    // in its airspace despite its reasons.
    if (!notam || notam->IsHidden()) continue;
    FPointerList& references = notam->GetReferences();
    for (POSITION pos = references.GetHeadPosition(); pos;) {
      void* referenced = references.GetNext(pos);
      if (referenced) shown.Insert(reinterpret_cast<DWORD_PTR>(referenced), referenced);
    }
    // Adds what the drawings refer to, beyond the NOTAM's own list taken above.
    AddDrawingReferences(*notam, shown);
  }
}
