// The airspace editor in the running program, opened from Chart > Airspace > Edit over the real
// OpenAir sample: the zone's fields and caption, stepping, marks, applying with refused fields,
// labels added and moved by the map's messages, a zone deleted, a zone freed under the open
// view, and closing, which ends the editing activity.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_editor_view.h"
#include "airspace/airspace_entity.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "shapes/command.h"
#include "shapes/shape_commands.h"
#include "map/drawing_label.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/modal_script.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "shell/tool_manager.h"
#include "tests/running_program.h"

namespace {

using View = FAirspaceEditorView;

struct HintView : CView {
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    objects.push_back(object);
  }
  std::vector<LPARAM> hints;
  std::vector<CObject*> objects;
};

// The label the map's pointer tool hands over, at the place it was dropped.
struct DroppedLabel : FDrawingLabel {
  using FDrawingLabel::FDrawingLabel;
  using FDrawingLabel::SetPosition;
};

std::string Text(HWND window) {
  char text[1024] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

class AirspaceEditor : public running_program::RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    ASSERT_TRUE(StartProgram());
    platform::testing::ChooseFiles(
        {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
    Command(kCmdImportAirspace);
    airspace = GetSkorvelanDoc()->GetChartAirspace();
    ASSERT_NE(airspace, nullptr);
    airspace->CollectByKind(zones, 3, 0, 0);
    ASSERT_GE(zones.GetCount(), 5);
    GetSkorvelanDoc()->AddView(&views);
    Command(kCmdEditAirspace);
    Serve();
    view = FindView<View>(GetSkorvelanDoc());
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (GetSkorvelanDoc()) GetSkorvelanDoc()->RemoveView(&views);
    RunningProgram::TearDown();
  }
  FAirspaceEntity* ZoneAt(int index) const { return static_cast<FAirspaceEntity*>(zones.GetAtOrNull(index)); }
  std::string Caption() const { return Text(view->GetParentFrame()->m_hWnd); }
  std::string Item(int id) const { return Text(::GetDlgItem(view->m_hWnd, id)); }
  bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(view->m_hWnd, id)); }
  void Click(int id) { ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Typed by the user: the edit is marked modified.
  void Type(int id, const char* text) {
    HWND edit = ::GetDlgItem(view->m_hWnd, id);
    ::SetWindowText(edit, text);
    ::SendMessage(edit, EM_SETMODIFY, TRUE, 0);
  }
  void Key(UINT message, WPARAM key) {
    MSG msg{};
    msg.hwnd = view->m_hWnd;
    msg.message = message;
    msg.wParam = key;
    view->PreTranslateMessage(&msg);
  }
  FLabelCommand* FirstLabel(FAirspaceEntity* zone) const {
    const FCommandList& commands = zone->GetCommands();
    for (POSITION pos = commands.GetHeadPosition(); pos;)
      if (auto* label = dynamic_cast<FLabelCommand*>(static_cast<FCommand*>(commands.GetNext(pos)))) return label;
    return nullptr;
  }
  // The label as the map's pointer tool posts it: on the airspace layer, named by the layer id
  // and its serial. It leaves the layer again afterwards.
  void PostFromLayer(UINT message, FDrawingLabel& label) {
    ROroDocument* map = GetActiveMapDocument();
    ROroWindow* window = map ? map->GetMainMapWindow() : nullptr;
    ROroLayer* layer = window ? window->FindLayerById(9350) : nullptr;
    ASSERT_NE(layer, nullptr);
    layer->InsertFeature(&label, TRUE);
    view->SendMessage(message, PostedFeatureWParam(9350, &label), reinterpret_cast<LPARAM>(&label));
    EXPECT_EQ(layer->TakeFeature(&label), &label);
  }
  bool Hinted(LPARAM hint, const void* object) const {
    for (std::size_t k = 0; k < views.hints.size(); ++k)
      if (views.hints[k] == hint && views.objects[k] == object) return true;
    return false;
  }

  FAirspace* airspace = nullptr;
  FPointerList zones;
  HintView views;
  View* view = nullptr;
};

