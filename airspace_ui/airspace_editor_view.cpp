/*
 * Shows the zones of the chart airspace one at a time in a form and writes edits of their texts,
 * levels, codes and labels back to the airspace. LoadZones collects the zones, ShowEntity fills
 * the form and the label list from the current one, and UpdateButtons follows every change. Edits
 * that alter names or labels go out as update hints, and the same hints arriving in OnUpdate
 * reload the lists. Reloading loses the position, so callers first store it in rememberedZone_ and
 * rememberedLabel_, which the next load uses up. Zone and label pointers belong to the airspace,
 * so they are checked against it or dropped when it changes.
 */
#include "airspace_ui/airspace_editor_view.h"

#include <algorithm>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_level.h"
#include "airspace/string_ids.h"
#include "flight_ui/active_flight_document.h"
#include "flight/flight_document.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/integer_list.h"
#include "foundation/item_list.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "map/drawing_label.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "map/string_ids.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "platform/mfc/framework_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/message_pointer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "replay/string_ids.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "waypoints/string_ids.h"

IMPLEMENT_DYNCREATE(FAirspaceEditorView)

namespace {

constexpr int kRightAlignment = 4;
constexpr int kFixedAlignment = 0;
constexpr INT_PTR kNotamsRemoved = 8;
constexpr int kLabelLength = 8;
constexpr int kLabelMargin = 4;
constexpr double kNewLabelOffset = 500;
// The distance of one arrow key step when no map window can give its scale.
constexpr double kStepWithoutMap = 32;

// Runs parallel to kStepIcons and steps_: entry k of each belongs to the same button, so reorder
// them together.
constexpr int kStepIds[4] = {FAirspaceEditorView::kFirst, FAirspaceEditorView::kUp, FAirspaceEditorView::kDown,
                             FAirspaceEditorView::kLast};
constexpr UINT kStepIcons[4] = {10200, 10203, 10202, 10201};
// The edit fields whose modify flags count as unsaved changes; the type and class combos are
// compared by code instead.
constexpr int kFieldIds[5] = {FAirspaceEditorView::kTitle, FAirspaceEditorView::kLabel, FAirspaceEditorView::kNotes,
                              FAirspaceEditorView::kBase, FAirspaceEditorView::kTop};

// Null also while the frame object exists without a window, so callers can send or post to the
// result directly.
FMainFrame* LiveMainFrame() {
  FMainFrame* main = GetMainFrame();
  return main && main->GetSafeHwnd() ? main : nullptr;
}

// The nearest entity up from the zone that has a title (notes), else the zone.
FAirspaceEntity* TitleHolder(FAirspaceEntity* zone) {
  // The walk starts at the zone, so its own title comes first. When the title is inherited, the
  // owner that holds it is returned, and an edit then changes it there instead of making a copy on
  // the zone.
  for (FAirspaceEntity* entity = zone; entity; entity = entity->GetOwner())
    if (!entity->GetTitle().IsEmpty()) return entity;
  return zone;
}

FAirspaceEntity* NotesHolder(FAirspaceEntity* zone) {
  // The same walk as for titles, judged by notes alone, so the two holders of one zone can differ.
  for (FAirspaceEntity* entity = zone; entity; entity = entity->GetOwner())
    if (!entity->GetNotes().IsEmpty()) return entity;
  return zone;
}

CString KindName(UINT wordId, const CString& what, const FDrawingEntity* entity) {
  // A word id of 0 means the caller supplies the kind's name itself in what.
  return FMessage::WithTwoArguments(kIdsAirspaceKindName, wordId ? StrLoad(wordId) : what, entity->GetQualifiedName())
      .GetText();
}

BOOL AskDelete(const CString& what) { return FMessage::WithArgument(kIdsDeleteQuestion, what).AskYesNo(); }

// Fills the combo box with the vocabulary and "< none >" of data 0.
void LoadCombo(FComboBox& combo, const FItemList& items) {
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  // The vocabulary id is stored as item data, which lets SelectCode and SelectedCode work with
  // codes whatever the order of the list.
  for (int k = 0; k < items.GetCount(); ++k) combo.AddItem(items.GetNameById(items.GetIdAt(k)), items.GetIdAt(k));
  combo.AddItem(StrLoad(kIdsNoneWord), 0);
}

void SelectCode(FComboBox& combo, LONG code) {
  if (!combo.m_hWnd) return;
  // Code 0 leaves the combo without a selection, and SelectedCode reads that as 0 again, so a zone
  // without a code does not look modified.
  if (code == 0 || !combo.SelectByData(static_cast<DWORD_PTR>(code))) combo.SetCurSel(-1);
}

LONG SelectedCode(const FComboBox& combo) {
  // No window, no selection and the "none" entry all give 0.
  if (!combo.m_hWnd || combo.GetCurSel() == CB_ERR) return 0;
  return static_cast<LONG>(combo.GetItemDataAt(combo.GetCurSel()));
}

}  // namespace

