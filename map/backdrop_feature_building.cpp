// The backdrop's map features made from its sublayers, in sublayer order.
#include <new>

#include "foundation/definition_set.h"
#include "foundation/nested_csv_list.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_features.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

namespace {

void SendToProgress(CWnd* progress, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window of its own the caller's progress goes to the application's main window, and
  // if there is none either the message is dropped.
  if (!progress) progress = AfxGetMainWnd();
  if (progress) progress->SendMessage(message, wParam, lParam);
}

// Decided by field 3 of the sublayer key's definition. With no active document nothing counts as
// "strokes", so each sublayer is built on its own.
BOOL HasStrokes(const FBackdropEntity& entity) {
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return FALSE;
  const CString keywords = document->GetSublayerDefinitions().GetDefinitionField(entity.GetSublayerKey(), 3);
  return FNestedCSVList(keywords, FALSE, TRUE).Contains("strokes", TRUE);
}

// The held "strokes" sublayers as one group feature on the layer; the list emptied.
void FlushGroup(ROroLayer* layer, FBackdropEntityList& group, CWnd* progress) {
  if (group.IsEmpty()) return;
  if (auto* feature = new (std::nothrow) FChartGroupFeature(layer)) {
    layer->InsertFeature(feature, FALSE);
    feature->AddSublayers(layer, group, progress);
  }
  // Emptied even when the feature could not be allocated, so these sublayers do not turn up again
  // in the next group.
  group.RemoveAll();
}

FChartLayerFeature* MakeChartLayerFeature(ROroLayer* layer, FBackdropEntity* sublayer) {
  return new (std::nothrow) FChartLayerFeature(layer, sublayer);
}

}  // namespace

void FChartPolySublayer::CreateGroupMemberFeature(ROroLayer* layer, FChartGroupFeature* group, CWnd* progress) {
  if (!group) return;
  if (FChartLayerFeature* feature = MakeChartLayerFeature(layer, this)) {
    // The feature joins the group before its own children are built, as the layer insertion
    // precedes building in CreateFeatures.
    group->AppendChild(feature);
    feature->BuildHierarchy(layer, progress);
  }
}

void FChartPolySublayer::CreateFeatures(ROroLayer* layer, CWnd* progress) {
  if (!layer) return;
  if (FChartLayerFeature* feature = MakeChartLayerFeature(layer, this)) {
    layer->InsertFeature(feature, FALSE);
    feature->BuildHierarchy(layer, progress);
  }
}

void FBackdrop::BuildFeatures(ROroLayer* layer, CWnd* progress) {
  if (!layer) return;
  const FBackdropEntityList view(GetEntities(), StrLoad(kIdsBackdropWord));
  LPARAM steps = 0;
  // The total announced is the number of direct children of all listed entities, counted before
  // any feature is made.
  for (int i = 0; i < static_cast<int>(view.GetCount()); ++i) steps += view.GetEntityAt(i)->GetChildList().GetCount();
  SendToProgress(progress, WM_PROGRESS_BEGIN, kIdsPreparingMapFeatures, steps);
  FBackdropEntityList group(FEntityList(), StrLoad(kIdsGroupWord));
  for (int i = 0; i < static_cast<int>(view.GetCount()); ++i) {
    FBackdropEntity* entity = view.GetEntityAt(i);
    // Only neighbours in sublayer order share a group. With A and B "strokes", C plain and D
    // "strokes", A and B form one group, C follows by itself, and D gets a second group after the
    // loop.
    if (HasStrokes(*entity)) {
      group.InsertInOrder(entity);
      continue;
    }
    // The held run must reach the layer before this entity does, or the features would be inserted
    // out of sublayer order.
    FlushGroup(layer, group, progress);
    entity->CreateFeatures(layer, progress);
  }
  // A run of "strokes" sublayers at the very end is drawn too.
  FlushGroup(layer, group, progress);
  SendToProgress(progress, WM_PROGRESS_END, 0, 0);
}
