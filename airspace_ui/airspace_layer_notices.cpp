// The airspace layer's answers to update hints and to the airspace and NOTAM change notices,
// and the two profile toggles the hints run.
#include <cstdint>
#include <new>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_layer_style.h"
#include "airspace_ui/notam_feature.h"
#include "shapes/command.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "map/drawing_label.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"

namespace {

// Answers update hints by changing the layer and returning redraw flags, where zero asks for no
// redraw. OnUpdateHint picks the case from the hint's low word and reads the data pointer as that
// case needs: a layer number, a label command, an entity or a notice code. Change notices go on to
// DoContentChanges, which adds or removes NOTAM features. The two toggles each rewrite one profile
// string and leave it to the hint's case to prepare or redraw.
constexpr DWORD kRedrawAll = 1;
constexpr DWORD kRedrawSelections = 8;
constexpr DWORD kLabelMoved = 16;
constexpr DWORD kRedrawAllFull = 0x2001;
constexpr DWORD kZoneKind = 3;

// The pointer carries a number, not an object, so it is compared as an integer and must not be
// dereferenced.
bool IsFor(const CObject* data, LONG id) { return reinterpret_cast<std::intptr_t>(data) == id; }

const char* const kStyleSection = "MAP LAYER STYLES";
const char* const kFilterSection = "MAP LAYER FILTERS";
const char* const kProfileKey = "Airspace";
const char* const kDefaultFilter = "waypoints";

// The style's top-level entries, their brackets kept.
std::vector<CString> TopLevelEntries(const CString& text) {
  // Starting with one empty entry means that an empty text still gives one entry and that back()
  // below is valid from the first character.
  std::vector<CString> entries(1);
  int depth = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Only a comma outside brackets splits: "a(1,2),b" gives "a(1,2)" and "b", since depth is 1 at
    // the first comma and 0 at the second.
    if (c == ',' && depth == 0) {
      entries.emplace_back();
      continue;
    }
    entries.back() += c;
  }
  return entries;
}

}  // namespace

// Changes the third entry of the style and writes the others back as they were. Missing entries
// are added empty, and an empty third entry counts as not "0", so "A" becomes "A,,0" while
// "A,B,1,D" becomes "A,B,0,D".
void FAirspaceLayer::ToggleShading() {
  const FStringOption option(kStyleSection, kProfileKey, FAirspaceLayerStyle::kDefaultText);
  std::vector<CString> entries = TopLevelEntries(option.GetValue());
  while (entries.size() < 3) entries.emplace_back();
  // Trimmed so that " 0" still reads as 0; the spaces are not written back.
  CString current = entries[2];
  current.Trim();
  // The shading options are 0 and 1.
  entries[2] = CString(current == "0" ? "1" : "0");
  CString text;
  for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
  option.SetValue(text);
}

// Any value other than "waypoints" turns into "waypoints", so a third value needs two runs to
// reach "nothing".
void FAirspaceLayer::ToggleWaypointFilter() {
  const FStringOption option(kFilterSection, kProfileKey, kDefaultFilter);
  option.SetValue(option.GetValue() == "waypoints" ? "nothing" : "waypoints");
}