TEST_F(AirspaceEditor, OpensFromTheMenuOnTheFirstZoneAndStepsThroughAll) {
  EXPECT_EQ(GetSkorvelanDoc()->GetProcessManager()->GetProcessKind(), FProcessManager::kProcessAirspaceEditing);
  FAirspaceEntity* first = ZoneAt(0);
  const std::string name = first->GetQualifiedName().GetString();
  const std::string count = std::to_string(zones.GetCount());
  EXPECT_EQ(Caption(), "Airspace Editor - " + name + " - 1/" + count);
  EXPECT_EQ(Item(View::kName), name);
  EXPECT_EQ(Item(View::kTitle), std::string(first->GetInheritedTitle().GetString()));
  EXPECT_EQ(Item(View::kLabel), std::string(first->GetInheritedLabel().GetString()));
  EXPECT_EQ(Item(View::kBase), std::string(first->GetEffectiveBase().Format().GetString()));
  EXPECT_EQ(Item(View::kTop), std::string(first->GetEffectiveTop().Format().GetString()));
  HWND type = ::GetDlgItem(view->m_hWnd, View::kType);
  const LRESULT selected = ::SendMessage(type, CB_GETCURSEL, 0, 0);
  ASSERT_NE(selected, CB_ERR);
  EXPECT_EQ(static_cast<DWORD>(::SendMessage(type, CB_GETITEMDATA, selected, 0)), first->GetEffectiveType());
  EXPECT_FALSE(Enabled(View::kUp));
  EXPECT_FALSE(Enabled(View::kApply)) << "nothing changed yet";
  EXPECT_TRUE(Enabled(View::kDown));
  EXPECT_TRUE(Hinted(0x10018, first)) << "the zone is marked on the map";
  SavePng(view->GetParentFrame()->m_hWnd, "airspace_editor.png");

  const auto beeps = platform::testing::RecordedBeeps().size();
  Key(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(platform::testing::RecordedBeeps().size(), beeps + 1) << "Page Up on the first zone beeps";
  Key(WM_KEYDOWN, VK_END);
  EXPECT_EQ(view->GetCurrentIndex(), zones.GetCount() - 1);
  EXPECT_EQ(Caption(), "Airspace Editor - " + std::string(ZoneAt(view->GetCurrentIndex())->GetQualifiedName().GetString()) +
                           " - " + count + "/" + count);
  Key(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  Click(View::kDown);
  EXPECT_EQ(view->GetCurrentIndex(), 1);

  // A mark shows in the caption and is found again from another zone.
  Click(View::kSetMark);
  EXPECT_NE(Caption().find(" (M) - 2/"), std::string::npos) << Caption();
  Key(WM_KEYDOWN, VK_HOME);
  EXPECT_TRUE(Enabled(View::kFindMark));
  Click(View::kFindMark);
  EXPECT_EQ(view->GetCurrentIndex(), 1);
  EXPECT_FALSE(Enabled(View::kFindMark)) << "no other zone carries the mark";

  // Closing ends the activity and drops the marks on the map.
  views.hints.clear();
  views.objects.clear();
  Click(FFormView::kCloseButton);
  Serve();
  Serve();
  EXPECT_EQ(FindView<View>(GetSkorvelanDoc()), nullptr);
  EXPECT_NE(GetSkorvelanDoc()->GetProcessManager()->GetProcessKind(), FProcessManager::kProcessAirspaceEditing);
  EXPECT_TRUE(Hinted(4, reinterpret_cast<void*>(static_cast<INT_PTR>(9350))));
}

TEST_F(AirspaceEditor, ApplyRefusesAnEmptyTitleAndABadLevelButAppliesTheRest) {
  FAirspaceEntity* zone = ZoneAt(0);
  const CString title = zone->GetInheritedTitle();
  const CString top = zone->GetEffectiveTop().Format();
  // Another zone's level text as the new base.
  const CString base = ZoneAt(1)->GetEffectiveTop().Format();
  ASSERT_NE(zone->GetEffectiveBase().Format(), base);
  platform::testing::ForgetShownMessageBoxes();
  Type(View::kTitle, "");
  Type(View::kBase, base.GetString());
  Type(View::kTop, "high");
  ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(View::kTitle, EN_CHANGE), 0);
  EXPECT_TRUE(Enabled(View::kApply));
  Click(View::kApply);
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "W0220  Warning - you cannot apply null 'title' text");
  EXPECT_EQ(boxes[1].text, "W0220  Warning - you cannot apply null 'top' text");
  EXPECT_EQ(zone->GetInheritedTitle(), title);
  EXPECT_EQ(zone->GetEffectiveBase().Format(), base);
  EXPECT_EQ(zone->GetEffectiveTop().Format(), top);
  EXPECT_FALSE(Enabled(View::kApply));

  // A new title reaches the zone, and the views are told the names changed.
  views.hints.clear();
  views.objects.clear();
  Type(View::kTitle, "Renamed Zone");
  Click(View::kApply);
  EXPECT_EQ(zone->GetInheritedTitle(), CString("Renamed Zone"));
  EXPECT_TRUE(Hinted(36, nullptr));
  EXPECT_EQ(view->GetCurrentIndex(), 0) << "the zone stays current after the reload";
}

