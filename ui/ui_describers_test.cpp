// The describers of windows, wrappers, sliders, dialogs and list boxes, on real controls.
#include <gtest/gtest.h>

#include <string>

#include "graphics/application.h"
#include "messages/trace_format.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/window.h"
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/slider.h"
#include "ui/ui_test_support.h"
#include "ui/window.h"

namespace {

const char* const kControls =
    "dialog\t931\t0\t0\t240\t120\tWS_POPUP|WS_VISIBLE\n"
    "control\tmsctls_trackbar32\t60\t5\t5\t150\t20\tWS_CHILD|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t40\t90\t40\tWS_CHILD|WS_VISIBLE|LBS_NOTIFY\n";

// A joined text of more than 78 characters is shown as its first 37, "..." and its last 37.
std::string Cut(const std::string& joined) {
  const std::string shown = joined.size() > 78 ? joined.substr(0, 37) + "..." + joined.substr(joined.size() - 37) : joined;
  return "<" + shown + ">";
}

std::string Pointer(const void* pointer) { return std::string(StrTracePointer(pointer)); }

class Described : public DialogFromText {
 protected:
  Described() : DialogFromText(kControls) {}
};

// A dialog that says it is modeless, without the main frame a modeless one registers with.
class ModelessStandIn : public FDialog {
 public:
  explicit ModelessStandIn(UINT templateId) : FDialog(templateId) { modeless_ = 1; }
};

}  // namespace

TEST_F(Described, WindowsAndTheirWrappers) {
  EXPECT_EQ(StrDescribeWindow(nullptr), "<null>");
  EXPECT_EQ(StrDescribeWindowWrapper(nullptr), "<null>");
  FWindow popup;
  ASSERT_TRUE(popup.Create("Wind", WS_POPUP | WS_VISIBLE, RECT{10, 20, 110, 70}, nullptr, 0, 0));
  // Control id, handle, style, window rectangle, text.
  const std::string window = "[0] " + Pointer(popup.m_hWnd) + " [x90000000] (10,20 - 110,70) 'Wind'";
  EXPECT_EQ(std::string(StrDescribeWindow(&popup)), Cut(window));
  // A wrapper shows its target and the target itself; one without a target is its own target.
  FWindow wrapper(&popup);
  EXPECT_EQ(std::string(StrDescribeWindowWrapper(&wrapper)),
            Cut(Cut(window).substr(1, Cut(window).size() - 2) + " " + Pointer(&popup)));
  EXPECT_EQ(std::string(StrDescribeWindowWrapperFields(popup)),
            Cut(Cut(window).substr(1, Cut(window).size() - 2) + " " + Pointer(&popup)));
  // A long text is cut in the middle.
  popup.SetText("The wind rose of the task's second leg, drawn over the chart");
  const std::string longer = "[0] " + Pointer(popup.m_hWnd) +
                             " [x90000000] (10,20 - 110,70) 'The wind rose of the task's second leg, drawn over the chart'";
  ASSERT_GT(longer.size(), 78u);
  EXPECT_EQ(std::string(StrDescribeWindowFields(popup)), Cut(longer));
  // No window: id 0, no handle, style 0, an undefined rectangle, no text.
  FWindow none;
  EXPECT_EQ(std::string(StrDescribeWindow(&none)), "<[0] [null] [x00000000] (null,null - null,null) ''>");
  popup.DestroyWindow();
}

TEST_F(Described, SlidersShowIdRangeAndPosition) {
  EXPECT_EQ(StrDescribeSlider(nullptr), "<null>");
  FSlider slider;
  ASSERT_TRUE(slider.SubclassItem(60, &dialog_, 0));
  ASSERT_TRUE(slider.ConfigureForRange(FIntegerRange(0, 100), 25));
  EXPECT_EQ(StrDescribeSlider(&slider), "<[60] [[0 : 100]] [25]>");
  ASSERT_TRUE(slider.ConfigureForRange(FIntegerRange(-30, 30), -5));
  EXPECT_EQ(StrDescribeSliderFields(slider), "<[60] [[-30 : 30]] [-5]>");
}

TEST_F(Described, DialogsShowModelessFlagTemplateAndTitle) {
  EXPECT_EQ(StrDescribeDialog(nullptr), "<null>");
  FDialog modal(913);
  EXPECT_EQ(StrDescribeDialog(&modal), "<[0] [913] ''>");
  modal.SetTitle("Map Layers");
  EXPECT_EQ(StrDescribeDialogFields(modal), "<[0] [913] 'Map Layers'>");
  ModelessStandIn modeless(914);
  EXPECT_EQ(StrDescribeDialog(&modeless), "<[1] [914] ''>");
}

TEST_F(Described, ListBoxesShowIdCountAndSelection) {
  EXPECT_EQ(StrDescribeListBox(nullptr), "<null>");
  FListBox unattached;
  EXPECT_EQ(StrDescribeListBox(&unattached), "<[0] [0] ''>");
  FListBox box;
  ASSERT_TRUE(box.Attach(10, &dialog_));
  EXPECT_EQ(StrDescribeListBox(&box), "<[10] [0] ''>");
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) ASSERT_TRUE(box.AddItem(name, 0));
  EXPECT_EQ(StrDescribeListBox(&box), "<[10] [3] ''>");
  ASSERT_TRUE(box.SetCurSel(1));
  EXPECT_EQ(StrDescribeListBoxFields(box), "<[10] [3] 'Bravo'>");
}
