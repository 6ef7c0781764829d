// An outline cut into runs between commands marked by flags, marked commands dropped, and
// marks exchanged with neighbouring outlines.
#include <memory>
#include <new>
#include <vector>

#include "foundation/flag_words.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/drawing_describers.h"
#include "shapes/drawing_entity.h"

FDrawingEntity* FDrawingEntity::NewRun() const {
  return new (std::nothrow) FDrawingEntity(0, nullptr, nullptr, CString(), CString());
}

BOOL FDrawingEntity::FlattenFlags(FEntityOblist& out, DWORD mask) const {
  std::vector<std::unique_ptr<FDrawingEntity>> runs;
  std::unique_ptr<FDrawingEntity> run;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    if (TestFlags(cursor.GetCurrentFlags(), mask, TRUE)) {
      if (run) runs.push_back(std::move(run));
      continue;
    }
    if (!run) {
      run.reset(NewRun());
      if (!run) {
        ReportMemory("DrawEnt:FltnFlgs:E001", StrDescribeDrawingEntity(this));
        return FALSE;
      }
    }
    run->AddCommand(cursor.StartCurrentAt(run->GetCurrentPoint(), 0));
  }
  if (run) runs.push_back(std::move(run));
  // The outline runs on through its start: the last run leads into the first.
  if (runs.size() > 1 && runs.back()->GetCurrentPoint() == runs.front()->GetStartPoint()) {
    runs.front()->PrependCommandsOf(runs.back().get(), FALSE);
    runs.pop_back();
    runs.front()->GetCommandList()->Reconnect(0);
  }
  for (auto& each : runs) out.Add(each.release());
  return TRUE;
}

void FDrawingEntity::RemoveFlaggedCommands(DWORD mask) {
  FEntityOblist runs;
  // Without every run the outline would be lost, and saved so.
  if (!FlattenFlags(runs, mask)) return;
  FCommandList kept;
  FEntityCursor cursor(&runs);
  while (cursor.Next()) kept.AppendCopies(cursor.GetEntity()->GetCommands());
  commands_.RemoveAll();
  commands_.TakeAll(kept);
}

void FDrawingEntity::MergeFlagsFrom(FDrawingEntity* other) {
  if (!other || !FGridRect::Intersects(GetBounds(), other->GetBounds(), TRUE)) return;
  commands_.MergeFlags(*other->GetCommandList());
}

int FDrawingEntity::SplitAtCrossingsWith(const FDrawingEntity* other) {
  if (!other || !FGridRect::Intersects(GetBounds(), other->GetBounds(), TRUE)) return 0;
  return commands_.SplitAtCrossings(other) ? 1 : 0;
}
