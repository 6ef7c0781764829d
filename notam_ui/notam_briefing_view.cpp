/*
 * Shows one NOTAM at a time as text and graphic, and lets the pilot step through the list, hide or
 * protect an entry, zoom through its parts, collect others on the map and print. list_ holds the
 * NOTAMs, its current entry being the one shown. Hints arriving in OnUpdate make RebuildViewerList
 * refill it, and ShowCurrentNotam then brings text, caption, zoom_, graphic, buttons and map into
 * line. Button presses come in through OnCommand, keys through PreTranslateMessage and map picks
 * through OnWndMsg. collection_ keeps the picked NOTAMs until Print joins them with the current
 * one.
 */
#include "notam_ui/notam_briefing_view.h"

#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include <algorithm>
#include <vector>

#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_entity_document.h"
#include "foundation/dword_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "notam/notam_entity.h"
#include "notam_ui/notam_explanation_dialog.h"
#include "notam/string_ids.h"
#include "platform/mfc/document.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"

IMPLEMENT_DYNCREATE(FNotamBriefingView)

namespace {

// The two kinds RebuildViewerList is called with: under codes 1 and 4 the list is collected anew
// for this kind alone, under code 2 for either.
constexpr int kKindNotams = 13;
constexpr int kKindAirspace = 12;
constexpr UINT kExclamationSound = 0x30;
// While a NOTAM has this flag, its Q-line circle stands for its drawings, so there are no parts to
// zoom through: RebuildZoomList, Cycle and SetButtons each test it.
constexpr DWORD kFlagQCircle = 0x80000;
// The collect tool's argument when it picks NOTAMs for the briefing.
constexpr LONG kCollectNotams = 1094;

// Each logic error once a run: the view goes on, and a pilot stepping through the list would
// otherwise see the same box at every NOTAM.
void ReportOnce(bool& reported, const char* site, const CString& detail) {
  if (reported) return;
  // Set before the report goes out, so that a further call made while ReportLogic is still running
  // returns at once.
  reported = true;
  ReportLogic(site, detail);
}
bool rebuildReported = false;

// A coordinates or reference drawing, which the Q-line circle can stand in for.
BOOL HasShapeDrawing(const FNotamEntity& notam) {
  const FEntityOblist& children = notam.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const auto* child = dynamic_cast<const FAirspaceEntity*>(FEntityList::EntityAt(children.GetNext(pos)));
    if (child && child->GetEntityKind() == airspace_kinds::kDrawing &&
        (child->HasType(air_drawing_types::kNotamCoordinates) || child->HasType(air_drawing_types::kNotamReference)))
      return TRUE;
  }
  return FALSE;
}
bool buttonsReported = false;

}  // namespace

FNotamBriefingView::FNotamBriefingView() : FFormView(kFormId, kFrameNotamBriefing) {
  list_.GetItem().SetName("NOTAMs");
  collection_.GetItem().SetName("collection");
  zoom_.GetItem().SetName("zoom list");
}

FNotamBriefingView::~FNotamBriefingView() {
  list_.RemoveAllPlain();
  collection_.RemoveAllPlain();
  zoom_.RemoveAllPlain();
}

FAirspace* FNotamBriefingView::Airspace() const { return FAirspace::GetChartAirspace(); }

// The cast relies on list_ being filled by CollectVisibleNotams and nothing else. Callers must
// expect null: the list may be empty or have no current entry.
FNotamEntity* FNotamBriefingView::GetCurrentNotam() const {
  return list_.HasCurrent() ? static_cast<FNotamEntity*>(list_.GetCurrent()) : nullptr;
}