FAirspaceEditorView::FAirspaceEditorView() : FFormView(kFormId, kViewId) {
  // Each handler captures its own copy of id, which must outlive the loop variable.
  for (int id : kStepIds) OnCommandId(static_cast<UINT>(id), [this, id] { Step(id); });
  OnCommandId(kNewLabel, [this] { OnNewLabel(); });
  OnCommandId(kDeleteLabel, [this] { OnDeleteLabel(); });
  OnCommandId(kDeleteZone, [this] { OnDeleteZone(); });
  OnCommandId(kReplace, [this] { OnReplace(); });
  OnCommandId(kApply, [this] { OnApply(); });
  OnCommandId(kZoom, [this] { OnZoom(); });
  OnCommandId(kSetMark, [this] { OnSetMark(); });
  OnCommandId(kFindMark, [this] { OnFindMark(); });
}

FAirspaceEntity* FAirspaceEditorView::ZoneAt(int index) const {
  // While stale_ is set every index gives null, because the stored pointers may refer to zones
  // already replaced.
  return !stale_ && index >= 0 && index < GetZoneCount() ? zones_[static_cast<std::size_t>(index)] : nullptr;
}

void FAirspaceEditorView::ReloadIfStale() {
  if (!stale_) return;
  // The position is kept as an index, since old pointers cannot be matched with reloaded zones.
  rememberedZone_ = current_;
  LoadZones();
}

// Checks the stored pointer against the airspace on each call, so a null result covers a stale
// list, no zones, no airspace and a zone deleted elsewhere. Call it again after anything that can
// change the airspace.
FAirspaceEntity* FAirspaceEditorView::GetCurrentZone() const {
  FAirspaceEntity* zone = ZoneAt(current_);
  FAirspace* airspace = FAirspace::GetChartAirspace();
  // A zone the airspace no longer holds has been freed: its pointer is never followed.
  if (!zone || !airspace || !airspace->FindEntity(zone, TRUE)) return nullptr;
  return zone;
}

FCommand* FAirspaceEditorView::GetCurrentLabel() const {
  // Labels belong to the zone's commands, so without a live zone the stored label pointer is not
  // handed out.
  return GetCurrentZone() ? static_cast<FCommand*>(labels_.GetAtOrNull(currentLabel_)) : nullptr;
}

void FAirspaceEditorView::OnInitialUpdate() {
  FFormView::OnInitialUpdate();
  // Without chart airspace the frame still takes its settings: it is the activity's window,
  // which ending the activity closes.
  RECT rect{};
  if (m_hWnd) GetWindowRect(&rect);
  SendFrameSettings(this, kFrameAirspaceEditor, 0, 8, 0, rect.bottom - rect.top);
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return;
  const auto keepColours = static_cast<COLORREF>(-1);
  // The fields keep their places; the step, mark and close buttons follow the right edge.
  title_.SubclassItemColoured(kTitle, this, kFixedAlignment, keepColours);
  label_.SubclassItemLimited(kLabel, this, kLabelLength, kLabelMargin);
  notes_.SubclassItemColoured(kNotes, this, kFixedAlignment, keepColours);
  base_.SubclassItemColoured(kBase, this, kFixedAlignment, keepColours);
  top_.SubclassItemColoured(kTop, this, kFixedAlignment, keepColours);
  type_.SubclassItem(kType, this, 0);
  class_.SubclassItem(kClass, this, 0);
  // The combos must be subclassed first: LoadCombo does nothing for a combo without a window.
  LoadCombo(type_, airspace->GetAirspaceTypes());
  LoadCombo(class_, airspace->GetAirspaceClasses());
  zoom_.SubclassItemAligned(kZoom, this, kFixedAlignment);
  for (int k = 0; k < 4; ++k) steps_[k].SubclassItem(static_cast<UINT>(kStepIds[k]), this, kStepIcons[k], kRightAlignment);
  setMark_.SubclassItem(kSetMark, this, 10371, kRightAlignment);
  findMark_.SubclassItem(kFindMark, this, 10372, kRightAlignment);
  close_.SubclassItemAligned(kCloseButton, this, kRightAlignment);
  SetTitle(StrLoad(kIdsAirspaceEditorTitle));
  ShowTitle();
  if (ROroDocument* map = GetActiveMapDocument())
    map->ResetItemFlags(FIntegerList::FromValues(static_cast<int>(FAirspace::kLayerNameId)), TRUE, FALSE);
  if (FMainFrame* main = LiveMainFrame()) main->SendMessage(WM_SETMESSAGESTRING, kIdsAirspaceEditorPrompt, 0);
  // Loading comes before showing, as ShowEntity takes its zone from the list and the index set
  // here.
  LoadZones();
  ShowEntity(nullptr);
  // The frame takes the document's title after this: the caption comes again once it has.
  PostMessage(WM_REFRESH_FRAME_KIND, kFrameAirspaceEditor, 0);
}