TEST_F(AirspaceEditor, LabelsAreAddedMovedByTheMapAndPickedFromAnotherZone) {
  FAirspaceEntity* zone = ZoneAt(0);
  const int labels = zone->CountLabels();
  ASSERT_GE(labels, 1);
  FLabelCommand* first = FirstLabel(zone);
  const FGridPoint anchor = first->GetCentre();
  Click(View::kNewLabel);
  Serve();
  ASSERT_EQ(zone->CountLabels(), labels + 1);
  EXPECT_EQ(view->GetLabelCount(), labels + 1);
  const FGridPoint added = view->GetCurrentLabel()->GetCentre();
  EXPECT_DOUBLE_EQ(added.GetX(), anchor.GetX() + 500);
  EXPECT_DOUBLE_EQ(added.GetY(), anchor.GetY() - 500);

  // The map's drag: the label goes to the feature's position; hint 22 with the layer.
  DroppedLabel dragged(nullptr, zone, first);
  dragged.SetPosition(FGridPoint(anchor.GetX() + 1234, anchor.GetY() + 99));
  views.hints.clear();
  views.objects.clear();
  PostFromLayer(WM_MAP_FEATURE_MOVED, dragged);
  EXPECT_DOUBLE_EQ(first->GetCentre().GetX(), anchor.GetX() + 1234);
  EXPECT_DOUBLE_EQ(first->GetCentre().GetY(), anchor.GetY() + 99);
  EXPECT_TRUE(Hinted(22, reinterpret_cast<void*>(static_cast<INT_PTR>(9350))));

  // An arrow moves the current label one step; arrows in an edit do not.
  Serve();
  const FGridPoint before = view->GetCurrentLabel()->GetCentre();
  ::SetFocus(::GetDlgItem(view->m_hWnd, View::kDown));
  Key(WM_KEYDOWN, VK_RIGHT);
  EXPECT_GT(view->GetCurrentLabel()->GetCentre().GetX(), before.GetX());
  EXPECT_DOUBLE_EQ(view->GetCurrentLabel()->GetCentre().GetY(), before.GetY());

  // A label of another zone picked on the map makes that zone current.
  FAirspaceEntity* other = ZoneAt(3);
  ASSERT_NE(FirstLabel(other), nullptr);
  FDrawingLabel picked(nullptr, other, FirstLabel(other));
  // One the layer does not hold (rebuilt since it was posted) is not read.
  const int current = view->GetCurrentIndex();
  view->SendMessage(WM_MAP_FEATURE_PICKED, PostedFeatureWParam(9350, &picked), reinterpret_cast<LPARAM>(&picked));
  EXPECT_EQ(view->GetCurrentIndex(), current);
  PostFromLayer(WM_MAP_FEATURE_PICKED, picked);
  EXPECT_EQ(view->GetCurrentIndex(), 3);
  EXPECT_EQ(view->GetCurrentLabel(), FirstLabel(other));

  const int otherLabels = other->CountLabels();
  Click(View::kDeleteLabel);
  Serve();
  EXPECT_EQ(other->CountLabels(), otherLabels - 1);
  EXPECT_EQ(view->GetLabelCount(), otherLabels - 1);
}