void FNotamBriefingView::OnInitialUpdate() {
  FFormView::OnInitialUpdate();
  SetTitle("NOTAM");
  ShowTitle();
  if (FMainFrame* main = GetMainFrame()) {
    main->SetStatusPrompt(kIdsNotamScrollPrompt);
    // The airspace layer's NOTAM pick finds the view among the main frame's windows.
    main->RegisterWindow(this);
  }
  // Code 2 collects the NOTAMs whatever the kind and makes the first one current, so graphic_ is
  // created over a list that is already filled.
  RebuildViewerList(kKindNotams, 2);
  graphic_.Create(kGraphic, this, &list_);
  SendFrameSettings(this, kFrameNotamBriefing, kFormId, 8, 0, -1);
  // Shown once the frame has its caption from the framework, which would overwrite ours.
  PostMessage(WM_REFRESH_FRAME_KIND, kFrameNotamBriefing, 0);
}

// Clamps at the upper end, so callers may pass an index from a longer, earlier list: 7 in a list
// of 5 selects entry 4. A negative index or an empty list leaves no current NOTAM.
void FNotamBriefingView::SetCurrentAt(int index) {
  if (index < 0 || list_.IsEmpty()) {
    list_.SetCurrent(nullptr);
    return;
  }
  const int last = static_cast<int>(list_.GetCount()) - 1;
  list_.SetCurrentAt(index > last ? last : index);
}

// Refills or empties list_ according to the notice code, then picks the current entry. Codes 1, 2
// and 4 start at the first NOTAM, except that code 1 for the NOTAM kind goes back to remembered_.
// Code 8 empties the list, and an unknown code is reported and changes nothing. The display is not
// touched; callers follow up with ShowCurrentNotam where it is needed.
void FNotamBriefingView::RebuildViewerList(int kind, int code) {
  // Code 2 replaced the NOTAMs and code 8 comes before they go: a collected one would be freed.
  if (code == 2 || code == 8) collection_.RemoveAllPlain();
  int index = 0;
  if (code == 1 || code == 4 || code == 2) {
    if (code == 2 || kind == kKindNotams) {
      list_.RemoveAllPlain();
      hidden_ = 0;
      if (const FAirspace* airspace = Airspace()) airspace->CollectVisibleNotams(list_, hidden_);
    }
    // Keeps the pilot's place after hiding or protecting: OnHideOrProtect has stored the index. If
    // it was 9 and the new list has 9 entries, SetCurrentAt takes the last one, 8.
    if (code == 1 && kind == kKindNotams) index = remembered_;
  } else if (code == 8) {
    list_.RemoveAllPlain();
    // Makes SetCurrentAt clear the current entry, as nothing is left to point at; a later code 2
    // starts again at 0.
    index = -1;
  } else {
    ReportOnce(rebuildReported, "NtmBrfView:RbldVwerList:E001",
               StrFromInt(code) + " " + StrFromInt(kind) + " " + StrFromInt(remembered_) + " " +
                   StrFromInt(hidden_) + " " + StrFromInt(static_cast<int>(list_.GetCount())));
    return;
  }
  SetCurrentAt(index);
  // A return to the remembered place leaves remembered_ as it was, even if SetCurrentAt had to
  // clamp it; in the other cases it follows the index just chosen.
  if (!(code == 1 && kind == kKindNotams)) remembered_ = index;
}

// Puts the caption together from the title, the archive mark, name and position, the hidden count
// and the new mark. Without a current NOTAM only title and count remain: with hidden_ at 3, "NOTAM
// (3 hidden)".
CString FNotamBriefingView::MakeCaption(BOOL isNew) const {
  CString caption = GetTitle();
  const FAirspace* airspace = Airspace();
  CString hidden;
  if (hidden_ > 0) hidden = "(" + StrFromInt(hidden_) + " hidden)";
  const FNotamEntity* notam = GetCurrentNotam();
  if (!notam) {
    if (!hidden.IsEmpty()) caption += " " + hidden;
    return caption;
  }
  if (airspace && (airspace->GetNotamFlags() & FAirspace::kNotamOldBulletin)) caption += " ARCHIVE";
  caption += " - " + notam->GetName() + " - " + list_.GetCurrentPositionText();
  if (!hidden.IsEmpty()) caption += " " + hidden;
  if (isNew) caption += " **new**";
  return caption;
}