// Rebuilds the zone list and empties the label list, which ShowEntity has to fill again.
void FAirspaceEditorView::LoadZones() {
  zones_.clear();
  stale_ = false;
  labels_.RemoveAll();
  currentLabel_ = -1;
  FPointerList zones;
  if (FAirspace* airspace = FAirspace::GetChartAirspace()) airspace->CollectByKind(zones, airspace_kinds::kZone, 0, 0);
  for (POSITION pos = zones.GetHeadPosition(); pos;)
    if (FAirspaceEntity* zone = FAirspaceEntity::From(static_cast<FDrawingEntity*>(zones.GetNext(pos))))
      zones_.push_back(zone);
  // A remembered index that no longer fits falls back to the first zone: with 4 zones, 2 stays 2
  // but 4 becomes 0. No zones gives -1.
  current_ = zones_.empty() ? -1 : (rememberedZone_ >= 0 && rememberedZone_ < GetZoneCount() ? rememberedZone_ : 0);
  // Used once, so a later reload does not jump back to an old position.
  rememberedZone_ = -1;
}

void FAirspaceEditorView::DropNotamZones() {
  // Taken before the erase, since removing zones shifts the indexes. If the shown zone stays, its
  // new index is found; if it was a NOTAM zone, the lookup gives -1 and std::max turns that into
  // 0.
  const FAirspaceEntity* shown = ZoneAt(current_);
  std::erase_if(zones_, [](const FAirspaceEntity* zone) { return zone->GetEffectiveType() == airspace_types::kNotam; });
  current_ = zones_.empty() ? -1 : std::max(0, IndexOfZone(shown));
}

int FAirspaceEditorView::IndexOfZone(const FDrawingEntity* entity) const {
  // Compares addresses without following them, so any pointer, null included, may be passed.
  for (int k = 0; k < GetZoneCount(); ++k)
    if (zones_[static_cast<std::size_t>(k)] == entity) return k;
  return -1;
}

void FAirspaceEditorView::PostHint(WPARAM hint, const void* object) const {
  // Posted, so the hint is handled only after the current message; without a main window it is
  // dropped.
  if (FMainFrame* main = LiveMainFrame())
    main->PostMessage(WM_POST_UPDATE_HINT, hint, reinterpret_cast<LPARAM>(object));
}