DWORD FAirspaceLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  const LPARAM kind = hint & 0xFFFF;
  // The mask comes after the shift because LPARAM is signed and a negative hint would fill the
  // upper bits with ones. The moved label's case reads a layer number here, the entity's case a
  // flag in bit 0.
  const DWORD high = static_cast<DWORD>(hint >> 16) & 0xFFFF;
  switch (kind) {
    case kHintDialogClosed:
      if (!IsFor(data, kLayerId)) return 0;
      ClearSelection(context);
      return kRedrawSelections;
    case kHintLayerReloaded:
      if (IsFor(data, kLayerId)) ClearLayer(TRUE);
      return 0;
    case kHintLayerShading:
      if (!IsFor(data, kLayerId)) return 0;
      // The option is written first because Prepare decides from the shading option whether masks
      // are painted.
      ToggleShading();
      Prepare(context);
      return kRedrawAllFull;
    case kHintLayerFilter:
      if (!IsFor(data, kLayerId)) return 0;
      ToggleWaypointFilter();
      return kRedrawAllFull;
    case kHintLayerStyle:
      if (!IsFor(data, kLayerId)) return 0;
      Prepare(context);
      return kRedrawAllFull;
    case kHintLabelPlaced:
      return IsFor(data, kLayerId) ? kRedrawSelections : 0;
    case kHintLabelMoved:
      // Here data is the label, so the layer number travels in the high word instead. Null data is
      // valid and means that the label was dropped.
      return high == static_cast<DWORD>(kLayerId) ? HandleLabelMoved(context, reinterpret_cast<const FCommand*>(data)) : 0;
    case kHintSelectEntity:
      SelectEntity(context, reinterpret_cast<FAirspaceEntity*>(data), high & 1);
      return kRedrawSelections;
    case kHintChangeNotice:
      // The low word only says that this is some change notice. The whole hint has to match, so
      // another notice with the same low word is ignored without a report.
      if (hint != kHintAirspaceNotice && hint != kHintNotamNotice) return 0;
      return DoContentChanges(context, hint, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(data)));
    case kHintChartChanged:
    case kHintAirspaceReverted:
      // Prepare sorts the features it finds in the layer, so they have to be built before it runs.
      BuildFeatures();
      Prepare(context);
      return kRedrawAllFull;
    case kHintSelectForProcess:
      SelectForProcess(context, FindFeatureOfCommand(data));
      return 0;
    case kHintMarkLabel:
      RevealFeature(FindFeatureOfCommand(data));
      return 0;
    default:
      return 0;
  }
}

// Codes are compared whole, not as bits: a NOTAM notice with code 6 is reported as unexpected
// rather than handled as 2 and 4.
DWORD FAirspaceLayer::DoContentChanges(ROroContext* context, LPARAM hint, DWORD code) {
  if (hint == kHintAirspaceNotice && code == 1) return kRedrawAll;
  if (hint == kHintNotamNotice) {
    switch (code) {
      case 1:
      case 4:
        return kRedrawSelections;
      case 2:
        RebuildNotams(context);
        return kRedrawSelections;
      case 8:
        RemoveNotamFeatures();
        return 0;
      default:
        break;
    }
  }
  ReportLogic("AirLyr:DoCntrChgs:E001",
              StrJoin(StrJoin(Describe(), StrTraceWord(static_cast<DWORD>(hint))), StrTraceHex(code)));
  return 0;
}

void FAirspaceLayer::RebuildNotams(ROroContext* context) {
  const FAirspace* airspace = GetAirspace();
  if (!airspace) return;
  ++preparations_;
  for (FAirspaceCursor cursor(airspace->GetEntities()); cursor.NextAirspaceEntity();) {
    FAirspaceEntity* entity = cursor.GetCurrentEntity();
    if (!entity || entity->GetEntityKind() != kZoneKind || entity->GetEffectiveType() != airspace_types::kNotam) continue;
    auto* feature = new (std::nothrow) FNOTAMFeature(this, entity);
    if (!feature) {
      ReportMemory("AirLyr:RbldNtms:E001", StrJoin(Describe(), entity->Describe()));
      // The features added before memory ran out stay in the layer; the remaining entities get
      // none.
      return;
    }
    feature->BuildFeatures();
    AddFeature(context, feature);
    // The list holds only what is in view, as after Prepare. Without a context the view is unknown
    // and the feature stays off the list.
    if (context && feature->IsInView(context)) notams_.Add(feature);
  }
}

// Works in three steps: collect the NOTAM features, drop the plain pointers to them from the
// highlight and the drawing lists, then delete them. Without an airspace no entity can be matched,
// so nothing is collected or deleted, though the highlight and the NOTAM list are still cleared.
void FAirspaceLayer::RemoveNotamFeatures() {
  const FAirspace* airspace = GetAirspace();
  FFeatureList gone;
  for (POSITION pos = GetFeatures().GetTailPosition(); pos;) {
    auto* feature = dynamic_cast<ROroFeature*>(FPointerList::ElementAt(GetFeatures().GetPrev(pos)));
    const FDrawingEntity* shown = feature ? feature->GetDrawingEntity() : nullptr;
    const FAirspaceEntity* entity = airspace && shown ? airspace->FindAirspaceEntity(shown) : nullptr;
    if (entity && entity->GetEffectiveType() == airspace_types::kNotam) gone.Add(feature);
  }
  SetHighlight(nullptr);
  for (FFeatureCursor cursor(&gone); cursor.Next();) {
    ROroFeature* feature = cursor.GetCurrentFeature();
    FFeatureList tree;
    feature->CollectDescendants(tree);
    for (FFeatureCursor part(&tree); part.Next();) {
      if (GetSelection().FindFeature(part.GetCurrentFeature())) ToggleSelection(part.GetCurrentFeature());
    }
    firstPass_.RemoveElement(feature);
    secondPass_.RemoveElement(feature);
  }
  // Empties the list without deleting its features, which have to live until the last loop.
  notams_.RemoveAllPlain();
  ++preparations_;
  keptMargins_.Clear();
  // TakeFeature hands each feature out of the layer, so the delete here is the only one.
  for (FFeatureCursor cursor(&gone); cursor.Next();) delete TakeFeature(cursor.GetCurrentFeature());
}