// Brings everything on display into line with the current NOTAM, and also copes with there being
// none. It marks the NOTAM as viewed, so calling it has a lasting effect beyond drawing.
void FNotamBriefingView::ShowCurrentNotam() {
  FNotamEntity* notam = GetCurrentNotam();
  FAirspace* airspace = Airspace();
  // New only at the first showing: the status line keeps N after V joins it.
  const BOOL viewedBefore =
      notam && airspace &&
      FNestedCSVList(airspace->GetNotamStatusMap().GetValue(notam->GetName()), FALSE, FALSE).GetAt(1).Find('V') >= 0;
  // MarkNotamViewed stands before the viewedBefore test so that it runs at each showing; with the
  // two swapped, && would skip it for a NOTAM seen earlier. The old status has to be read above,
  // before this call can change it.
  const BOOL isNew = notam && airspace && airspace->MarkNotamViewed(notam) && !viewedBefore;
  CWnd* pane = GetControl(kTextPane);
  if (notam) {
    const FStringList lines = notam->GetTextLines();
    SetItemText(kTextPane, lines.JoinWith("\r\n"));
    // The pilot reads from item A on; the header and Q line stay above, a scroll away.
    int line = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos; ++line) {
      if (lines.GetNext(pos).Left(2) == "Q)") {
        // The message scrolls by a number of lines, not to a line. With the Q line at index 2 it
        // moves 3 lines, which brings the line after it to the top of the freshly set text.
        if (pane) pane->SendMessage(EM_LINESCROLL, 0, line + 1);
        break;
      }
    }
  } else {
    SetItemText(kTextPane, CString());
  }
  SetFrameCaption(MakeCaption(isNew));
  // Must come before SetButtons, which enables the cycle button according to whether zoom_ has
  // parts.
  RebuildZoomList();
  if (graphic_.IsCreated()) graphic_.RedrawNow();
  SetButtons();
  if (isNew) MessageBeep(kExclamationSound);
  // A minimised view leaves the maps alone. Otherwise the NOTAM is offered to all views of the
  // document, or null when there is none.
  if (IsParentIconic()) return;
  if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintOfferObject, notam);
}

// False for a missing button as well as for an unchecked one.
BOOL FNotamBriefingView::IsChecked(int id) const {
  const CWnd* button = GetButton(id);
  return button && ::SendMessage(button->m_hWnd, BM_GETCHECK, 0, 0) == 1;
}

void FNotamBriefingView::SetChecked(int id, BOOL checked) {
  if (const CWnd* button = GetButton(id)) ::SendMessage(button->m_hWnd, BM_SETCHECK, checked ? 1 : 0, 0);
}

