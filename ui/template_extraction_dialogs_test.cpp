// Reading reference data out of templates through dialogs that end before they show: the units
// table 10045 as items, the waypoint record 1194 as a format ordered by the statics' top edges.
#include "ui/template_extraction_dialogs.h"

#include <memory>

#include <gtest/gtest.h>

#include "foundation/record_format.h"
#include "foundation/template_statics.h"
#include "graphics/application.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/main_window_stand_in.h"
#include "ui/ui_test_support.h"

namespace {

// Statics out of top order, two of them at one height.
const char* const kShuffledRecord =
    "dialog\t907\t0\t0\t120\t80\tWS_POPUP|WS_CAPTION\tRecord\n"
    "control\tStatic\t3\t7\t40\t100\t8\tWS_VISIBLE\tthird\n"
    "control\tStatic\t1\t7\t7\t100\t8\tWS_VISIBLE\tfirst\n"
    "control\tButton\t9\t7\t60\t40\t14\tWS_VISIBLE|BS_PUSHBUTTON\tOK\n"
    "control\tStatic\t4\t60\t20\t50\t8\tWS_VISIBLE\tsecond a\n"
    "control\tStatic\t2\t7\t20\t50\t8\tWS_VISIBLE\tsecond b\n";

// Notes whether its dialog ever became visible, and otherwise behaves as the plain extract dialog.
class ShownRecorder : public FStaticExtractDialog {
 public:
  using FStaticExtractDialog::FStaticExtractDialog;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_SHOWWINDOW comes for hiding too, with a zero wParam, so only a nonzero one counts.
    if (message == WM_SHOWWINDOW && wParam) shown = true;
    return FStaticExtractDialog::WindowProc(message, wParam, lParam);
  }
  bool shown = false;
};

class ShuffledRecord : public FRecordDefinitionDialog {
 public:
  // The base gets template id 0 because InitModalIndirect supplies the template from memory. The
  // template is a member, so it is still alive when GetDefinition runs DoModal.
  ShuffledRecord() : FRecordDefinitionDialog(0, "shuffled"), template_(platform::testing::TemplateFromText(kShuffledRecord)) {
    InitModalIndirect(&template_);
  }

 private:
  platform::DialogTemplate template_;
};

// Turns lists and formats into plain pairs of id and text, so one comparison covers the ids, the
// texts and their order.
class TemplateExtraction : public ::testing::Test {
 protected:
  void SetUp() override { AnswerErrorBoxes(); }
  static std::vector<std::pair<LONG, std::string>> Entries(const FItemList& items) {
    std::vector<std::pair<LONG, std::string>> entries;
    for (int k = 0; k < items.GetCount(); ++k)
      entries.emplace_back(items.GetItemAt(k)->GetId(), items.GetItemAt(k)->GetNameRef().GetString());
    return entries;
  }
  static std::vector<std::pair<LONG, std::string>> Fields(const FFieldList& format) {
    std::vector<std::pair<LONG, std::string>> fields;
    for (int k = 0; k < format.GetFieldCount(); ++k)
      fields.emplace_back(format.GetField(k)->GetId(), format.GetField(k)->GetDisplayName().GetString());
    return fields;
  }

  // GetExtract reports a missing template through GetApplication, so an application lives as long
  // as each test.
  FApplication app_;
};

}  // namespace

// The extract must hold every static of the template without a WM_SHOWWINDOW that shows the
// dialog, and must equal what ExtractTemplateStatics gives for the same template.
TEST_F(TemplateExtraction, UnitsTableGivesTheStaticsUnshown) {
  platform::testing::MainWindowStandIn main;
  ShownRecorder dialog(10045);
  const FItemList extract = dialog.GetExtract();
  EXPECT_FALSE(dialog.shown);
  const auto entries = Entries(extract);
  ASSERT_EQ(entries.size(), 12u);
  // The twelve ids run without a gap from 10080 (k = 0) to 10091 (k = 11).
  for (size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k].first, static_cast<LONG>(10080 + k));
  EXPECT_EQ(entries[3].second, "Wind,(knots,kts,1.943844)");
  FItemList direct;
  ASSERT_EQ(ExtractTemplateStatics(10045, &direct), 1);
  EXPECT_EQ(entries, Entries(direct));
  EXPECT_TRUE(ShownBoxTexts().empty());
}

// A failed DoModal would be reported through app_ and leave a box text. An empty list without a
// box therefore means the dialog ended with IDOK while no static reached SubclassStatic.
TEST_F(TemplateExtraction, WithoutAnOverlappedMainWindowTheExtractStaysEmpty) {
  FStaticExtractDialog dialog(10045);
  EXPECT_TRUE(dialog.GetExtract().IsEmpty());
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(TemplateExtraction, MissingTemplateIsReportedOnce) {
  platform::testing::MainWindowStandIn main;
  // Two dialogs fail in the same way, yet the list below holds one text: the application shows a
  // box for this error code once.
  for (int run = 0; run < 2; ++run) {
    FStaticExtractDialog dialog(59999);
    EXPECT_TRUE(dialog.GetExtract().IsEmpty());
  }
  EXPECT_EQ(ShownBoxTexts(),
            (std::vector<std::string>{"E0508  Definition error detected at: 'SttcXtrctDlg:GetXtrct:E001'"}));
  // GetDefinition does not look at the result of DoModal, so a missing template still gives a
  // format, with no fields in it.
  FRecordDefinitionDialog record(59999, "none");
  std::unique_ptr<FFieldList> format(record.GetDefinition());
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->GetFieldCount(), 0);
}

// The expected ids jump from 9165 down to 1277 and later from 1119 up to 9166, so neither
// ascending nor descending ids could give this order; the top edges do.
TEST_F(TemplateExtraction, WaypointRecordFieldsFromTopToBottom) {
  platform::testing::MainWindowStandIn main;
  FRecordDefinitionDialog dialog(1194, "waypoint record");
  std::unique_ptr<FFieldList> format(dialog.GetDefinition());
  ASSERT_NE(format, nullptr);
  EXPECT_TRUE(format->NameIs("waypoint record"));
  EXPECT_EQ(Fields(*format), (std::vector<std::pair<LONG, std::string>>{{9164, "label"},
                                                                        {9165, "name"},
                                                                        {1277, "number"},
                                                                        {1278, "type"},
                                                                        {1280, "source"},
                                                                        {1118, "exactpoint"},
                                                                        {1119, "description"},
                                                                        {9166, "latitude"},
                                                                        {9167, "longitude"},
                                                                        {1281, "elevation"}}));
  // Fields count from 0, so 9 is the tenth and last one, elevation.
  EXPECT_EQ(format->GetField(9)->GetPart5(), "Height");
  EXPECT_EQ(dialog.GetDefinition(), nullptr);  // handed over once
}

// The template lists its statics as 3, 1, 4, 2 with tops 40, 7, 20, 20. Sorted by top that gives
// 1, then 4 and 2, then 3; 4 stays before 2 because it comes first in the template. Button 9 is no
// static and gives no field.
TEST_F(TemplateExtraction, FieldOrderFollowsTopsNotTemplateOrder) {
  platform::testing::MainWindowStandIn main;
  ShuffledRecord dialog;
  std::unique_ptr<FFieldList> format(dialog.GetDefinition());
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(Fields(*format), (std::vector<std::pair<LONG, std::string>>{
                                 {1, "first"}, {4, "second a"}, {2, "second b"}, {3, "third"}}));
}