// Fills the form from the current zone. A label feature selects its own label; with null the
// remembered label, or else the first, is selected. Field contents not yet applied are
// overwritten.
void FAirspaceEditorView::ShowEntity(ROroFeature* labelFeature) {
  ReloadIfStale();
  labels_.RemoveAll();
  currentLabel_ = -1;
  FAirspaceEntity* zone = GetCurrentZone();
  if (!zone) {
    SetItemText(kName, CString());
    if (type_.m_hWnd) type_.SetCurSel(-1);
    if (class_.m_hWnd) class_.SetCurSel(-1);
    SetItemText(kTop, CString());
    ShowTitle();
    ClearModified();
    UpdateButtons();
    return;
  }
  SetStaticTextFitted(kName, zone->GetQualifiedName(), FALSE);
  SetItemText(kTitle, zone->GetInheritedTitle());
  FStringList notes;
  zone->GetInheritedNotes(notes);
  if (notes_.m_hWnd) notes_.SetLines(notes);
  SetItemText(kLabel, zone->GetInheritedLabel());
  SelectCode(type_, static_cast<LONG>(zone->GetEffectiveType()));
  SelectCode(class_, zone->GetEffectiveClass());
  SetItemText(kBase, zone->GetEffectiveBase().Format());
  SetItemText(kTop, zone->GetEffectiveTop().Format());
  // For the third of 12 zones, marked, the suffix is the qualified name, then " (M) - 3/12".
  CString suffix = zone->GetQualifiedName();
  if (zone->GetFlags() & kFlagMark) suffix += " (M)";
  suffix += " - " + StrFromInt(current_ + 1) + "/" + StrFromInt(GetZoneCount());
  ShowTitleWith(suffix, " - ");
  // The pressed zoom button decides which hint the zone goes out with, which is why OnZoom toggles
  // it before calling here.
  PostHint(zoom_.IsPressed() ? kHintOfferObject : kHintMarkZone, zone);
  const FCommandList& commands = zone->GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    auto* command = static_cast<FCommand*>(commands.GetNext(pos));
    // Only label commands are listed, so an index into labels_ is not an index into the zone's
    // commands.
    if (command && command->GetType() == kDrawLabel) labels_.Add(command);
  }
  if (auto* label = dynamic_cast<FDrawingLabel*>(labelFeature)) {
    const int index = labels_.IndexOf(label->GetCommand());
    // Overrides a label remembered earlier; a label of another zone is not found and changes
    // nothing.
    if (index >= 0) rememberedLabel_ = index;
  }
  // Must come before UpdateButtons, which enables the apply button from these flags.
  ClearModified();
  SelectLabel();
  UpdateButtons();
}

void FAirspaceEditorView::SelectLabel() {
  // Follows the same rule as the zones in LoadZones: a remembered index of 2 among 3 labels is
  // kept, 3 becomes 0, and an empty list gives -1.
  currentLabel_ = labels_.IsEmpty() ? -1 : (rememberedLabel_ >= 0 && rememberedLabel_ < GetLabelCount() ? rememberedLabel_ : 0);
  rememberedLabel_ = -1;
  // Sent with null when the zone has no label, so the map hears of that too.
  PostHint(kHintMarkLabel, GetCurrentLabel());
}

BOOL FAirspaceEditorView::IsModified() const {
  for (int id : kFieldIds) {
    HWND edit = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
    // Relies on the edit control's own flag, so text typed and then typed back still counts as
    // modified.
    if (edit && ::SendMessage(edit, EM_GETMODIFY, 0, 0)) return TRUE;
  }
  const FAirspaceEntity* zone = GetCurrentZone();
  if (!zone) return FALSE;
  // The combos have no modify flag, so their codes are compared with the zone's effective ones,
  // the values ShowEntity selected.
  return SelectedCode(type_) != static_cast<LONG>(zone->GetEffectiveType()) ||
         SelectedCode(class_) != zone->GetEffectiveClass();
}

void FAirspaceEditorView::ClearModified() {
  for (int id : kFieldIds)
    if (HWND edit = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr) ::SendMessage(edit, EM_SETMODIFY, FALSE, 0);
}

void FAirspaceEditorView::UpdateButtons() {
  const BOOL zone = GetCurrentZone() != nullptr;
  EnableItem(kDeleteLabel, GetCurrentLabel() != nullptr);
  EnableItem(kDeleteZone, GetCurrentLabel() != nullptr);
  EnableItem(kApply, zone && IsModified());
  EnableItem(kNewLabel, zone);
  EnableItem(kFirst, zone && current_ > 0);
  EnableItem(kUp, zone && current_ > 0);
  EnableItem(kDown, zone && current_ < GetZoneCount() - 1);
  EnableItem(kLast, zone && current_ < GetZoneCount() - 1);
  EnableItem(kSetMark, zone);
  BOOL another = FALSE;
  // Runs only with a live current zone, which also means the list is not stale and ZoneAt gives a
  // pointer for each k.
  for (int k = 0; k < GetZoneCount() && zone; ++k)
    if (k != current_ && (ZoneAt(k)->GetFlags() & kFlagMark)) another = TRUE;
  EnableItem(kFindMark, another);
  HWND focus = ::GetFocus();
  // A button just disabled may hold the focus, for example "down" on reaching the last zone, and
  // would leave the keyboard without a target. Focus moves to an enabled step button, else to the
  // close button.
  if (focus && !::IsWindowEnabled(focus)) {
    if (IsItemEnabled(kUp)) FocusItem(kUp);
    else if (IsItemEnabled(kDown)) FocusItem(kDown);
    else FocusItem(kCloseButton);
  }
}

