// The NOTAM filter over small airspaces: which NOTAMs each setting and mark hides, with which
// reasons, and how they are counted.
#include "notam/notam_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "charts/chart.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "map/map_document.h"
#include "notam/notam_level.h"
#include "notam/notam_test_support.h"
#include "notam/notam_vocabularies.h"
#include "platform/core/text_format.h"

namespace {

using Settings = std::map<std::string, std::string>;
using Counts = std::map<std::string, long>;
// Apart from 0 on purpose: a filtered count that stays at zero is removed from the status, whereas
// the hidden count stays there with 0.
constexpr long kAbsent = -1;

// The table test goes through all six for each case, so a count that grows unexpectedly is noticed
// even where the case doesn't mention it.
const char* const kFilteredCounts[] = {
    "filtered on task area", "filtered on dates",          "filtered on times",
    "filtered on ceiling",   "filtered on Q-line category", "filtered on Q-line selection",
};

// Gives each test an airspace with a current chart, whose profile holds the settings. A test
// stores settings as text, adds NOTAMs and perhaps mark lines, runs ApplyNotamFilter, and then
// reads the reasons from the NOTAMs and the counts from the status. Settings go in as strings so
// that the reading of the profile is tested along with the filter.
class NotamFilterTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    // The filter returns at once without a current chart, so nearly all tests here depend on this.
    UseChart();
  }
  // A NOTAM of the name with a 2 km circle at the grid point.
  FNotamEntity* AddShapedNotam(const CString& name, double x = 150000, double y = 100000) {
    FNotamEntity* notam = AddNotam(name);
    // The circle gives the NOTAM bounds to compare with the area. Any message about it goes into
    // the same status that the filter later fills.
    notam->GenerateCircle(status, FGridPoint(x, y), 2000, nullptr);
    return notam;
  }
  void Store(const Settings& settings) {
    for (const auto& [key, value] : settings) manager->WriteChartString(key.c_str(), value.c_str());
  }
  // "lat,long" of a grid point, as the limits page writes degrees.
  std::string Degrees(double x, double y, bool latitude) const {
    const FGeoPoint geo = manager->GetCurrentChart()->GridToGeo(FGridPoint(x, y));
    // Ten decimals of a degree are about a hundredth of a millimetre on the ground, so rounding
    // can't move an edge across a NOTAM.
    return platform::FormatText("%.10f", latitude ? geo.GetLatitude() : geo.GetLongitude());
  }
  // The area from (x1, y1) north-west to (x2, y2) south-east.
  std::string Area(double x1, double y1, double x2, double y2) const {
    // The order is north, south, east, west, as the filter reads it. The north-west corner
    // therefore supplies the first and last figures and the south-east corner the two between.
    return "0," + Degrees(x1, y1, true) + "," + Degrees(x2, y2, true) + "," + Degrees(x2, y2, false) + "," +
           Degrees(x1, y1, false);
  }
  static std::vector<DWORD> Reasons(const FNotamEntity* notam) {
    std::vector<DWORD> reasons;
    const FDWORDList& list = notam->GetHideReasons();
    // Kept in the order the reasons were added, so comparisons also check the order of the
    // filter's tests.
    for (int i = 0; i < list.GetCount(); ++i) reasons.push_back(list.GetValueAt(i));
    return reasons;
  }
  long Count(const char* name) const {
    const FItemList& counts = status.GetCounts();
    for (POSITION pos = counts.GetHeadPosition(); pos;) {
      const auto* count = static_cast<const FItem*>(counts.GetNext(pos));
      // The item's identifier holds the count itself.
      if (count->GetName() == name) return count->GetId();
    }
    return kAbsent;
  }
};

void SetValidity(FNotamEntity& notam, const FDate& fromDay, LONG fromSeconds, const FDate& toDay, LONG toSeconds) {
  // The getters give access to the entity's own fields, and assigning through them changes the
  // NOTAM.
  notam.GetValidFromDate() = fromDay;
  notam.GetValidFromTime() = FTime::FromSeconds(fromSeconds);
  notam.GetValidToDate() = toDay;
  notam.GetValidToTime() = FTime::FromSeconds(toSeconds);
}

// Looks the identifier up by its code, so that the cases don't depend on the numbering of the
// vocabulary.
LONG CategoryId(const char* code) { return GetNotamQCategories().FindIdByField(code, 0); }
LONG CriteriaId(const char* code) { return GetNotamQCriteria().FindIdByField(code, 0); }