// Derives each button's state from the current NOTAM, its flags and zoom_, so it has to run after
// any of these change. Without a NOTAM the buttons handled here are disabled.
void FNotamBriefingView::SetButtons() {
  const FNotamEntity* notam = GetCurrentNotam();
  const BOOL first = notam && list_.IndexOf(notam) == 0;
  const BOOL last = notam && list_.IsCurrentAtTail();
  EnableItem(kTop, notam && !first);
  EnableItem(kUp, notam && !first);
  EnableItem(kDown, notam && !last);
  EnableItem(kBottom, notam && !last);
  EnableItem(kCycle, notam && !(notam->GetFlags() & kFlagQCircle) && !zoom_.IsEmpty());
  EnableItem(kCollect, notam != nullptr);
  EnableItem(kWarn, notam && !const_cast<FNotamEntity*>(notam)->GetMessages().IsEmpty());
  EnableItem(kExplain, notam && !notam->GetHideReasons().IsEmpty());
  BOOL hiddenByPilot = FALSE;
  BOOL otherReason = FALSE;
  if (notam) {
    const FDWORDList& reasons = notam->GetHideReasons();
    // Sorts each reason into one of two flags, since the pilot's own hiding and the other reasons
    // lead to different buttons below.
    for (int i = 0; i < static_cast<int>(reasons.GetCount()); ++i)
      (reasons.GetValueAt(i) == FNotamEntity::kHiddenByPilot ? hiddenByPilot : otherReason) = TRUE;
  }
  const BOOL isProtected = notam && notam->IsProtected();
  EnableItem(kQCircle, notam && notam->HasQLine() && HasShapeDrawing(*notam));
  SetChecked(kQCircle, notam && (notam->GetFlags() & kFlagQCircle));
  SetChecked(kHide, hiddenByPilot);
  EnableItem(kHide, notam && !isProtected);
  SetChecked(kProtect, isProtected);
  // Protecting makes sense for a NOTAM that some other reason would hide and the pilot has not
  // hidden. As a protected one can't be hidden through its button either, the two states exclude
  // each other, which the report at the end checks.
  EnableItem(kProtect, notam && otherReason && !hiddenByPilot);
  EnableItem(kPrint, notam != nullptr);
  HWND focus = ::GetFocus();
  // Disabling the button that has the focus would leave the keyboard on a disabled window, for
  // example after stepping to the last NOTAM with the down button. The close button takes over.
  if (!focus || !::IsWindowEnabled(focus)) FocusItem(kCloseButton);
  if (hiddenByPilot && isProtected)
    ReportOnce(buttonsReported, "NtmBrfView:SetBtns:E001", notam->GetName());
}

// Moves the current entry and shows it. Up at the first and down at the last entry leave the index
// alone, and the NOTAM is just shown again.
void FNotamBriefingView::Step(int button) {
  if (list_.IsEmpty()) return;
  const int count = static_cast<int>(list_.GetCount());
  const int index = list_.IndexOf(list_.GetCurrent());
  if (button == kTop) SetCurrentAt(0);
  else if (button == kBottom) SetCurrentAt(count - 1);
  else if (button == kUp && index > 0) SetCurrentAt(index - 1);
  else if (button == kDown && index + 1 < count) SetCurrentAt(index + 1);
  ShowCurrentNotam();
}

void FNotamBriefingView::OnHideOrProtect(int button) {
  FNotamEntity* notam = GetCurrentNotam();
  FAirspace* airspace = Airspace();
  if (!notam || !airspace) return;
  // Stored before the airspace is told, so that a code 1 rebuild already finds the index, even one
  // set off from within the calls below.
  remembered_ = list_.IndexOf(notam);
  const BOOL pushed = IsChecked(button);
  if (button == kHide) airspace->SetNotamHidden(notam, !pushed);
  else airspace->SetNotamProtected(notam, pushed);
}

void FNotamBriefingView::OnQCircle() {
  FNotamEntity* notam = GetCurrentNotam();
  if (!notam) return;
  const DWORD flags = notam->GetFlags();
  // Changes just this one bit and keeps the NOTAM's other flags.
  notam->SetFlags(IsChecked(kQCircle) ? flags | kFlagQCircle : flags & ~kFlagQCircle);
  if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintOfferObject, notam);
  ::SetFocus(m_hWnd);
  if (graphic_.IsCreated()) graphic_.RedrawNow();
}

// Serves two buttons with one dialog: the warning button passes the alert caption, the explain
// button passes 0.
void FNotamBriefingView::Explain(UINT captionId) {
  FNotamEntity* notam = GetCurrentNotam();
  if (!notam) return;
  FNotamExplanationDialog(notam, captionId, this).DoModal();
}

