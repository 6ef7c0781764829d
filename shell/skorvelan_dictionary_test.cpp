// The application's record formats after the base formats, and the logbook report's columns.
#include "shell/skorvelan_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/value_kinds.h"
#include "graphics/text_extent.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win/painting.h"

namespace {

// Each test gets a fixture, and with it an application object, of its own.
class AppDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    app.OnInit("");
    // Reset after OnInit, so that each test starts from the harness's reset state and not from
    // what start-up left there.
    platform::testing::ResetHarness();
  }
  FApplication app;
};

std::vector<std::string> Names(const FFormatList& formats) {
  std::vector<std::string> names;
  // GetNext hands back the current place and moves the position on; it turns null after the last
  // element, which ends the loop. An empty list gives no names.
  for (POSITION at = formats.GetHeadPosition(); at;)
    names.push_back(static_cast<const FFieldList*>(FPointerList::ElementAt(formats.GetNext(at)))->GetName().str());
  // The names keep the list's order, which the comparison of whole vectors below depends on.
  return names;
}

// The expected list starts from a plain FDictionary, so a change to the base formats does not
// break this test. The eleven names after it must come in building order, with the waypoint record
// between the waypoint entity and the logbook record.
TEST_F(AppDictionary, TheApplicationFormatsFollowTheBaseFormats) {
  const FDictionary base;
  const FSkorvelanDictionary dictionary;
  std::vector<std::string> expected = Names(*base.GetFormats());
  for (const char* name : {"flight composite summary", "engine analysis summary", "engine noise data",
                           "smooth tour block", "track analysis block", "track interpolation block", "wind vector",
                           "wind estimate", "waypoint entity", "waypoint record", "logbook record"})
    expected.push_back(name);
  EXPECT_EQ(Names(*dictionary.GetFormats()), expected);

  const FFieldList* noise = dictionary.FindFormat("engine noise data");
  ASSERT_NE(noise, nullptr);
  ASSERT_EQ(noise->GetFieldCount(), 1);
  EXPECT_EQ(noise->GetField(0)->GetId(), 103);
  EXPECT_EQ(noise->GetField(0)->GetDisplayName(), "noise levels");
  EXPECT_EQ(noise->GetField(0)->GetKind(), kKindCompressedList);
  // Ids start at 3 in this format, so index 9 is the field with id 12. GetName gives the whole
  // comma-separated specification, and its fourth part is the 10 from the table's entry.
  EXPECT_EQ(dictionary.FindFormat("engine analysis summary")->GetField(9)->GetName(), "burns,257,,10");
  EXPECT_EQ(dictionary.FindFormat("wind estimate")->GetField(0)->GetDetail(), "wind vector");
  // A full field array, with no unnamed place to end it: this shows that the reading stops at the
  // array's size.
  EXPECT_EQ(dictionary.FindFormat("logbook record")->GetFieldCount(), 15);
  // Covers the base formats as well as the application's: field ids up to 2 are not to be used by
  // any of them.
  for (const std::string& name : expected) {
    const FFieldList* format = dictionary.FindFormat(name.c_str());
    for (int i = 0; format && i < format->GetFieldCount(); ++i) EXPECT_GT(format->GetField(i)->GetId(), 2) << name;
  }
  // Building both dictionaries must not have shown a message box.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

// The type of each field is its static's top edge in pixels: 7 + 10 i dialog units of the
// 8-point dialog font at 96 DPI.
TEST_F(AppDictionary, TheWaypointRecordComesFromItsTemplateInTheOrderOfTheTopEdges) {
  const FSkorvelanDictionary dictionary;
  const FFieldList* format = dictionary.FindFormat("waypoint record");
  ASSERT_NE(format, nullptr);
  std::vector<std::pair<LONG, std::string>> fields;
  std::vector<int> tops;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    fields.emplace_back(format->GetField(i)->GetId(), format->GetField(i)->GetName().str());
    // The kind stands in for the top edge here, so the fields' order can be checked against their
    // places in the template.
    tops.push_back(format->GetField(i)->GetKind());
  }
  // The ids jump from 9165 to 1277 and back to 9166, so sorting by id would not give this order.
  EXPECT_EQ(fields, (std::vector<std::pair<LONG, std::string>>{
                        {9164, "label"}, {9165, "name"}, {1277, "number"}, {1278, "type"}, {1280, "source"},
                        {1118, "exactpoint"}, {1119, "description"}, {9166, "latitude"}, {9167, "longitude"},
                        {1281, "elevation,,,,,Height"}}));
  // The tenth field's name has six comma-separated parts, the last being "Height"; the display
  // name is the first part alone.
  EXPECT_EQ(format->GetField(9)->GetDisplayName(), "elevation");
  // A vertical dialog unit is 12 / 8 pixels: 7 units are 10.5, rounded to 11.
  EXPECT_EQ(tops, (std::vector<int>{11, 26, 41, 56, 71, 86, 101, 116, 131, 146}));
}

// Takes a column from the table, the month column outside it, and 4711, an id in neither place.
TEST_F(AppDictionary, ColumnsHaveHeadingsSamplesAndTheWiderOfTheirWidths) {
  const FSkorvelanDictionary dictionary;
  EXPECT_EQ(dictionary.GetColumnHeading(1145), "Site");
  EXPECT_EQ(dictionary.GetColumnSample(1145), "HINTON IN THE HEDGESgg");
  EXPECT_EQ(dictionary.GetColumnHeading(1150), "Month");
  EXPECT_EQ(dictionary.GetColumnSample(1150), "Monthgg");
  EXPECT_EQ(dictionary.GetColumnHeading(4711), "");
  EXPECT_EQ(dictionary.GetColumnSample(4711), "gg");

  CDC dc;
  dc.Attach(::GetDC(nullptr));
  // Expected widths are measured in the same context by the same function, so the test does not
  // depend on the font's actual pixel sizes.
  const auto width = [&dc](const char* text) { return GetDCTextExtent(&dc, text).cx; };
  EXPECT_EQ(dictionary.GetColumnWidth(&dc, 4711), width("gg"));
  EXPECT_EQ(dictionary.GetColumnWidth(&dc, 1145), width("HINTON IN THE HEDGESgg"));  // the sample is wider
  EXPECT_EQ(dictionary.GetColumnWidth(&dc, 1146), width("Launchgg"));                // the heading is wider
  EXPECT_EQ(dictionary.GetColumnWidth(nullptr, 1145), 0);
  ::ReleaseDC(nullptr, dc.Detach());
}

}  // namespace