void FAirspaceEditorView::Step(int id) {
  // Reloads first, so the step starts from the remembered position in the fresh list and the
  // limits use its count.
  ReloadIfStale();
  if (zones_.empty()) return;
  const int last = GetZoneCount() - 1;
  switch (id) {
    case kFirst: current_ = 0; break;
    case kLast: current_ = last; break;
    case kUp: if (current_ > 0) --current_; break;
    case kDown: if (current_ < last) ++current_; break;
    default: return;
  }
  ShowEntity(nullptr);
}

void FAirspaceEditorView::RememberCurrent() {
  rememberedZone_ = current_;
  rememberedLabel_ = currentLabel_;
}

// Writes only the edit fields flagged as modified, but both codes each time. An empty title, label
// or level is refused with a warning and the remaining fields are still applied.
void FAirspaceEditorView::OnApply() {
  FAirspaceEntity* zone = GetCurrentZone();
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!zone || !airspace) return;
  BOOL renamed = FALSE;
  const auto modified = [this](int id) {
    HWND edit = ::GetDlgItem(m_hWnd, id);
    return edit && ::SendMessage(edit, EM_GETMODIFY, 0, 0) != 0;
  };
  if (modified(kTitle)) {
    const CString title = GetItemText(kTitle).Trim();
    if (title.IsEmpty()) {
      FMessage::WithArgument(kIdsNullTextWarning, StrLoad(kIdsZoneTitleWord)).ShowWarning();
    } else {
      // Goes to the entity the title came from, so an inherited title changes for the others that
      // inherit it as well.
      TitleHolder(zone)->SetTitle(title);
      airspace->Rebuild();
      renamed = TRUE;
    }
  }
  if (modified(kLabel)) {
    const CString label = GetItemText(kLabel).Trim();
    if (label.IsEmpty()) {
      FMessage::WithArgument(kIdsNullTextWarning, StrLoad(kIdsLabelWord)).ShowWarning();
    } else {
      zone->SetLabelText(label);
      renamed = TRUE;
    }
  }
  if (modified(kNotes)) {
    CString text = GetItemText(kNotes);
    // The multi-line edit control ends lines with "\r\n"; with the '\r' removed, "A\r\nB" splits
    // into "A" and "B". Empty text clears the notes.
    text.Remove('\r');
    NotesHolder(zone)->SetNotes(text.IsEmpty() ? FStringList() : FStringList::SplitAtChar(text, '\n', FALSE));
  }
  zone->SetType(static_cast<DWORD>(SelectedCode(type_)));
  zone->SetClass(SelectedCode(class_));
  const struct {
    int id;
    UINT word;
    bool base;
  } levels[] = {{kBase, kIdsBase, true}, {kTop, kIdsTopWord, false}};
  for (const auto& level : levels) {
    if (!modified(level.id)) continue;
    // The text is parsed before anything is set, so input that gives an empty level leaves the
    // zone's old one in place.
    const FAirspaceLevel parsed(GetItemText(level.id).Trim(), 0);
    if (parsed.IsEmpty()) {
      FMessage::WithArgument(kIdsNullTextWarning, StrLoad(level.word)).ShowWarning();
      continue;
    }
    if (level.base) zone->SetBase(parsed);
    else zone->SetTop(parsed);
  }
  // Needed before the update below, whose hint makes OnUpdate reload the zones and would otherwise
  // return the form to the first one.
  RememberCurrent();
  // Only a new title or label is announced to the views; notes, codes and levels alone do not
  // cause a reload.
  if (renamed)
    if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
  ClearModified();
  UpdateButtons();
}

void FAirspaceEditorView::OnNewLabel() {
  FAirspaceEntity* zone = GetCurrentZone();
  if (!zone) return;
  FGridPoint at;
  if (const FCommand* label = GetCurrentLabel()) {
    const FGridPoint anchor = label->GetCentre();
    // Places the new label right of and below the current one so that they do not coincide: from
    // (10000, 20000) it goes to (10500, 19500).
    at = FGridPoint(anchor.GetX() + kNewLabelOffset, anchor.GetY() - kNewLabelOffset);
  } else {
    at = zone->GetBounds().GetCentre();
  }
  // Counted before the add, this is the index of a label appended at the end, so the new label is
  // the one selected after the reload.
  const int before = zone->CountLabels();
  if (!zone->AddLabel(at)) return;
  rememberedZone_ = current_;
  rememberedLabel_ = before;
  if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
}

