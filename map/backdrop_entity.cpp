/*
 * Resolves keys and charts for backdrop entities by climbing the parent chain to the sublayer that
 * holds them, picks text commands by scale, and reads polygon image commands on demand. A polygon
 * image stores only a block reference at load, so ReloadOnDemand has to succeed before its
 * commands can be used. FSublayerOrder splits the two keys into halves and FBackdropEntityList
 * places each entity by comparing them, so keys and parents must be set before an entity is
 * listed.
 */
#include "map/backdrop_entity.h"

#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "drawing/read_ahead.h"
#include "foundation/binary_file.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "geo/scale.h"
#include "map/backdrop.h"
#include "map/map_document.h"
#include "messages/str_build.h"

using namespace backdrop_kinds;

namespace {

// The label of the key's item in the document's table, options as FItem::GetLabel.
CString KeyLabel(LONG key, int options) {
  ROroDocument* document = GetActiveMapDocument();
  const FItem* item = document ? document->GetSublayerKeys().FindById(key) : nullptr;
  // A temporary item pairs the id with the unknown word, so a missing document or an id outside
  // the table still gives a label.
  return item ? item->GetLabel(options) : FItem(key, StrLoad(kIdsUnknownWord)).GetLabel(options);
}

}  // namespace

FBackdropEntity::FBackdropEntity(const BYTE* record, FDrawingEntity* parent, FDrawings* container)
    : FDrawingEntity(record, parent, container) {}

FBackdropEntity::FBackdropEntity(DWORD kind, FDrawingEntity* parent, FDrawings* container, const CString& name)
    : FDrawingEntity(kind, parent, container, name, CString()) {}

void FBackdropEntity::SetScale(const FScale& scale) { scale_ = scale; }

const FBackdropEntity* FBackdropEntity::FindSelfOrAncestor(DWORD kind) const {
  for (const FDrawingEntity* entity = this; entity; entity = entity->GetParent())
    if (entity->GetEntityKind() == kind) return dynamic_cast<const FBackdropEntity*>(entity);
  return nullptr;
}

FBackdrop* FBackdropEntity::GetBackdrop() const { return dynamic_cast<FBackdrop*>(GetContainer()); }

// Null for an entity with no chart polygon sublayer at or above it, even when its backdrop does
// have a chart.
FChart* FBackdropEntity::GetChart() const {
  const FBackdropEntity* sublayer = FindSelfOrAncestor(kChartPolySublayer);
  const FBackdrop* backdrop = sublayer ? sublayer->GetBackdrop() : nullptr;
  return backdrop ? backdrop->GetChart() : nullptr;
}

CString FBackdropEntity::GetSublayerName() const { return KeyLabel(GetSublayerKey(), 2); }

CString FBackdropEntity::GetModifierName() const {
  const LONG key = GetModifierKey();
  return key == 0 ? CString("0") : KeyLabel(key, 0);
}

CString FBackdropEntity::GetLabel(int) const { return GetName() + " " + KeyLabel(GetSublayerKey(), 3); }

FCommand* FBackdropEntity::GetTextCommandForScale(const FScale& scale) const {
  std::vector<std::pair<FCommand*, double>> chosen;
  ChooseTextCommands({scale.GetValue()}, chosen);
  // One value was asked for, so chosen holds exactly one pair and front is valid even when no
  // command serves the scale; the command is then null.
  return chosen.front().first;
}

void FBackdropEntity::ChooseTextCommands(const std::vector<double>& wanted,
                                         std::vector<std::pair<FCommand*, double>>& chosen) const {
  chosen.assign(wanted.size(), {nullptr, 0.0});
  // Walked by node: a choice needs no pen, which a cursor works out at every command.
  const FCommandList& commands = GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    auto* command = static_cast<FCommand*>(FPointerList::ElementAt(commands.GetNext(pos)));
    if (command->GetType() != kDrawText) continue;
    const double value = command->GetScale().GetValue();
    for (size_t i = 0; i < wanted.size(); ++i) {
      // A command may serve a scale up to a quarter above its own. For a wanted 1000, a command at
      // 700 reaches 875 and is skipped, one at 800 reaches exactly 1000 and is taken, and one at
      // 1600 also qualifies but does not replace the smaller 800.
      if (value * 1.25 < wanted[i]) continue;
      auto& [best, bestValue] = chosen[i];
      if (!best || value < bestValue) {
        best = command;
        bestValue = value;
      }
    }
  }
}

