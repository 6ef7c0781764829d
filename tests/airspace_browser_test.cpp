// The airspace browser that Chart > Airspace > Browse opens, over the real OpenAir sample
// imported as the chart's airspace: its groups, the "&Map" button, the caption and the width
// kept between openings. The tree is read back through its messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_browser_view.h"
#include "airspace/airspace_entity.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "foundation/dword_option.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/tree_view_control.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/running_program.h"

namespace {

// One tree item as the control reports it. For an entity's node, data is the pointer to the
// FAirspaceEntity; item is the handle for selecting it or listing its children.
struct Node {
  std::string text;
  int image;
  LPARAM data;
  HTREEITEM item;
};

// Lists the direct children of an item in the tree's order, or the top-level groups for a null
// parent. It asks for the first item and then follows TVGN_NEXT until the control returns null, so
// a parent without children gives an empty list.
std::vector<Node> Children(HWND tree, HTREEITEM parent) {
  std::vector<Node> nodes;
  WPARAM how = parent ? TVGN_CHILD : TVGN_ROOT;
  for (auto item = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(parent)));
       item; item = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    // The control writes the text here, at most 255 characters and the closing null. The node
    // keeps its own string, so each round can use a new buffer.
    char text[256] = {};
    TVITEM query;
    query.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query));
    nodes.push_back({text, query.iImage, query.lParam, item});
  }
  return nodes;
}

std::vector<std::string> Texts(const std::vector<Node>& nodes) {
  std::vector<std::string> texts;
  for (const Node& node : nodes) texts.push_back(node.text);
  return texts;
}

// Opens the browser and reaches its controls by their dialog ids. The tests call StartProgram
// themselves, which lets a test stage its charts before the program starts.
class AirspaceBrowser : public running_program::RunningProgram {
 protected:
  // The real sample as the chart's airspace, then Airspace > Browse.
  FAirspaceBrowserView* Browse(bool import = true) {
    if (import) {
      // The file is chosen before the command is sent, because the import asks for it while the
      // command runs.
      platform::testing::ChooseFiles(
          {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
      Command(kCmdImportAirspace);
    }
    if (import) {
      Command(kCmdBrowseAirspace);
    } else if (auto* main = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) {
      // Browse is greyed without a chart airspace; the frame may still be asked for.
      main->OpenAirspaceBrowser();
      Serve();
    }
    // The view is looked up among the document's views and is null if none was opened, so the
    // tests assert it before using its window.
    return FindView<FAirspaceBrowserView>(GetSkorvelanDoc());
  }
  static HWND Tree(FAirspaceBrowserView* view) { return ::GetDlgItem(view->m_hWnd, FAirspaceBrowserView::kTreeId); }
  static HWND MapButton(FAirspaceBrowserView* view) { return ::GetDlgItem(view->m_hWnd, FAirspaceBrowserView::kMapButton); }
  // TVM_SELECTITEM with TVGN_CARET makes the control send its selection notices, as a user's click
  // does, so the view reacts as it would in use.
  static void Select(HWND tree, HTREEITEM item) {
    ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    Serve();
  }
};

TEST_F(AirspaceBrowser, ShowsTheSampleZonesInTheTableGroupsWithTheirIcons) {
  StageChartsWithoutReferenceData();
  ASSERT_TRUE(StartProgram());
  FAirspaceBrowserView* view = Browse();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(GetSkorvelanDoc()->GetChartAirspace(), nullptr);
  const HWND tree = Tree(view);
  const std::vector<Node> groups = Children(tree, nullptr);
  // By hand from the file: Q is a danger area, P and GP prohibited, R restricted, W a window;
  // the reader title-cases the names; the classes A to G, C, CTR, TMZ and RMZ make controlled
  // zones, listed under their name groups.
  ASSERT_EQ(Texts(groups), (std::vector<std::string>{"Danger Areas", "Prohibited Areas", "Restricted Areas",
                                                     "Traffic Zones", "Windows"}));
  // The assertion on the five names above stops the test if a group is missing, so the indexes 0
  // to 4 are valid from here on.
  EXPECT_EQ(groups[0].image, 3);
  EXPECT_EQ(groups[1].image, 6);
  EXPECT_EQ(groups[2].image, 7);
  EXPECT_EQ(groups[3].image, 2);
  EXPECT_EQ(groups[4].image, 10);
  const std::vector<Node> danger = Children(tree, groups[0].item);
  ASSERT_EQ(Texts(danger), std::vector<std::string>{"Class Q Test"});
  EXPECT_EQ(danger[0].image, 3) << "entities take their group's icon";
  // The node holds the address of an entity, not its text, so the title is checked on the entity
  // itself.
  auto* zone = reinterpret_cast<FAirspaceEntity*>(danger[0].data);
  EXPECT_EQ(std::string(zone->GetTitle().GetString()), "Class Q Test");
  // The comparison covers the order too: P comes before Gp, so the zones in a group are not sorted
  // by name.
  EXPECT_EQ(Texts(Children(tree, groups[1].item)), (std::vector<std::string>{"Class P Test", "Class Gp Test"}));
  char caption[256] = {};
  ::GetWindowText(view->GetParentFrame()->m_hWnd, caption, sizeof caption);
  // An import not saved yet has no layer file to name.
  ASSERT_TRUE(GetSkorvelanDoc()->GetChartAirspace()->GetFilePath().IsEmpty());
  EXPECT_EQ(std::string(caption), "Airspace");
  // Children reads collapsed items as well, so the groups are opened only for the picture saved
  // below.
  for (const Node& group : groups) ::SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group.item));
  Serve();
  SavePng(view->GetParentFrame()->m_hWnd, "airspace_browser.png");
}