// Collects the parts Cycle steps through: the NOTAM's coordinates and reference drawings, or its
// references when it has no such drawing. The list stays empty without a NOTAM or while the Q-line
// circle is shown.
void FNotamBriefingView::RebuildZoomList() {
  zoom_.RemoveAllPlain();
  // Clears the position as well, so that cycling through a new NOTAM doesn't start from a part of
  // the previous one.
  zoom_.SetCurrent(nullptr);
  FNotamEntity* notam = GetCurrentNotam();
  if (!notam || (notam->GetFlags() & kFlagQCircle)) return;
  const FEntityOblist& children = notam->GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* child = dynamic_cast<FAirspaceEntity*>(FEntityList::EntityAt(children.GetNext(pos)));
    if (child && child->GetEntityKind() == airspace_kinds::kDrawing &&
        (child->HasType(air_drawing_types::kNotamCoordinates) || child->HasType(air_drawing_types::kNotamReference)))
      zoom_.Add(child);
  }
  if (zoom_.IsEmpty()) {
    const FPointerList& references = notam->GetReferences();
    for (POSITION pos = references.GetHeadPosition(); pos;) zoom_.Add(FPointerList::ElementAt(references.GetNext(pos)));
  }
  // One part is the whole NOTAM: nothing to cycle through.
  if (zoom_.GetCount() == 1) zoom_.RemoveAllPlain();
}

void FNotamBriefingView::Cycle() {
  const FNotamEntity* notam = GetCurrentNotam();
  // Tested here as well as in SetButtons, because Alt+Page Down calls this method without asking
  // whether the button is enabled.
  if (!notam || (notam->GetFlags() & kFlagQCircle)) return;
  if (zoom_.IsEmpty()) {
    MessageBeep(0);
    return;
  }
  if (FObject* part = zoom_.AdvanceCurrent()) {
    if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintOfferObject, part);
    return;
  }
  // Reached when AdvanceCurrent has no further part: the whole NOTAM is offered to the map again
  // and zoom_ is rebuilt, so the next press begins a new round.
  ShowCurrentNotam();
}

// Checking the button starts the map's collect tool, whose picks reach OnFeaturePicked. Unchecking
// it ends the tool, drops what was collected and has the views mark the current NOTAM.
void FNotamBriefingView::OnCollect() {
  const ROroDocument* document = GetActiveMapDocument();
  FToolManager* tools = document ? document->GetToolManager() : nullptr;
  if (IsChecked(kCollect)) {
    if (tools) tools->SelectTool(FToolManager::kToolCollect, kCollectNotams, TRUE);
    return;
  }
  EndCollectTool();
  collection_.RemoveAllPlain();
  if (CDocument* view = GetDocument()) view->UpdateAllViews(nullptr, kHintMarkZone, GetCurrentNotam());
}

void FNotamBriefingView::EndCollectTool() {
  const ROroDocument* document = GetActiveMapDocument();
  FToolManager* tools = document ? document->GetToolManager() : nullptr;
  // Kind and argument must both fit, so that a tool the pilot has chosen since, or a collect tool
  // at work for another purpose, goes on undisturbed.
  if (tools && tools->GetToolKind() == FToolManager::kToolCollect && tools->GetToolLayer() == kCollectNotams)
    tools->ResetTool(TRUE, FALSE);
}

// The counterpart of OnCollect for a tool that ended elsewhere. Setting the check by message sends
// no command, so OnCollect doesn't run in turn.
void FNotamBriefingView::ReleaseCollect() {
  SetChecked(kCollect, FALSE);
  collection_.RemoveAllPlain();
}

// Toggles the picked NOTAM in collection_: a first pick adds it, a second takes it out. Returns 1
// when the collection changed and 0 when the pick was not for this view.
LRESULT FNotamBriefingView::OnFeaturePicked(WPARAM layerId, LPARAM feature) {
  const auto* picked = reinterpret_cast<const ROroFeature*>(feature);
  if (static_cast<LONG>(layerId) != kLayerAirspace || !picked) return 0;
  // The NOTAM itself, or the NOTAM holding the picked drawing or label.
  FNotamEntity* notam = nullptr;
  // Climbs from the picked entity through its parents until one of them is an entry of list_. A
  // NOTAM that is not in the list can't be collected.
  for (const FDrawingEntity* entity = picked->GetDrawingEntity(); entity && !notam; entity = entity->GetParent()) {
    for (POSITION pos = list_.GetHeadPosition(); pos;) {
      FObject* listed = FPointerList::ElementAt(list_.GetNext(pos));
      if (listed == entity) notam = static_cast<FNotamEntity*>(listed);
    }
  }
  // The current NOTAM needs no collecting, since Print includes it anyway.
  if (!notam || notam == GetCurrentNotam()) return 0;
  if (collection_.Includes(notam))
    collection_.RemoveElement(notam);
  else
    collection_.Add(notam);
  return 1;
}