LONG FBackdropEntity::OwnKeysOf(DWORD kind, bool modifier) const {
  const FBackdropEntity* sublayer = FindSelfOrAncestor(kind);
  if (!sublayer) return 0;
  // The own keys are read, not the virtual ones: on a chart sublayer GetSublayerKey comes back to
  // this method, finds the same sublayer and would recurse without end.
  return modifier ? sublayer->GetOwnModifierKey() : sublayer->GetOwnSublayerKey();
}

LONG FBackdropPolyEntity::GetSublayerKey() const { return OwnKeysOf(kChartPolySublayer, false); }
LONG FBackdropPolyEntity::GetModifierKey() const { return OwnKeysOf(kChartPolySublayer, true); }
LONG FBackdropTextEntity::GetSublayerKey() const { return OwnKeysOf(kChartTextSublayer, false); }
LONG FBackdropTextEntity::GetModifierKey() const { return OwnKeysOf(kChartTextSublayer, true); }

int FChartPolyImage::ReloadCommands(FReadAhead&, const FBlockHeader32& link) {
  // No bytes are consumed; the link is kept for ReloadOnDemand, and 1 reports success although the
  // block itself has not been checked.
  commandReference_ = link;
  return 1;
}

BOOL FChartPolyImage::ReloadOnDemand() {
  // Read once: the commands in memory serve every later use.
  if (GetCommandCount() > 0) return TRUE;
  const FBackdrop* backdrop = GetBackdrop();
  const CString path = backdrop ? backdrop->GetFilePath() : CString();
  if (path.IsEmpty() || !PathExists(path)) {
    ReportLogic(OnDemandSite(), StrJoin(GetQualifiedName(), path));
    return FALSE;
  }
  FBinaryFile file(path, kFileTypeMapLayer);
  if (!file.OpenChecked()) return FALSE;
  FReadAhead bytes(&file);
  // The base version is named explicitly because this class's override would only store the
  // reference again and read nothing.
  const BOOL read = FDrawingEntity::ReloadCommands(bytes, commandReference_);
  file.Close();
  return read;
}

FSublayerOrder::FSublayerOrder(const FBackdropEntity& entity) {
  // The unsigned casts keep the shifts from spreading a sign bit. Key 0x00020005 gives parts 5 and
  // 2, and 0x00010006 gives 6 and 1, so the second sorts later although it is the smaller number.
  const auto key = static_cast<DWORD>(entity.GetSublayerKey());
  const auto modifier = static_cast<DWORD>(entity.GetModifierKey());
  parts_[0] = key & 0xFFFF;
  parts_[1] = key >> 16;
  parts_[2] = modifier & 0xFFFF;
  parts_[3] = modifier >> 16;
}

int FSublayerOrder::Compare(const FSublayerOrder& other) const {
  for (int i = 0; i < 4; ++i)
    if (parts_[i] != other.parts_[i]) return parts_[i] < other.parts_[i] ? -1 : 1;
  return 0;
}

FBackdropEntityList::FBackdropEntityList(const FEntityList& source, const CString& name) : name_(name) {
  for (POSITION pos = source.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(source.GetNext(pos));
    const DWORD kind = entity ? entity->GetEntityKind() : 0;
    // The range also spans numbers that are not named kinds; the cast turns an entity of another
    // class into null, which InsertInOrder ignores. A null entity has kind 0 and falls outside the
    // range.
    if (kind >= kTextpoint && kind <= kTileTextSublayer) InsertInOrder(dynamic_cast<FBackdropEntity*>(entity));
  }
}

void FBackdropEntityList::InsertInOrder(FBackdropEntity* entity) {
  if (!entity) return;
  const FSublayerOrder order(*entity);
  for (POSITION pos = GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the member's own position is saved first for InsertBefore.
    const POSITION at = pos;
    const auto* member = static_cast<const FBackdropEntity*>(FEntityList::EntityAt(GetNext(pos)));
    if (FSublayerOrder(*member).Compare(order) > 0) {
      InsertBefore(at, static_cast<FObject*>(entity));
      return;
    }
  }
  Add(entity);
}

FBackdropEntity* FBackdropEntityList::GetEntityAt(int index) const {
  return dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(GetAtIndex(index)));
}