// Takes the selection from nothing to a group, to an entity and on to another group, and checks
// the button after each step. Only an entity may enable it.
TEST_F(AirspaceBrowser, MapFollowsTheSelectionAndEnterShowsTheEntity) {
  ASSERT_TRUE(StartProgram());
  FAirspaceBrowserView* view = Browse();
  ASSERT_NE(view, nullptr);
  const HWND tree = Tree(view);
  const std::vector<Node> groups = Children(tree, nullptr);
  ASSERT_FALSE(groups.empty());
  // Must come before the first Select, as it checks the state in which the browser opens.
  EXPECT_FALSE(::IsWindowEnabled(MapButton(view))) << "nothing selected";
  Select(tree, groups[0].item);
  EXPECT_FALSE(::IsWindowEnabled(MapButton(view))) << "a group";
  Select(tree, Children(tree, groups[0].item)[0].item);
  EXPECT_TRUE(::IsWindowEnabled(MapButton(view)));
  // BS_DEFPUSHBUTTON is 1 and BS_PUSHBUTTON is 0, so this bit tells a default push button from a
  // plain one.
  EXPECT_TRUE(::GetWindowLong(MapButton(view), GWL_STYLE) & BS_DEFPUSHBUTTON);
  // Leaving the entity has to undo both effects, the enabling and the default style.
  Select(tree, groups[1].item);
  EXPECT_FALSE(::IsWindowEnabled(MapButton(view)));
  EXPECT_FALSE(::GetWindowLong(MapButton(view), GWL_STYLE) & BS_DEFPUSHBUTTON);
}

TEST_F(AirspaceBrowser, NoChartAirspaceGivesAnEmptyTreeAndTheWidthOutlivesTheWindow) {
  StageChartsWithoutReferenceData();
  ASSERT_TRUE(StartProgram());
  // Without an import the menu command can't be used, so the browser is opened through the main
  // frame.
  FAirspaceBrowserView* view = Browse(false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetSkorvelanDoc()->GetChartAirspace(), nullptr) << "the chart names no airspace layer";
  EXPECT_TRUE(Children(Tree(view), nullptr).empty());
  EXPECT_FALSE(::IsWindowEnabled(MapButton(view)));
  RECT rect;
  ::GetWindowRect(view->m_hWnd, &rect);
  // Measured before the close button is sent, because the window is gone afterwards.
  const LONG width = rect.right - rect.left;
  // The option is read below with a default of 0. A width above 0 therefore can't match a value
  // that was never stored.
  ASSERT_GT(width, 0);
  ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(FFormView::kCloseButton, BN_CLICKED), 0);
  Serve();
  EXPECT_EQ(FindView<FAirspaceBrowserView>(GetSkorvelanDoc()), nullptr);
  // The width is kept in pixels as measured: a view 300 pixels wide must leave 300 in the option.
  EXPECT_EQ(FDwordOption("SETTINGS", "AirspaceBrowser", 0).GetValue(), static_cast<DWORD>(width));
}

}  // namespace

namespace {

// Records the hints the document sends to its views, in order, so a test can check what a command
// announced.
struct HintView : CView {
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

// Deletes the selected entity while its node stays in the tree, so the node's data points at freed
// memory. The button must then announce nothing, and the next airspace notice must remove the
// node.
TEST_F(AirspaceBrowser, MapDoesNothingForAnEntityTheAirspaceNoLongerHolds) {
  ASSERT_TRUE(StartProgram());
  FAirspaceBrowserView* view = Browse();
  ASSERT_NE(view, nullptr);
  const HWND tree = Tree(view);
  const std::vector<Node> groups = Children(tree, nullptr);
  ASSERT_FALSE(groups.empty());
  // A copy of the node, whose data gives the address to delete. After the deletion that address
  // must not be read.
  const Node entity = Children(tree, groups[0].item)[0];
  Select(tree, entity.item);
  ASSERT_TRUE(::IsWindowEnabled(MapButton(view)));
  // The deletion tells the layer (hint 5) but not the browser, whose node stays.
  GetSkorvelanDoc()->GetChartAirspace()->DeleteEntity(reinterpret_cast<FAirspaceEntity*>(entity.data), nullptr);
  Serve();
  // Added after the deletion, so the list holds the hints sent from the click on and none from the
  // deletion itself.
  HintView views;
  GetSkorvelanDoc()->AddView(&views);
  ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(FAirspaceBrowserView::kMapButton, BN_CLICKED), 0);
  Serve();
  // The view is a local object, so it must leave the document before the test returns; otherwise
  // the document would keep a pointer to a destroyed view.
  GetSkorvelanDoc()->RemoveView(&views);
  // Other hints may arrive; only 9 must not be among them.
  for (LPARAM hint : views.hints) EXPECT_NE(hint, 9) << "no freed entity is posted";

  // An airspace change notice rebuilds the tree: the node goes.
  GetSkorvelanDoc()->UpdateAllViews(nullptr, 0x000C001D, reinterpret_cast<CObject*>(1));
  // Read again, because the handles in groups date from before the rebuild.
  const std::vector<Node> rebuilt = Children(tree, nullptr);
  ASSERT_FALSE(rebuilt.empty());
  // The deleted zone was the only one in the first group, so that group goes and the next one
  // moves up to index 0.
  EXPECT_NE(rebuilt[0].text, "Danger Areas") << "its only entity was deleted";
  // The rebuilt tree has no entity selected, so the button is disabled again.
  EXPECT_FALSE(::IsWindowEnabled(MapButton(view)));
}

}  // namespace
