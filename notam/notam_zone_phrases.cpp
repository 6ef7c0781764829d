// Airspace that item E names rather than draws: an aerodrome's ATZ and CTR, traffic zones,
// numbered training and helicopter areas, TRA and research areas, temporary controlled airspace
// and temporary airways between named places. Each phrase found splits the words into the part
// before it and the part after it, which are searched in turn.
#include <memory>
#include <vector>

#include "airspace/aerodrome_name_key.h"
#include "foundation/definition_list.h"
#include "foundation/import_status.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "notam/notam_entity.h"
#include "notam/notam_line.h"
#include "notam/notam_pattern.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_words.h"
#include "notam/string_ids.h"

namespace {

// Tried in this order, and the first to match ends the search of a range: the ATZ and CTR pattern
// has to come before the ATZ one, which would otherwise take the phrase and leave the CTR out.
constexpr const char* kZonePatterns[] = {
    "#aerodrome,?aerodrome,?and,atz,#zoneref(ATZ),ctr,#zoneref(CTR)",
    "#aerodrome,?aerodrome,?and,atz,#zoneref(ATZ)",
    "#traffic",
    "surveillance,*training,*area,#numlist(ASAC)",
    "helicopter,?operating,zone,#numlist(ASAC)",
    "tra,#qualifiers(TRA)",
    "metrological,research,*area,#qualifiers(METR)",
};

}  // namespace

// The patterns of one NOTAM's search, split once, and the words they search, indexed once.
struct FNotamEntity::ZonePatterns {
  FNotamWords words;
  FNotamPattern excluding{"excluding,#traffic", 0};
  FNotamPattern airway{"temporary,controlled,*airway", 0};
  FNotamPattern classAirway{"temporary,class,#skip,controlled,*airway", 0};
  FNotamPattern airspace{"temporary,controlled,airspace", 0};
  FNotamPattern fromTo{"?from,#location,to,#location", 0};
  FNotamPattern between{"?between,#location,and,#location", 0};
  FNotamPattern lateral{"temporary,*controlled,*airspace,*lateral", 0};
  FNotamPattern temporary{"#temporary", 0};
  std::vector<std::unique_ptr<FNotamPattern>> zones;
  explicit ZonePatterns(const FStringList& zoneWords) : words(zoneWords) {
    for (const char* text : kZonePatterns) zones.push_back(std::make_unique<FNotamPattern>(text, 0));
  }
};

void FNotamEntity::AddReferences(const FEntityList& entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    // Entities of other kinds are passed over, and one already referred to is not added twice.
    auto* entity = dynamic_cast<FAirspaceEntity*>(FEntityList::EntityAt(entities.GetNext(pos)));
    if (entity && !references_.Includes(entity)) AddReference(entity);
  }
}

int FNotamEntity::ParseZoneWords(FImportStatus& status) {
  zoneWords_.RemoveAll();
  POSITION pos = textLines_.GetHeadPosition();
  // GetNext moves the POSITION it is given, so a line is looked at through the copy, and pos moves
  // on only when the line is the Q-line or a B) line right after it.
  if (hasQLine_ && pos) {
    POSITION next = pos;
    if (FNotamLine(textLines_.GetNext(next), 0).IsQLine()) {
      pos = next;
      next = pos;
      if (pos && StartsWithNoCase(StrTrimmed(textLines_.GetNext(next)), "B)")) pos = next;
    }
  }
  while (pos) {
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    BOOL ends = FALSE;
    for (const char* item : {"LOWER:", "UPPER:", "SCHEDULE:", "F)"}) ends = ends || StartsWithNoCase(line, item);
    if (ends) break;
    zoneWords_.AddAll(SplitNotamLineWords(line));
  }
  // Has to come before the patterns are made, as they index the words.
  WriteOutNotamAbbreviations(zoneWords_);
  ZonePatterns patterns(zoneWords_);
  int start = 0, end = 0;
  // The last index is inclusive; with no words it is -1 and the search returns 0 without trying a
  // pattern.
  return ParseZonePhrases(status, patterns, start, end, static_cast<int>(zoneWords_.GetCount()) - 1);
}