// One NOTAM named X under one set of settings. An empty prepare leaves the NOTAM as added, and a
// null line puts no marks for it into that map. The expected hidden state isn't listed, as it
// follows from the reasons and the protection.
struct FilterCase {
  const char* what;
  Settings settings;
  std::function<void(FNotamEntity&)> prepare;
  const char* statusLine;
  const char* archiveLine;
  bool oldBulletin;
  std::vector<DWORD> reasons;
  bool protectedAfter;
  Counts counts;  // kAbsent: the count is not in the status
};

TEST_F(NotamFilterTest, EachSettingAndMarkHidesForItsReason) {
  const FDate may10 = FDate::FromNumbers(10, 5, 2026), may11 = FDate::FromNumbers(11, 5, 2026);
  const FDate may1 = FDate::FromNumbers(1, 5, 2026);
  // Sets a Q line with codes R and CA, which the category and criteria cases exclude or, with a
  // lower-case "r", fail to match.
  const auto rQLine = [](FNotamEntity& n) {
    n.SetHasQLine(TRUE);
    n.SetQCategory(CategoryId("R"));
    n.SetQCriteria(CriteriaId("CA"));
  };
  // Returns a prepare function that keeps just the pointer to the text. That holds because it is
  // called with string literals, which live as long as the program.
  const auto base = [](const char* text) { return [text](FNotamEntity& n) { n.SetBaseLevel(FNotamLevel(text)); }; };
  // Covers x from 0 to 50000 and y from 150000 to 200000. The NOTAM's 2 km circle at (150000,
  // 100000) lies well outside it.
  const std::string outside = Area(0, 200000, 50000, 150000);
  const std::vector<FilterCase> cases = {
      {"no settings: only H hides",
       {},
       [&](FNotamEntity& n) {
         // Everything a setting could object to is present, a Q line and an unlimited base
         // included, so reason 9 alone shows that missing settings limit nothing.
         rQLine(n);
         n.SetBaseLevel(FNotamLevel("UNL"));
         SetValidity(n, may11, 0, may11, 3600);
       },
       "X,NH", nullptr, false, {9}, false,
       {{"total NOTAMs", 1}, {"hidden", 1}, {"protected", kAbsent}}},
      {"validity ending on the first day at 10:00, times from 10:00",
       {{"NOTAMDateLimits", "1,20260401,20260510,20260512"}, {"NOTAMTimeLimits", "0,10:00:00,24:00:00"}},
       [&](FNotamEntity& n) { SetValidity(n, may1, 0, may10, 36000); }, nullptr, nullptr, false, {5}, false,
       {{"filtered on times", 1}, {"hidden", 0}}},
      {"the same, times from 09:59",
       {{"NOTAMDateLimits", "1,20260401,20260510,20260512"}, {"NOTAMTimeLimits", "0,09:59:00,24:00:00"}},
       [&](FNotamEntity& n) { SetValidity(n, may1, 0, may10, 36000); }, nullptr, nullptr, false, {}, false,
       {{"filtered on times", kAbsent}}},
      {"starting after the last day: no later reason, P not applied",
       {{"NOTAMDateLimits", "0,20260401,20260501,20260510"}, {"NOTAMCeiling", "0,2450"}},
       [&](FNotamEntity& n) {
         // Starting on 11 May is after the last day, 10 May. The base of 3000 ft is above the
         // ceiling of 2450 too, but the filter has finished with this NOTAM by then.
         SetValidity(n, may11, 0, may11, 3600);
         n.SetBaseLevel(FNotamLevel("3000FT AMSL"));
       },
       "X,P", nullptr, false, {4}, false,
       {{"filtered on dates", 1}, {"filtered on ceiling", kAbsent}, {"protected", kAbsent}}},
      {"ended before the first day",
       {{"NOTAMDateLimits", "0,20260401,20260511,20260512"}},
       [&](FNotamEntity& n) { SetValidity(n, may1, 0, may10, 3600); }, "X,P", nullptr, false, {4}, true,
       {{"filtered on dates", 1}, {"protected", 1}}},
      {"area and ceiling count once under task area",
       {{"NOTAMCoordLimits", outside}, {"NOTAMCeiling", "0,2450"}},
       base("5000FT AMSL"), nullptr, nullptr, false, {3, 6}, false,
       {{"filtered on task area", 1}, {"filtered on ceiling", kAbsent}}},
      {"H on a NOTAM already hidden still counts",
       {{"NOTAMCeiling", "0,2450"}},
       base("5000FT AMSL"), "X,VH", nullptr, false, {6, 9}, false,
       {{"filtered on ceiling", 1}, {"hidden", 1}}},
      {"a base at the ceiling", {{"NOTAMCeiling", "0,2450"}}, base("2450FT AMSL"), nullptr, nullptr, false, {6},
       false, {{"filtered on ceiling", 1}}},
      {"a base below the ceiling", {{"NOTAMCeiling", "0,2450"}}, base("2449FT AMSL"), nullptr, nullptr, false, {},
       false, {{"filtered on ceiling", kAbsent}}},
      {"an unlimited base under any ceiling", {{"NOTAMCeiling", "0,999999"}}, base("UNL"), nullptr, nullptr, false,
       {6}, false, {{"filtered on ceiling", 1}}},
      {"the ceiling switched off", {{"NOTAMCeiling", "1,2450"}}, base("UNL"), nullptr, nullptr, false, {}, false, {}},
      {"category and criteria excluded",
       {{"NOTAMXCategories", "F,R,I"}, {"NOTAMXCriteria", "CA"}},
       rQLine, nullptr, nullptr, false, {7, 8}, false,
       {{"filtered on Q-line category", 1}, {"filtered on Q-line selection", kAbsent}}},
      {"codes compare with case", {{"NOTAMXCategories", "r"}}, rQLine, nullptr, nullptr, false, {}, false, {}},
      {"no Q line: never by category or criteria",
       {{"NOTAMXCategories", "R"}, {"NOTAMXCriteria", "CA"}},
       [&](FNotamEntity& n) {
         // The codes stay set and only the Q line is taken away, so nothing but its absence can
         // explain why the NOTAM stays visible.
         rQLine(n);
         n.SetHasQLine(FALSE);
       },
       nullptr, nullptr, false, {}, false, {}},
      {"an old bulletin reads the archive's marks", {}, nullptr, "X,N", "X,HP", true, {9}, true,
       {{"hidden", 1}, {"protected", 1}}},
      {"an old bulletin ignores the status's marks", {}, nullptr, "X,HP", nullptr, true, {}, false,
       {{"hidden", 0}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each key is blanked before the case stores its own, or a limit from the case before would
    // still apply.
    for (const char* key : {kNotamCoordLimitsKey, kNotamDateLimitsKey, kNotamTimeLimitsKey, kNotamCeilingKey,
                            kNotamXCategoriesKey, kNotamXCriteriaKey})
      manager->WriteChartString(key, "");
    Store(c.settings);
    // Removes the previous case's NOTAM; otherwise the total would not be 1. The mark maps are
    // emptied for the same reason.
    Airspace().RemoveNotams(FALSE);
    Airspace().GetNotamStatusMap().RemoveAll();
    Airspace().GetNotamArchiveMap().RemoveAll();
    Airspace().SetNotamFlags(c.oldBulletin ? FAirspace::kNotamOldBulletin : 0);
    if (c.statusLine) Airspace().GetNotamStatusMap().AddDefinition(c.statusLine, TRUE);
    if (c.archiveLine) Airspace().GetNotamArchiveMap().AddDefinition(c.archiveLine, TRUE);
    FNotamEntity* notam = AddShapedNotam("X");
    if (c.prepare) c.prepare(*notam);
    // Renewed after the NOTAM is made, so that the status holds only what the filter writes.
    status = FImportStatus();

    ApplyNotamFilter(&Airspace(), status);

    EXPECT_EQ(Reasons(notam), c.reasons);
    EXPECT_EQ(notam->IsProtected() != 0, c.protectedAfter);
    // Hidden exactly when there is a reason and no protection. The old bulletin case with HP has
    // reason 9 and is still visible.
    EXPECT_EQ(notam->IsHidden() != 0, !c.reasons.empty() && !c.protectedAfter);
    EXPECT_EQ(Count("total NOTAMs"), 1);
    for (const char* name : kFilteredCounts) {
      const auto expected = c.counts.find(name);
      // A filtered count that the case doesn't name must be missing from the status, not merely
      // zero.
      EXPECT_EQ(Count(name), expected == c.counts.end() ? kAbsent : expected->second) << name;
    }
    // Covers the names outside the six, such as "hidden" and "protected", which are checked only
    // where a case lists them.
    for (const auto& [name, value] : c.counts) EXPECT_EQ(Count(name.c_str()), value) << name;
  }
}

TEST_F(NotamFilterTest, CountsEveryNotamAndLogsUnderFilteredNotam) {
  Store({{"NOTAMCeiling", "0,2450"}});
  FNotamEntity* low = AddShapedNotam("A0001/26");
  FNotamEntity* high = AddShapedNotam("A0002/26");
  FNotamEntity* marked = AddShapedNotam("A0003/26");
  low->SetBaseLevel(FNotamLevel("SFC"));
  high->SetBaseLevel(FNotamLevel("FL100"));
  // H and P together: the NOTAM is counted under both names. It has no base set, so the ceiling
  // doesn't touch it and the ceiling count comes from the FL100 one alone.
  Airspace().GetNotamStatusMap().AddDefinition("A0003/26,VHP", TRUE);

  ApplyNotamFilter(&Airspace(), status);

  EXPECT_EQ(Count("total NOTAMs"), 3);
  EXPECT_EQ(Count("filtered on ceiling"), 1);
  EXPECT_EQ(Count("hidden"), 1);
  EXPECT_EQ(Count("protected"), 1);
  EXPECT_FALSE(low->IsHidden());
  EXPECT_TRUE(high->IsHidden());
  EXPECT_FALSE(marked->IsHidden());  // protected wins over its H
  const std::string log = ReadWhole(programFolder.File("log.txt"));
  // The log writes its subjects and count names in title case.
  EXPECT_NE(log.find("////  Filtered Notam counts"), std::string::npos) << log;
  EXPECT_NE(log.find("----  Filtered on Ceiling: 1"), std::string::npos);
}

TEST_F(NotamFilterTest, TheAreaDefaultsToTheChartsEdges) {
  EXPECT_TRUE(GetNotamCoordLimitsRect().IsUndefined());  // no key: no limit
  // The switch alone, with no edges after it, turns the limit on with the whole chart as its area.
  Store({{"NOTAMCoordLimits", "0"}});
  const FGridRect whole = GetNotamCoordLimitsRect();
  ASSERT_FALSE(whole.IsUndefined());
  const FGeoRect edges = manager->GetCurrentChart()->GetGeoRect();
  const FGridPoint northWest = GetActiveMapDocument()->GeoToGrid(edges.GetFirstCorner());
  EXPECT_NEAR(whole.Left(), northWest.GetX(), 1);
  EXPECT_NEAR(whole.Top(), northWest.GetY(), 1);
  // Only the north edge given: the others stay the chart's.
  Store({{"NOTAMCoordLimits", "0," + Degrees(150000, 100000, true)}});
  const FGridRect half = GetNotamCoordLimitsRect();
  // The expected edge goes through the same text and the same conversion as the setting, so a
  // difference can't come from rounding the degrees.
  EXPECT_NEAR(half.Top(), GetActiveMapDocument()->GeoToGrid(FGeoPoint(platform::ParseDouble(Degrees(150000, 100000, true)), edges.GetFirstCorner().GetLongitude())).GetY(), 1);
  EXPECT_NEAR(half.Bottom(), whole.Bottom(), 1);

  FNotamEntity* inside = AddShapedNotam("A0001/26", 150000, 50000);
  // Its circle reaches down to about y = 178000, still far north of the edge at 100000, while the
  // other NOTAM at 50000 lies within the area.
  FNotamEntity* north = AddShapedNotam("A0002/26", 150000, 180000);
  ApplyNotamFilter(&Airspace(), status);
  EXPECT_EQ(Reasons(inside), std::vector<DWORD>{});
  EXPECT_EQ(Reasons(north), std::vector<DWORD>{3});
}

TEST_F(NotamFilterTest, NothingWithoutAChart) {
  FNotamEntity* notam = AddShapedNotam("A0001/26");
  // A reason set by hand. A run of the filter would clear it first, so finding it afterwards shows
  // that the NOTAM was not touched.
  notam->Hide(4);
  document.SetChartManager(nullptr);
  ApplyNotamFilter(&Airspace(), status);
  // Put back at once, so the document is without its manager only during the call under test.
  document.SetChartManager(manager.get());
  EXPECT_EQ(Reasons(notam), std::vector<DWORD>{4});
  EXPECT_EQ(Count("total NOTAMs"), kAbsent);
}

TEST_F(NotamFilterTest, AVisibleNotamShowsTheAirspaceItRefersTo) {
  FAirspaceZone* danger = AddZone("EGD123", 15, 150000, 100000, 5000);
  FAirspaceZone* other = AddZone("EGD124", 15, 100000, 100000, 5000);
  FNotamEntity* shown = AddShapedNotam("A0001/26");
  FNotamEntity* hidden = AddShapedNotam("A0002/26");
  shown->AddReference(danger);
  hidden->AddReference(other);
  // Both zones are referred to in the same way; only the H mark on the second NOTAM keeps its zone
  // out of the shown set.
  Airspace().GetNotamStatusMap().AddDefinition("A0002/26,H", TRUE);
  ApplyNotamFilter(&Airspace(), status);
  // ApplyNotamFilter rebuilds the shown set itself, so no separate refresh is needed before
  // asking.
  EXPECT_TRUE(Airspace().IsShown(danger));
  EXPECT_FALSE(Airspace().IsShown(other));
}

}  // namespace