// Compares addresses and never reads through the command. The result is the label itself, which
// may be a descendant of one of the layer's features, or null if none matches.
ROroFeature* FAirspaceLayer::FindFeatureOfCommand(const void* command) const {
  if (!command) return nullptr;
  ROroFeature* found = nullptr;
  ForEachFeature(GetFeatures(), [&](ROroFeature* feature) {
    // The walk cannot be broken off, so once a label is found the remaining calls return at once.
    if (found) return;
    FFeatureList tree;
    tree.Add(feature);
    feature->CollectDescendants(tree);
    for (FFeatureCursor part(&tree); part.Next() && !found;) {
      const auto* label = dynamic_cast<const FDrawingLabel*>(part.GetCurrentFeature());
      if (label && label->GetCommand() == command) found = part.GetCurrentFeature();
    }
  });
  return found;
}

// With a label, shows a move in progress by shifting a transient copy and leaving the selected
// feature in place. With null, ends the move by putting the selected feature where the copy
// stands.
DWORD FAirspaceLayer::HandleLabelMoved(ROroContext* context, const FCommand* label) {
  ROroFeature* first = GetSelection().GetCount() ? GetSelection().GetFeatureAt(0) : nullptr;
  if (label) {
    const FGridPoint point = label->GetCentre();
    // A centre at or below this limit on either axis takes the copy away instead of moving it.
    if (point.GetX() <= -2147483647.0 || point.GetY() <= -2147483647.0) {
      DeleteTransientFeature();
      return 0;
    }
    // The copy is made at the first move and reused by later ones.
    if (!GetTransientFeature()) {
      auto* copy = new (std::nothrow) FDrawingLabel(dynamic_cast<const FLabelFeature*>(first));
      if (!copy) {
        ReportMemory("AirLyr:HndlLblMvd:E001", Describe());
        return 0;
      }
      SetTransientFeature(copy);
    }
    return GetTransientFeature()->MoveTo(context, point) ? kLabelMoved : 0;
  }
  ROroFeature* transient = GetTransientFeature();
  if (!first || !transient) return 0;
  // The copy's position has to be read before the copy is deleted.
  first->MoveTo(context, transient->GetPosition());
  DeleteTransientFeature();
  return kRedrawSelections;
}

void FAirspaceLayer::SelectForProcess(ROroContext* context, ROroFeature* feature) {
  // While a label is being moved the selection must stay, since the move ends on the first
  // selected feature.
  if (GetTransientFeature()) return;
  SelectFeature(context, feature, TRUE);
  if (CWnd* window = ProcessWindow())
    window->PostMessage(WM_MAP_FEATURE_PICKED, PostedFeatureWParam(kLayerId, feature), reinterpret_cast<LPARAM>(feature));
}

void FAirspaceLayer::RevealFeature(ROroFeature* feature) {
  if (!feature) return;
  MoveToSelectionHead(feature);
  ROroWindow* window = GetWindow();
  if (!window || !window->GetSafeHwnd()) return;
  const ROroTransform* view = window->GetMapTransform();
  // A feature already in view needs only a redraw; otherwise, or when the window has no transform,
  // the map moves to it.
  if (view && view->GetGridRect().Contains(feature->GetPosition())) {
    window->PostMessage(WM_MAP_REDRAW, 0, kLayerId);
  } else {
    window->MoveToPoint(feature->GetPosition(), 0);
  }
}
