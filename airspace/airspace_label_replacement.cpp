// Replacing the labels of the airspace's zones by those of the same zones in another layer file.
#include <cstdint>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace/string_ids.h"
#include "shapes/draw_command_names.h"
#include "foundation/digit_picture.h"
#include "foundation/file_type_ids.h"
#include "foundation/main_window_progress.h"
#include "messages/active_views.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "ui/path_prompts.h"

namespace {

// The qualified name tells apart zones that share a short name under different parents.
void LogZoneLine(const FDrawingEntity& zone, const CString& text) { WriteLogLine(zone.GetQualifiedName() + " - " + text); }

}  // namespace

int FAirspace::ReplaceLabelsFromFile() {
  const int before = CountCommandsOfType(kDrawLabel);
  const CString path = FInputPathPrompt(kFileTypeMapLayer, kIdsSelectAirspacePath, CString()).GetPath();
  // A prompt that gives no path ends here, before the airspace or any view is touched.
  if (path.IsEmpty()) return 0;
  // Only the work copy's labels are read: its levels are prepared for no flight.
  FAirspace work(path);
  // No views are notified, because the work copy is shown nowhere and lives only until this method
  // returns.
  if (!work.Reload(FALSE, nullptr)) {
    FMessage::WithArgument(kIdsWorkFileError, path).ShowWarning();
    return 0;
  }
  WriteLogLine(FMessage::WithTwoArguments(kIdsReplacingLabelsIn, GetFilePath(), path).GetText());
  FPointerList zones;
  CollectByKind(zones, airspace_kinds::kZone, 0, 0);
  SendProgressBegin(kIdsReplacingLabelsCaption, zones.GetCount());
  // The label features point at the label commands about to go.
  UpdateActiveViews(kHintLayerReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  // The zone's full qualified name is looked for through all levels of the work copy, not just
  // among its top entities.
  constexpr int kFind = FEntityOblist::kFindName | FEntityOblist::kFindInChildren | FEntityOblist::kFindQualifiedName;
  for (POSITION pos = zones.GetHeadPosition(); pos;) {
    SendProgressStep(1);
    auto* zone = static_cast<FDrawingEntity*>(zones.GetNext(pos));
    const FDrawingEntity* found = work.GetEntities().FindByName(zone->GetQualifiedName(), kFind);
    if (!found) {
      LogZoneLine(*zone, StrLoad(kIdsNoPreviousZone));
      continue;
    }
    const CString title = found->GetInheritedTitle();
    // A matching name is not enough: when the titles differ, the zone is logged and skipped before
    // CopyLabelsFrom, so it keeps its own labels.
    if (title != zone->GetTitle()) {
      LogZoneLine(*zone, FMessage::WithTwoArguments(kIdsTitleMismatch, zone->GetTitle(), title).GetText());
      continue;
    }
    const int copied = zone->CopyLabelsFrom(found);
    LogZoneLine(*zone, FMessage::WithNumber(kIdsLabelsCopied, copied).GetText());
  }
  // The views hear of the new labels once, after the loop, so that they do not build features from
  // a half-replaced set.
  UpdateActiveViews(kHintAirspaceReverted);
  SetChanged(kChangedMerge);
  SendProgressEnd();
  // Both numbers count the label commands of the whole airspace, not the labels copied. With 120
  // before and 125 after, the message shows those totals even if 40 labels were copied.
  const int after = CountCommandsOfType(kDrawLabel);
  FMessage::WithThreeArguments(kIdsLabelsReplaced, FormatByPicture(before, "9999999990"),
                               FormatByPicture(after, "9999999990"), path)
      .ShowInformation();
  // The result is 1 even when no zone matched; the log lines tell what happened to each.
  return 1;
}