TEST_F(AirspaceEditor, DeletingAZoneAsksAndAZoneFreedUnderTheViewIsNeverRead) {
  const int count = static_cast<int>(zones.GetCount());
  FAirspaceEntity* zone = ZoneAt(0);
  const std::string name = zone->GetQualifiedName().GetString();
  platform::testing::ForgetShownMessageBoxes();
  platform::testing::AnswerMessageBoxes({IDNO});
  Click(View::kDeleteZone);
  ASSERT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].text,
            "Q0210  Do you want to delete the airspace zone '" + name + "'?");
  EXPECT_EQ(view->GetZoneCount(), count) << "No keeps the zone";
  platform::testing::AnswerMessageBoxes({IDYES});
  Click(View::kDeleteZone);
  Serve();
  EXPECT_EQ(view->GetZoneCount(), count - 1);
  EXPECT_EQ(airspace->FindEntity(zone, TRUE), nullptr);

  // A zone deleted behind the view's back (its features dropped by hint 5 first): the refresh
  // makes the list again and never reads the freed zone.
  FAirspaceEntity* shown = view->GetCurrentZone();
  ASSERT_NE(shown, nullptr);
  airspace->DeleteEntity(shown, nullptr);
  GetSkorvelanDoc()->UpdateAllViews(nullptr, 4, reinterpret_cast<CObject*>(static_cast<INT_PTR>(9350)));
  EXPECT_EQ(view->GetZoneCount(), count - 2);
  ASSERT_NE(view->GetCurrentZone(), nullptr);
  EXPECT_NE(view->GetCurrentZone(), shown);
  // A NOTAM notice reloads the zones at once.
  GetSkorvelanDoc()->UpdateAllViews(nullptr, 0x000D001D, reinterpret_cast<CObject*>(static_cast<INT_PTR>(2)));
  EXPECT_EQ(view->GetZoneCount(), count - 2);
}

}  // namespace

namespace {

// The window rectangle in the MDI client's coordinates.
RECT InClient(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::MapWindowPoints(nullptr, ::GetParent(window), corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

TEST_F(AirspaceEditor, TheNotamViewerDocksBesideItAndNeitherTakesTheFlightsName) {
  auto* main = dynamic_cast<FSkorvelanMain*>(GetMainFrame());
  ASSERT_NE(main, nullptr);
  const std::string editorCaption = Caption();
  Command(kCmdOpenNotamViewer);
  CWnd* editor = main->FindFrameOfKind(4);
  CWnd* viewer = main->FindFrameOfKind(5);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(viewer, nullptr);
  SavePng(app_->m_pMainWnd->m_hWnd, "editor_and_notam_viewer.png");
  // Both claim the bottom edge: the one docked last stays, the other makes way (minimised).
  EXPECT_FALSE(viewer->IsIconic());
  EXPECT_TRUE(editor->IsIconic());
  const RECT shown = InClient(viewer->m_hWnd), iconic = InClient(editor->m_hWnd);
  const bool apart = iconic.right <= shown.left || iconic.left >= shown.right || iconic.bottom <= shown.top ||
                     iconic.top >= shown.bottom;
  EXPECT_TRUE(apart) << "the minimised editor lies clear of the viewer";
  const std::string viewerCaption = Text(viewer->m_hWnd);

  // The document's title changes as a flight opens and closes: the panes keep their own captions.
  for (const char* title : {"18BF14K1.igc", ""}) {
    static_cast<CDocument*>(GetSkorvelanDoc())->SetTitle(title);
    Serve();
    EXPECT_EQ(Text(viewer->m_hWnd), viewerCaption) << title;
    EXPECT_EQ(Caption(), editorCaption) << title;
  }
}
