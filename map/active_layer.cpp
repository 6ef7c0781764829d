// The map document's layer table: shown flags from the profile, and the active layer, which is
// kept by name under "MAP LAYERS,Active".
#include <vector>

#include "foundation/dword_option.h"
#include "foundation/flags_item.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "map/map_document.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "platform/win/message_box.h"

namespace {

// The document keeps no member for the active layer; the functions below read and write it through
// this option.
FStringOption ActiveLayerOption() { return FStringOption("MAP LAYERS", "Active", CString()); }

}  // namespace

FItemList ROroDocument::GetLayersWithFlags(DWORD flags) const {
  FItemList layers;
  const FItemList& items = layerFlags_.GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    const auto* layer = dynamic_cast<const FFlagsItem*>(items.GetItemAt(i));
    // A layer must have all the flags asked for, not just one of them; flags of 0 list every layer
    // in the table.
    if (layer && (layer->GetFlags() & flags) == flags) layers.AddItem(layer->GetId(), layer->GetName(), FALSE);
  }
  return layers;
}

FFlagsItem* ROroDocument::FindLayer(LONG id) const { return dynamic_cast<FFlagsItem*>(layerFlags_.FindById(id)); }

// An id that is not in the table counts as not hidden.
BOOL ROroDocument::IsLayerHidden(LONG id) const {
  const FFlagsItem* layer = FindLayer(id);
  return layer && (layer->GetFlags() & kLayerHidden) != 0;
}

void ROroDocument::ResetItemFlags(const FIntegerList& ids, BOOL notify, BOOL force) {
  bool changed = false;
  for (int i = 0; i < ids.GetCount(); ++i) {
    // ClearFlags stands left of the ||, so it still runs for the remaining layers once one has
    // changed.
    if (FFlagsItem* layer = FindLayer(ids.GetValueAt(i))) changed = layer->ClearFlags(kLayerHidden) || changed;
  }
  // One layer is named, so the map redraws from its group up; for several, the whole map.
  const LONG named = ids.GetCount() == 1 ? ids.GetValueAt(0) : 0;
  if ((changed && notify) || force)
    UpdateAllViews(nullptr, kHintLayerShown, reinterpret_cast<CObject*>(static_cast<INT_PTR>(named)));
}

// Brings the hidden flags in line with the profile, where any value but 0 means shown. Returns the
// id of the first layer whose flag changed, or -1 if none did; the views are not told here.
LONG ROroDocument::LoadLayerVisibility() {
  LONG firstChanged = -1;
  const FItemList& items = layerFlags_.GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    auto* layer = dynamic_cast<FFlagsItem*>(items.GetItemAt(i));
    if (!layer) continue;
    const BOOL shown = FDwordOption("MAP LAYERS", layer->GetName(), 1).GetValue() != 0;
    const BOOL changed = shown ? layer->ClearFlags(kLayerHidden) : layer->SetFlags(kLayerHidden);
    if (changed && firstChanged == -1) firstChanged = layer->GetId();
  }
  return firstChanged;
}

// Reading can also write: while no name is stored, the default layer is made active and saved. If
// the default is -1, SetActiveLayer ignores it and -1 is returned.
LONG ROroDocument::GetActiveLayer() {
  const CString name = ActiveLayerOption().GetValue();
  if (name.IsEmpty()) {
    const LONG layer = GetDefaultLayer();
    SetActiveLayer(layer);
    return layer;
  }
  return layerFlags_.GetIdByName(name);
}

// An id of -1 is ignored silently; an id without a name is reported and the stored layer stays.
void ROroDocument::SetActiveLayer(LONG id) {
  if (id == -1) return;
  const CString name = layerFlags_.GetNameById(id);
  if (name.IsEmpty()) {
    ReportLogic("MapDoc:SetActLyr:E001", StrTraceInt(id));
    return;
  }
  ActiveLayerOption().SetValue(name);
  RedrawToolBar();
}

BOOL ROroDocument::IsActiveLayer(LONG id) const {
  const CString name = layerFlags_.GetNameById(id);
  // The first test keeps an unknown id from matching while no active layer is stored.
  return !name.IsEmpty() && name.CompareNoCase(ActiveLayerOption().GetValue()) == 0;
}

// Moves to the next or previous layer that is neither hidden nor barred from being active,
// wrapping at both ends.
void ROroDocument::StepActiveLayer(BOOL forward) {
  const LONG active = GetActiveLayer();
  std::vector<const FItem*> candidates;
  const FItemList& items = layerFlags_.GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    const auto* layer = dynamic_cast<const FFlagsItem*>(items.GetItemAt(i));
    if (layer && (layer->GetFlags() & (kLayerHidden | kLayerNeverActive)) == 0) candidates.push_back(layer);
  }
  if (candidates.empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const int count = static_cast<int>(candidates.size());
  int at = 0;
  for (int i = 0; i < count; ++i) {
    if (candidates[i]->GetId() == active) at = i;
  }
  // Stepping back adds count - 1 to keep the remainder from going negative: with 3 candidates,
  // index 0 goes to (0 + 2) % 3 = 2.
  at = (at + (forward ? 1 : count - 1)) % count;
  // With the active layer as the only candidate the step lands on it again, so it beeps and stores
  // nothing.
  if (candidates[at]->GetId() == active) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  ActiveLayerOption().SetValue(candidates[at]->GetNameRef());
}