void FAirspaceEditorView::OnDeleteLabel() {
  FAirspaceEntity* zone = GetCurrentZone();
  FCommand* label = GetCurrentLabel();
  if (!zone || !label) return;
  // Leaves the list before the zone deletes it, so labels_ does not keep a pointer to a deleted
  // command.
  labels_.RemoveElement(label);
  zone->DeleteCommand(label);
  rememberedZone_ = current_;
  // With nothing remembered, SelectLabel takes the zone's first remaining label.
  rememberedLabel_ = -1;
  if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
}

// Deletes the zone after a question, then offers its segment if that holds no more zones, and then
// the path if that holds no more segments. Each later question depends on the deletion before it
// having succeeded.
void FAirspaceEditorView::OnDeleteZone() {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  FAirspaceEntity* zone = GetCurrentZone();
  if (!airspace || !zone || !GetCurrentLabel()) return;
  if (!AskDelete(KindName(kIdsZoneWord, CString(), zone))) return;
  // The segment and its path are taken before the zone goes: the zone is freed with it.
  FAirspaceEntity* segment = zone->GetOwner();
  // An owner of another kind is treated as none, which ends the chain of questions early.
  if (segment && segment->GetEntityKind() != airspace_kinds::kSegment) segment = nullptr;
  FAirspaceEntity* path = segment ? segment->GetOwner() : nullptr;
  if (path && path->GetEntityKind() != airspace_kinds::kPath) path = nullptr;
  // The view lets go of the zone and its labels before the airspace deletes them.
  std::erase(zones_, zone);
  labels_.RemoveAll();
  currentLabel_ = -1;
  // The next zone moves up into the freed index: after deleting 2 of 0 to 4, the former 3 is
  // shown. After deleting the last one, the index no longer fits and the first is shown.
  rememberedZone_ = current_;
  const FFlightDocument* flights = GetFlightDocument();
  CFlight* flight = flights ? flights->GetCurrentFlight() : nullptr;
  if (airspace->DeleteZoneOf(zone, flight) && segment && segment->CountOfKind(airspace_kinds::kZone) == 0) {
    if (AskDelete(KindName(0, "SEGMENT", segment)) && airspace->DeleteEntity(segment, flight) && path &&
        path->CountOfKind(airspace_kinds::kSegment) == 0) {
      if (AskDelete(KindName(0, "PATH", path))) airspace->DeleteEntity(path, flight);
    }
  }
  if (CDocument* document = GetDocument()) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
}

void FAirspaceEditorView::OnReplace() {
  if (FAirspace* airspace = FAirspace::GetChartAirspace()) airspace->ReplaceLabelsFromFile();
  PostHint(kHintAirspaceReverted, nullptr);
}

void FAirspaceEditorView::OnSetMark() {
  // The form is shown again afterwards so that "(M)" in the title and the find button match the
  // new flag.
  if (FAirspaceEntity* zone = GetCurrentZone()) zone->ToggleFlags(kFlagMark);
  ShowEntity(nullptr);
}

void FAirspaceEditorView::OnFindMark() {
  ReloadIfStale();
  for (int k = current_ + 1; k < GetZoneCount(); ++k) {
    if (ZoneAt(k)->GetFlags() & kFlagMark) {
      current_ = k;
      break;
    }
  }
  ShowEntity(nullptr);
}

void FAirspaceEditorView::OnZoom() {
  zoom_.Toggle();
  ShowEntity(nullptr);
}

// Turns a posted pointer into a feature the airspace layer of the main map window still holds.
// wParam takes part in the match, and a missing map, window or layer gives null.
ROroFeature* FAirspaceEditorView::LiveFeature(WPARAM wParam, ROroFeature* posted) const {
  if (!posted) return nullptr;
  ROroDocument* map = GetActiveMapDocument();
  ROroWindow* window = map ? map->GetMainMapWindow() : nullptr;
  ROroLayer* layer = window ? window->FindLayerById(FAirspace::kLayerNameId) : nullptr;
  return layer ? FindPostedFeature(layer->GetFeatures(), posted, wParam) : nullptr;
}

void FAirspaceEditorView::OnLabelMoved(ROroFeature* feature) {
  auto* label = dynamic_cast<FDrawingLabel*>(feature);
  FAirspaceEntity* zone = GetCurrentZone();
  if (!label || !zone || !label->GetCommand() || label->GetCommand()->GetType() != kDrawLabel) return;
  auto* command = const_cast<FCommand*>(label->GetCommand());
  // Only a label of the current zone is moved, and when the zone rejects the move no view is told.
  if (!labels_.Includes(command) || !zone->MoveLabel(command, label->GetPosition())) return;
  rememberedZone_ = current_;
  rememberedLabel_ = labels_.IndexOf(command);
  // The hint's object argument carries the layer id as a number, not a pointer; OnUpdate reads the
  // layer hints the same way.
  if (CDocument* document = GetDocument())
    document->UpdateAllViews(nullptr, kHintLabelPlaced, reinterpret_cast<CObject*>(static_cast<INT_PTR>(FAirspace::kLayerNameId)));
}