// Prints the current NOTAM together with the collected ones, ordered by name without regard to
// case.
void FNotamBriefingView::Print() {
  FNotamEntity* current = GetCurrentNotam();
  if (!Airspace() || !current) return;
  std::vector<FDrawingEntity*> notams{current};
  for (POSITION pos = collection_.GetHeadPosition(); pos;) {
    FDrawingEntity* collected = FEntityList::EntityAt(collection_.GetNext(pos));
    // A NOTAM collected earlier may have become the current one by stepping; it must not be
    // printed twice.
    if (collected && collected != current) notams.push_back(collected);
  }
  std::stable_sort(notams.begin(), notams.end(), [](const FDrawingEntity* a, const FDrawingEntity* b) {
    return a->GetName().CompareNoCase(b->GetName()) < 0;
  });
  FEntityList list;
  CString names;
  // The title names up to four NOTAMs in full. With five it names three and adds " ...", so the
  // dots never stand for a single NOTAM.
  const size_t named = notams.size() == 4 ? 4 : 3;
  for (size_t i = 0; i < notams.size(); ++i) {
    list.Add(notams[i]);
    if (i < named) names += (i ? " " : "") + notams[i]->GetName();
  }
  if (notams.size() > named) names += " ...";
  FAirspaceEntityDocument briefing(&list, FMessage::WithArgument(kIdsNotamBriefingTitle, names).GetText());
  briefing.Print();
  // Emptied after printing, because the document was given the list's address. The NOTAMs
  // themselves are still in use by list_ and collection_.
  list.RemoveAllPlain();
}

BOOL FNotamBriefingView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case kTop:
    case kUp:
    case kDown:
    case kBottom:
      Step(id);
      return TRUE;
    case kHide:
    case kProtect:
      OnHideOrProtect(id);
      return TRUE;
    case kQCircle:
      OnQCircle();
      return TRUE;
    case kWarn:
      Explain(FNotamExplanationDialog::kAlertCaption);
      return TRUE;
    case kExplain:
      Explain(0);
      return TRUE;
    case kCycle:
      Cycle();
      return TRUE;
    case kCollect:
      OnCollect();
      return TRUE;
    case kPrint:
      Print();
      return TRUE;
    default:
      return FFormView::OnCommand(wParam, lParam);
  }
}

BOOL FNotamBriefingView::PreTranslateMessage(MSG* msg) {
  const FReplayDocument* document = GetReplayDocument();
  // The replay control sees each message first; a key it takes never reaches the list.
  if (CReplayControl* replay = document ? document->GetReplayControl() : nullptr; replay && replay->PreTranslateKey(msg))
    return TRUE;
  // Windows normally reports a key pressed with Alt as WM_SYSKEYDOWN; the key state covers a plain
  // WM_KEYDOWN with Alt held. This test has to precede the one below, which would take that Page
  // Down for a step.
  const BOOL altDown = msg->message == WM_SYSKEYDOWN || (msg->message == WM_KEYDOWN && ::GetKeyState(VK_MENU) < 0);
  if (altDown && msg->wParam == VK_NEXT) {
    Cycle();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN) {
    int button = 0;
    if (msg->wParam == VK_PRIOR) button = kUp;
    else if (msg->wParam == VK_NEXT) button = kDown;
    else if (msg->wParam == VK_END) button = kBottom;
    else if (msg->wParam == VK_HOME) button = kTop;
    if (button) {
      // Keys obey the same limits as the buttons: Page Down at the last NOTAM beeps. The key is
      // used up either way, so the text pane doesn't scroll on these keys.
      if (IsItemEnabled(button)) Step(button);
      else MessageBeep(0);
      return TRUE;
    }
  }
  return FFormView::PreTranslateMessage(msg);
}

