/*
 * Runs the airspace browser, a tree of the chart's airspace from which an entity is shown on the
 * map or in the inspector. A change of selection only switches the map button; OnMap and
 * OnDoubleClick first look the selected item up in the current airspace, because the tree can be
 * older than the airspace's contents. OnUpdate rebuilds the tree on chart, airspace and NOTAM
 * hints, then renews the button and the caption. The window's width is read from the settings at
 * the start and stored again on WM_DESTROY.
 */
#include "airspace_ui/airspace_browser_view.h"

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_inspect_dialog.h"
#include "charts/string_ids.h"
#include "shapes/entity_list.h"
#include "foundation/dword_option.h"
#include "foundation/paths.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/title_case.h"
#include "messages/update_hints.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_pointer.h"
#include "platform/win/tree_view_control.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"

IMPLEMENT_DYNCREATE(FAirspaceBrowserFrame)
IMPLEMENT_DYNCREATE(FAirspaceBrowserView)

namespace {

constexpr char kWidthSection[] = "SETTINGS";
constexpr char kWidthKey[] = "AirspaceBrowser";
constexpr INT_PTR kNotamCodeClear = 8;
constexpr WPARAM kLayerWindowKind = 1;
constexpr int kIconWidth = 17;
constexpr int kIconGrow = 10;
constexpr int kTreeAlignment = 15;
constexpr int kButtonAlignment = 12;

FAirspace* ChartAirspace() {
  return FAirspace::GetChartAirspace();
}

LONG WindowWidth(const CWnd& window) {
  if (!window.m_hWnd) return 0;
  RECT rect;
  window.GetWindowRect(&rect);
  return rect.right - rect.left;
}

// Searches depth first: an entity, then its children, then the next entity. Only pointers held by
// the airspace are followed, while the item is merely compared, so an item no longer held gives
// null.
FDrawingEntity* FindByItem(const FEntityOblist& list, const FItem* item) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(list.GetNext(pos));
    if (static_cast<const FItem*>(entity) == item) return entity;
    if (FDrawingEntity* found = FindByItem(entity->GetChildList(), item)) return found;
  }
  return nullptr;
}

// The airspace's entity that is the item; the item itself is never read.
FAirspaceEntity* HeldEntity(const FAirspace& airspace, const FItem* item) {
  return FAirspaceEntity::From(FindByItem(airspace.GetEntities(), item));
}

}  // namespace

FAirspaceBrowserView::FAirspaceBrowserView() : FFormView(kFormId, 0) {
  OnCommandId(kMapButton, [this] { OnMap(); });
}

void FAirspaceBrowserView::OnInitialUpdate() {
  FFormView::OnInitialUpdate();
  // The icons are created before the tree receives them, and the tree is subclassed before
  // BuildTree, since Build does nothing without a window.
  icons_.Create(kIconsBitmap, kIconWidth, kIconGrow, RGB(255, 255, 0));
  tree_.SubclassItem(kTreeId, this, &icons_, kTreeAlignment);
  mapButton_.SubclassItemAligned(kMapButton, this, kButtonAlignment);
  closeButton_.SubclassItemAligned(kCloseButton, this, kButtonAlignment);
  SetTitle(StrTitleCase(StrLoad(kIdsAirspaceWord), CString(), CString()));
  ShowCaption();
  BuildTree();
  // OnDestroyView writes the same section and key, so the width carries over to the next opening.
  const LONG width = static_cast<LONG>(FDwordOption(kWidthSection, kWidthKey, static_cast<DWORD>(WindowWidth(*this))).GetValue());
  SendFrameSettings(this, kFrameAirspaceBrowser, kFormId, 1, width, 50);
  UpdateMapButton();
}

void FAirspaceBrowserView::ShowCaption() {
  const FAirspace* airspace = ChartAirspace();
  ShowTitleWith(airspace ? PathGetTitle(StrLower(airspace->GetFilePath())) : CString(), " - ");
}

void FAirspaceBrowserView::BuildTree(BOOL withNotams) { tree_.Build(ChartAirspace(), withNotams); }

void FAirspaceBrowserView::UpdateMapButton() {
  // Only a leaf enables the button and makes it the default. Otherwise the default state is taken
  // away before disabling, so that a disabled button is not left as the default.
  if (tree_.IsLeafSelected()) {
    EnableItem(kMapButton, TRUE);
    MakeDefaultButton(kMapButton);
  } else {
    ClearDefaultButton(kMapButton);
    DisableItem(kMapButton);
  }
}