void FAirspaceEditorView::OnFeaturePicked(ROroFeature* feature) {
  auto* label = dynamic_cast<FDrawingLabel*>(feature);
  if (!label || !label->GetCommand() || label->GetCommand()->GetType() != kDrawLabel) return;
  const int index = labels_.IndexOf(label->GetCommand());
  // A label of the shown zone only changes the selection, so edits in the fields that are not
  // applied yet survive the pick.
  if (index >= 0 && GetCurrentZone()) {
    rememberedLabel_ = index;
    SelectLabel();
    UpdateButtons();
    return;
  }
  FAirspace* airspace = FAirspace::GetChartAirspace();
  // The feature's entity is followed only while the airspace holds it.
  FDrawingEntity* entity = label->GetEntity();
  if (!airspace || !entity || !airspace->FindEntity(entity, TRUE)) return;
  const int zone = IndexOfZone(entity);
  // The airspace may hold an entity the list leaves out, such as a zone removed by DropNotamZones;
  // the pick is then ignored.
  if (zone < 0) return;
  current_ = zone;
  // Passing the feature on makes ShowEntity select the picked label instead of the first.
  ShowEntity(feature);
}

BOOL FAirspaceEditorView::IsFieldFocused() const {
  HWND focus = ::GetFocus();
  for (int id : kFieldIds)
    if (focus && focus == ::GetDlgItem(m_hWnd, id)) return TRUE;
  return FALSE;
}

void FAirspaceEditorView::MoveLabelByKey(WPARAM key) {
  FAirspaceEntity* zone = GetCurrentZone();
  FCommand* label = GetCurrentLabel();
  if (!zone || !label) return;
  double step = kStepWithoutMap;
  if (ROroDocument* map = GetActiveMapDocument())
    if (ROroWindow* window = map->GetMainMapWindow()) step = window->GetMetresPerPixel();
  const FGridPoint from = label->GetCentre();
  double x = from.GetX(), y = from.GetY();
  switch (key) {
    case VK_LEFT: x -= step; break;
    case VK_RIGHT: x += step; break;
    case VK_UP: y += step; break;
    // Stands for VK_DOWN: the caller passes nothing but the four arrow keys.
    default: y -= step; break;
  }
  zone->MoveLabel(label, FGridPoint(x, y));
  // The low word is the hint code and the high word the layer, which is why OnUpdate masks a hint
  // with 0xFFFF before its switch.
  PostHint(MAKELONG(kHintLabelMoved, FAirspace::kLayerNameId), label);
}

BOOL FAirspaceEditorView::PreTranslateMessage(MSG* msg) {
  // Looks at wParam alone, which means a key only in keyboard messages, so each use below also
  // tests the message.
  const bool arrow = msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT || msg->wParam == VK_UP || msg->wParam == VK_DOWN;
  // Page Up, Page Down, End and Home have consecutive key codes, 0x21 to 0x24, so one range covers
  // the four step keys. They step through zones even while a field has the focus.
  if (msg->message == WM_KEYDOWN && msg->wParam >= VK_PRIOR && msg->wParam <= VK_HOME) {
    int id = kFirst;
    switch (msg->wParam) {
      case VK_PRIOR: id = kUp; break;
      case VK_NEXT: id = kDown; break;
      case VK_END: id = kLast; break;
      default: id = kFirst; break;
    }
    if (IsItemEnabled(id)) Step(id);
    else ::MessageBeep(0);
    return TRUE;
  }
  // In a text field the arrows are left to the caret, and without a label there is nothing to
  // move.
  if (arrow && !IsFieldFocused() && GetCurrentLabel()) {
    if (msg->message == WM_KEYDOWN) {
      MoveLabelByKey(msg->wParam);
      return TRUE;
    }
    if (msg->message == WM_KEYUP) {
      // Releasing the key posts the move hint once more without a label, after the ones each key
      // press posted.
      PostHint(MAKELONG(kHintLabelMoved, FAirspace::kLayerNameId), nullptr);
      return TRUE;
    }
  }
  // Ctrl+C is sent straight to the focused field as WM_COPY and goes no further, so no accelerator
  // takes it.
  if (msg->message == WM_KEYDOWN && msg->wParam == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000) && IsFieldFocused()) {
    ::SendMessage(::GetFocus(), WM_COPY, 0, 0);
    return TRUE;
  }
  if ((msg->message == WM_KEYUP && msg->wParam == VK_NEXT) || (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_NEXT)) {
    SelectLabel();
    return TRUE;
  }
  return FFormView::PreTranslateMessage(msg);
}

