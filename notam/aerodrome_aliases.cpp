// The airspace's aerodrome alias maps: every ATZ, aerodrome and heliport by its aerodrome key,
// and the other names the chart's "notam aerodrome aliases.csv" gives them.
#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/string_ids.h"
#include "foundation/csv_list.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "notam/notam_reference_files.h"

namespace {

BOOL IsAerodromeZone(const FAirspaceEntity& zone) {
  const CString name = zone.GetTitle();
  return zone.HasType(airspace_types::kAtz) || StrEndsWith(name, StrLoad(kIdsAerodromeWord), false) ||
         StrEndsWith(name, StrLoad(kIdsHeliportWord), false);
}

// The key maps to the entity; the longest key of each first word is remembered.
void EnterAlias(FPointerMap& aliases, FDWORDMap& lengths, const CString& text, FAirspaceEntity* entity) {
  const FAerodromeNameKey key(text);
  if (key.GetKey().IsEmpty()) return;
  const FStringList words = FStringList::SplitAtChar(key.GetKey(), ' ', TRUE);
  aliases.Set(key.GetKey(), entity);
  const DWORD count = static_cast<DWORD>(words.GetCount());
  const DWORD known = lengths.Find(words.GetHead());
  if (count > (known ? known : 1)) lengths.Set(words.GetHead(), count);
}

}  // namespace

void FAirspace::LoadAerodromeAliases() {
  if (GetNotamRefdataFolder().IsEmpty()) return;
  aerodromes_.RemoveAll();
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(airspace_kinds::kZone)) {
    FAirspaceEntity* zone = cursor.GetCurrentEntity();
    if (IsAerodromeZone(*zone)) EnterAlias(aerodromes_, aerodromeTokens_, zone->GetTitle(), zone);
  }
  FStringList lines;
  if (!lines.ReadFile(GetNotamAliasesPath(), FALSE)) return;
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const FCSVList fields(lines.GetNext(pos), TRUE);
    auto* aerodrome = static_cast<FAirspaceEntity*>(aerodromes_.Find(FAerodromeNameKey(fields.GetAt(0)).GetKey()));
    if (aerodrome && fields.GetCount() > 1) EnterAlias(aerodromes_, aerodromeTokens_, fields.GetAt(1), aerodrome);
  }
}