int FNotamEntity::ParseZonePhrases(FImportStatus& status, ZonePatterns& patterns, int& start, int& end, int last) {
  // A work list in place of recursion, keeping its order: each phrase found, then the words
  // before it, then those after it. Long texts have hundreds of phrases.
  struct Range {
    int start;
    int last;
    int depth;
  };
  std::vector<Range> pending{{start, last, 0}};
  int result = 0, depth = 0;
  while (!pending.empty()) {
    // Taken from the back, so the part pushed last, the words before the phrase, is searched
    // first.
    const Range range = pending.back();
    pending.pop_back();
    // Brings the recursion level in status to this range's depth, up or down, as nested calls
    // would have.
    for (; depth < range.depth; ++depth) status.BumpRecursion(TRUE);
    for (; depth > range.depth; --depth) status.BumpRecursion(FALSE);
    // A phrase at the very start or end of its range leaves an empty part, such as 0 to -1.
    if (range.last < range.start) continue;
    int s = range.start, e = 0;
    int found = 0;
    // An excluding phrase adds no reference and leaves found at 0, but it still splits the range,
    // so its words are not searched again and #traffic cannot pick up the excluded zone.
    if (!patterns.excluding.Find(patterns.words, status, s, e, range.last)) {
      BOOL matched = FALSE;
      found = ParseTemporaryAirway(status, patterns, s, e, range.last);
      if (!found) found = ParseTemporaryAirspace(status, patterns, s, e, range.last);
      matched = found != 0;
      for (size_t i = 0; !matched && i < patterns.zones.size(); ++i) {
        FNotamPattern& pattern = *patterns.zones[i];
        if (!pattern.Find(patterns.words, status, s, e, range.last)) continue;
        AddReferences(pattern.GetReferences());
        found = 1;
        matched = TRUE;
      }
      if (!matched) continue;
    }
    result |= found;
    // Only the first range has depth 0, so the caller gets the bounds of the first phrase found,
    // and keeps its own values when there is none.
    if (pending.empty() && range.depth == 0) {
      start = s;
      end = e;
    }
    // e is one past the phrase: in words 0 to 9 with s = 3 and e = 5, the parts are 5 to 9 and 0
    // to 2.
    pending.push_back({e, range.last, range.depth + 1});
    pending.push_back({range.start, s - 1, range.depth + 1});
  }
  for (; depth > 0; --depth) status.BumpRecursion(FALSE);
  return result;
}

int FNotamEntity::ParseTemporaryAirway(FImportStatus& status, ZonePatterns& patterns, int& start, int& end, int last) {
  BOOL airway = TRUE;
  // The airspace wording is tried last and leaves airway FALSE, which keeps it from warning below
  // when no route can be built.
  if (!patterns.airway.Find(patterns.words, status, start, end, last) &&
      !patterns.classAirway.Find(patterns.words, status, start, end, last)) {
    airway = FALSE;
    if (!patterns.airspace.Find(patterns.words, status, start, end, last)) return 0;
  }
  for (FNotamPattern* places : {&patterns.fromTo, &patterns.between}) {
    // Each search starts where the last pair of places ended, and end follows, so the phrase
    // covers them all; the between pattern goes on after the last pair that fromTo found.
    for (int from = end, to = 0; places->Find(patterns.words, status, from, to, last); from = to) {
      for (int i = 0; i < places->GetPoints().GetPointCount(); ++i) routePoints_.AddPoint(places->GetPoints().GetAt(i));
      end = to;
    }
  }
  const int built = BuildMitredRoute(routePoints_, kNominalAirwayWidth, kNominalAirwayWidth);
  // Cleared whether or not the route was built, or its points would join those of the next airway.
  routePoints_.RemoveAll();
  if (!built) {
    if (airway) {
      const CString subject = StrLoad(kIdsTemporaryAirway) + " " + GetNoticeName();
      status.AddWarning(FMessage::WithArgument(kIdsNoCoordinatesFound, subject).GetText());
    }
    return 0;
  }
  status.AddToCount(StrPluralFromId(kIdsTemporaryAirway), 1);
  return 1;
}

int FNotamEntity::ParseTemporaryAirspace(FImportStatus& status, ZonePatterns& patterns, int& start, int& end,
                                         int last) {
  const int entry = start;
  if (!patterns.lateral.Find(patterns.words, status, start, end, last)) return 0;
  int from = end, to = 0;
  if (!patterns.temporary.Find(patterns.words, status, from, to, last)) {
    // Undoes the move of start, so that the caller's other patterns search from the beginning of
    // the range.
    start = entry;
    end = -1;
    return 0;
  }
  AddReferences(patterns.temporary.GetReferences());
  end = to;
  return 1;
}