void FAirspaceEditorView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  // Several hints can share a low word, so the cases that need more compare the whole value again.
  switch (hint & 0xFFFF) {
    case kHintChartChanged:
      CloseParentFrame();
      break;
    case kHintLayerReloaded:
      if (reinterpret_cast<INT_PTR>(hintObject) == static_cast<INT_PTR>(FAirspace::kLayerNameId)) {
        // The reload waits until ReloadIfStale is next called. Until then ZoneAt gives null, and
        // the label pointers are dropped at once.
        stale_ = true;
        labels_.RemoveAll();
      }
      break;
    case kHintDialogClosed:
      if (reinterpret_cast<INT_PTR>(hintObject) == static_cast<INT_PTR>(FAirspace::kLayerNameId) && !IsParentIconic())
        ShowEntity(nullptr);
      break;
    case kHintChangeNotice:
      // A NOTAM merge or clearing replaces zones under the view: the lists go at once.
      if (hint != kHintAirspaceNotice && hint != kHintNotamNotice) break;
      [[fallthrough]];
    case kHintAirspaceReverted:
      // Loads first and filters second: the NOTAM zones are still in the airspace at this point
      // and would be collected again.
      LoadZones();
      // Code 8: the NOTAMs are about to go, so their zones are left out now.
      if (hint == kHintNotamNotice && reinterpret_cast<INT_PTR>(hintObject) == kNotamsRemoved) DropNotamZones();
      // A minimised editor has its lists renewed but not its form.
      if (!IsParentIconic()) {
        ShowEntity(nullptr);
        if (FMainFrame* main = LiveMainFrame()) main->PostMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
      }
      break;
    default:
      break;
  }
}

BOOL FAirspaceEditorView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Typing or choosing a code may turn the apply button on or off. Filling the fields from
  // ShowEntity can come through here too, and its own UpdateButtons call at the end settles the
  // state.
  if (code == EN_CHANGE || (code == CBN_SELCHANGE && (id == kType || id == kClass))) {
    UpdateButtons();
    return TRUE;
  }
  return FFormView::OnCommand(wParam, lParam);
}

BOOL FAirspaceEditorView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_PROCESS:
      *result = kActivity;
      return TRUE;
    case WM_MAP_FEATURE_MOVED:
    case WM_MAP_FEATURE_PICKED:
      if (PostedLayerId(wParam) == FAirspace::kLayerNameId) {
        // The layer may have rebuilt its features since it posted: only a feature it still
        // holds under the posted serial is read.
        if (ROroFeature* feature = LiveFeature(wParam, platform::PostedPointer<ROroFeature>(lParam))) {
          if (message == WM_MAP_FEATURE_MOVED) OnLabelMoved(feature);
          else OnFeaturePicked(feature);
        }
      }
      *result = 0;
      // The message counts as handled even when the feature is gone or belongs to another layer.
      return TRUE;
    case WM_SYSCOMMAND:
      // Closing the activity's window closes the editor's frame with it.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (CWnd* frame = GetParent()) {
          frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
          *result = 0;
          return TRUE;
        }
      }
      break;
    case WM_DESTROY:
      // Runs before the base class handles the message, while the view still has its window.
      OnDestroyEditor();
      break;
    default:
      break;
  }
  return FFormView::OnWndMsg(message, wParam, lParam, result);
}

void FAirspaceEditorView::OnDestroyEditor() {
  // Cleared before the early return below, so the pointers go even when no frame or process
  // manager is left.
  zones_.clear();
  labels_.RemoveAll();
  FMainFrame* frame = LiveMainFrame();
  const FShellDocument* document = GetShellDocument();
  FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!frame || !frame->GetSafeHwnd() || !processes) return;
  // Posted, so the other views hear of the closing after this message is done, whereas the
  // activity ends right away in the next call.
  frame->PostMessage(WM_POST_UPDATE_HINT, kHintDialogClosed, FAirspace::kLayerNameId);
  processes->EndProcessOfWindow(kActivity, this);
}