void FAirspaceBrowserView::OnMap() {
  FItem* selected = tree_.GetSelectedData();
  FAirspace* airspace = ChartAirspace();
  // A node may outlive its entity (a NOTAM merge frees zones without a rebuild of the tree):
  // the item is only compared with the airspace's entities until one of them is it.
  FAirspaceEntity* entity = airspace && selected && !tree_.IsGroupItem(selected) ? HeldEntity(*airspace, selected) : nullptr;
  FMainFrame* main = GetMainFrame();
  // Nothing is sent for a group, for an item the airspace no longer holds, or without a main
  // frame.
  if (!entity || !main) return;
  // Posted, so the main frame handles the hint after this method has returned. The message carries
  // the entity's bare pointer and does not keep the entity alive.
  main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintOfferObject), reinterpret_cast<LPARAM>(entity));
  // Sent and not posted, because the window is needed at once. It is then told of the entity only
  // if its subject is the airspace layer; a window of this kind may be showing something else.
  auto* layerWindow = reinterpret_cast<CWnd*>(main->SendMessage(WM_GET_DIALOG_OF_KIND, kLayerWindowKind, 0));
  if (layerWindow && layerWindow->m_hWnd &&
      layerWindow->SendMessage(WM_QUERY_WINDOW_SUBJECT, 0, 0) == static_cast<LRESULT>(FAirspace::kLayerNameId))
    layerWindow->PostMessage(WM_INSPECT_OBJECT, 0, reinterpret_cast<LPARAM>(entity));
}

void FAirspaceBrowserView::OnDoubleClick() {
  FMainFrame* main = GetMainFrame();
  // Asked before OnMap, so the answer tells whether a window was already open at the double click.
  const bool inspecting = main && main->SendMessage(WM_GET_DIALOG_OF_KIND, kLayerWindowKind, 0);
  // An open inspector is told by "&Map"; one opened here shows the entity itself (told again,
  // it would close on the zone it shows).
  OnMap();
  if (!main || inspecting) return;
  // OnMap returns nothing, so the entity is looked up once more, with the same test against the
  // airspace.
  FItem* selected = tree_.GetSelectedData();
  FAirspace* airspace = ChartAirspace();
  FAirspaceEntity* entity = airspace && selected && !tree_.IsGroupItem(selected) ? HeldEntity(*airspace, selected) : nullptr;
  if (!entity) return;
  if (FAirspaceInspectDialog* inspector = FAirspaceInspectDialog::Open(nullptr, 0)) inspector->OnInspectObject(entity);
}

void FAirspaceBrowserView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  // For these two notices hintObject holds a number in place of an object. With 8 the tree is
  // rebuilt without the NOTAM group, with another number with it; for the chart and revert hints
  // the value is not looked at.
  const bool notamNotice = hint == kHintAirspaceNotice || hint == kHintNotamNotice;
  if (hint != kHintChartChanged && hint != kHintAirspaceReverted && !notamNotice) return;
  // Code 8 comes before the NOTAMs are deleted: their nodes must go now.
  BuildTree(!(notamNotice && reinterpret_cast<INT_PTR>(hintObject) == kNotamCodeClear));
  // The rebuild replaces the nodes, so the button is set again from whatever is selected now.
  UpdateMapButton();
  ShowCaption();
}

void FAirspaceBrowserView::OnDestroyView() {
  const LONG width = WindowWidth(*this);
  // WindowWidth gives 0 when there is no window; storing that would overwrite the width kept from
  // before.
  if (width > 0) FDwordOption(kWidthSection, kWidthKey, 0).SetValue(static_cast<DWORD>(width));
  // The hint goes out only while the main frame still has a window to receive it.
  if (FMainFrame* main = GetMainFrame(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, kHintDialogClosed, FAirspace::kLayerNameId);
}

BOOL FAirspaceBrowserView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Done before the base class sees the message, while the window still exists and can be
  // measured. The message is passed on afterwards all the same.
  if (message == WM_DESTROY) OnDestroyView();
  return FFormView::OnWndMsg(message, wParam, lParam, result);
}

BOOL FAirspaceBrowserView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = platform::MessagePointer<const NMHDR>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kTreeId) && header->code == TVN_SELCHANGED) {
    UpdateMapButton();
    *result = 0;
    return TRUE;
  }
  // On a group the tree opens or closes it as usual.
  if (header && header->idFrom == static_cast<UINT_PTR>(kTreeId) && header->code == NM_DBLCLK && tree_.IsLeafSelected()) {
    // The result of 1 keeps the tree control from its own handling of the double click.
    OnDoubleClick();
    *result = 1;
    return TRUE;
  }
  return FFormView::OnNotify(wParam, lParam, result);
}

BOOL FAirspaceBrowserView::PreTranslateMessage(MSG* msg) {
  const FReplayDocument* document = GetReplayDocument();
  // The replay control is offered the key first and can take even Return before the view does.
  if (CReplayControl* replay = document ? document->GetReplayControl() : nullptr; replay && replay->PreTranslateKey(msg))
    return TRUE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    // Return is used up even when the button is disabled, so it does not go on to the form's own
    // key handling.
    if (IsItemEnabled(kMapButton)) OnMap();
    return TRUE;
  }
  return FFormView::PreTranslateMessage(msg);
}