// Tells the main window that this view no longer needs its marks on the map, as on closing or
// minimising.
void FNotamBriefingView::ClearMapMarks() {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd() || !GetDocument()) return;
  auto* layerWindow = reinterpret_cast<CWnd*>(main->SendMessage(WM_GET_DIALOG_OF_KIND, 1, 0));
  // Another window that answers with the airspace layer as its subject may still rely on the
  // marks, so they stay.
  if (layerWindow && layerWindow->GetSafeHwnd() &&
      layerWindow->SendMessage(WM_QUERY_WINDOW_SUBJECT, 0, 0) == kLayerAirspace)
    return;
  // Posted rather than sent, so it is handled after the message now in progress, which may be this
  // view's own destruction.
  main->PostMessage(WM_POST_UPDATE_HINT, kHintDialogClosed, kLayerAirspace);
}

BOOL FNotamBriefingView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_QUERY_WINDOW_KIND) {
    *result = kWindowKind;
    return TRUE;
  }
  if (message == WM_MAP_FEATURE_PICKED) {
    *result = OnFeaturePicked(wParam, lParam);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    // Comes first, so that map picks no longer find the view while it is being taken down. The
    // message still goes on to the base class at the end.
    if (FMainFrame* main = GetMainFrame()) main->UnregisterWindow(this);
    list_.RemoveAllPlain();
    zoom_.RemoveAllPlain();
    collection_.RemoveAllPlain();
    EndCollectTool();
    ClearMapMarks();
    if (FMainFrame* main = GetMainFrame(); main && main->GetSafeHwnd()) main->ShowIdlePrompt();
  } else if (message == WM_FRAME_MINIMISED && static_cast<int>(wParam) == GetParentFrameKind()) {
    ClearMapMarks();
  }
  return FFormView::OnWndMsg(message, wParam, lParam, result);
}

void FNotamBriefingView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  if (hint == kHintChartChanged) {
    // The entries belong to the chart that is going, so they are dropped before the frame is
    // closed.
    list_.RemoveAllPlain();
    CloseParentFrame();
  } else if (hint == kHintNotamNotice) {
    // For this hint the object pointer carries the notice code as a number and must not be
    // dereferenced.
    const int code = static_cast<int>(reinterpret_cast<uintptr_t>(hintObject));
    RebuildViewerList(kKindNotams, code);
    // Code 8 has just emptied the list ahead of the NOTAMs' removal, so there is nothing to show
    // yet.
    if (code != 8) ShowCurrentNotam();
  } else if (hint == kHintDialogClosed && reinterpret_cast<uintptr_t>(hintObject) == kLayerAirspace) {
    ShowCurrentNotam();
  } else if (hint == kHintLayerReloaded && reinterpret_cast<uintptr_t>(hintObject) == kLayerAirspace) {
    // Drops the pointers to the old NOTAMs without showing anything.
    RebuildViewerList(kKindAirspace, 8);
  } else if ((hint & 0xFFFF) == kHintToolEnded) {
    const ROroDocument* document = GetActiveMapDocument();
    const FToolManager* tools = document ? document->GetToolManager() : nullptr;
    // The hint may concern some other tool. While the collect tool is still at work for NOTAMs,
    // the button and the collection are kept.
    if (!tools || tools->GetToolKind() != FToolManager::kToolCollect || tools->GetToolLayer() != kCollectNotams)
      ReleaseCollect();
  } else if (hint == kHintAirspaceReverted) {
    // Code 2 collects the NOTAMs again in spite of the airspace kind, and the view starts over at
    // the first one.
    RebuildViewerList(kKindAirspace, 2);
    ShowCurrentNotam();
  }
}
