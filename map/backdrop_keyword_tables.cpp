/*
 * Turns constant arrays into the named id tables that the map document copies and looks names up
 * in. Each table class does its work in its constructor: it sets its own name from string ids,
 * then adds its entries in array order. Sublayer ids are computed from a group and an order,
 * keyword ids from the position in the array, and the remaining ids are written out. The sublayer
 * item goes the other way, from an id to a name, through the active document's copy of the keys,
 * so that copy must be filled first.
 */
#include "map/backdrop_keyword_tables.h"

#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/plural.h"

namespace {

// One row of the key table; group and order are kept apart here and packed into one id by
// FBackdropSublayerKeys, the order in the high 16 bits and the group in the low 16.
struct SublayerKey {
  LONG group;
  LONG order;
  const char* name;
};

// Groups in drawing order: every area and line group before every text group.
constexpr SublayerKey kSublayerKeys[] = {
    {10, 0, "null"},
    {20, 5, "relief - sea"},
    {20, 100, "relief - land 0000"},
    {20, 101, "relief - land 0100"},
    {20, 102, "relief - land 0200"},
    {20, 103, "relief - land 0300"},
    {20, 104, "relief - land 0400"},
    {20, 105, "relief - land 0500"},
    {20, 106, "relief - land 0600"},
    {20, 107, "relief - land 0700"},
    {20, 108, "relief - land 0800"},
    {20, 109, "relief - land 0900"},
    {20, 110, "relief - land 1000"},
    {20, 115, "relief - land 1500"},
    {20, 120, "relief - land 2000"},
    {20, 130, "relief - land 3000"},
    {20, 140, "relief - land 4000"},
    {30, 4, "urban - query"},
    {30, 5, "urban - area"},
    {40, 5, "drain - A"},
    {40, 6, "drain - B"},
    {40, 7, "drain - C"},
    {40, 8, "drain - D"},
    {40, 9, "drain - E"},
    {40, 102, "drain - tunnel"},
    {50, 5, "water - lake"},
    {50, 3, "water - marsh"},
    {50, 4, "water - dry lake"},
    {60, 5, "admin - border"},
    {60, 101, "admin - coast"},
    {70, 5, "rail - A"},
    {70, 6, "rail - B"},
    {70, 7, "rail - C"},
    {70, 101, "rail - A tunnel"},
    {70, 102, "rail - B tunnel"},
    {70, 103, "rail - C tunnel"},
    {80, 5, "road - B road tunnel"},
    {80, 6, "road - A road tunnel"},
    {80, 7, "road - AA road tunnel"},
    {80, 101, "road - Mway tunnel"},
    {80, 201, "road - B road"},
    {80, 301, "road - A road"},
    {80, 302, "road - AA road"},
    {80, 401, "road - Mway"},
    {80, 901, "road - Mway redraw"},
    {1000, 5, "pop text - S village"},
    {1000, 6, "pop text - M village"},
    {1000, 7, "pop text - L village"},
    {1000, 101, "pop text - S town"},
    {1000, 102, "pop text - M town"},
    {1000, 103, "pop text - L town"},
    {1000, 201, "pop text - S urban"},
    {1000, 202, "pop text - M urban"},
    {1000, 203, "pop text - L urban"},
    {1010, 5, "relief text - peak"},
    {1020, 5, "drain text - river A"},
    {1020, 6, "drain text - river B"},
    {1020, 7, "drain text - river C"},
    {1020, 8, "drain text - river D"},
    {1020, 9, "drain text - river E"},
    {1020, 101, "drain text - canal"},
    {1030, 4, "general text - query"},
    {1030, 5, "general text - area"},
    {1030, 6, "general text - feature"},
    {1040, 5, "road text - Mway"},
    {1040, 101, "road text - A road"},
    {1040, 102, "road text - B road"},
    {1050, 4, "water text - query"},
    {1050, 5, "water text - sea"},
    {1050, 6, "water text - lake"},
    {1050, 7, "water text - lake A"},
};

// The position decides the id: "soft" at index 8 becomes 11 and "cairn" at index 29 becomes 32.
// New words belong at the end, since an insertion shifts the later ids away from the kKeyword
// constants and from stored files.
constexpr const char* kBackdropKeywords[] = {
    "<default>", "photo", "simplify", "norm",   "hide", "passes", "pass",  "none", "soft",    "line",
    "oblique",   "rotated", "tube",   "strokes", "allow", "redraw", "core", "wash", "dash",    "cmdcap",
    "round",     "flat",  "taper",    "arch",   "termini", "symbol", "block", "work", "spot",   "cairn",
};
constexpr LONG kFirstKeywordId = 3;

}  // namespace

FBackdropSublayerKeys::FBackdropSublayerKeys() {
  GetItem().SetName(StrPluralPhraseFromIds(kIdsBackdropWord, kIdsSublayerWord, kIdsKeyWord));
  // "relief - sea" with group 20 and order 5 gives 5 * 65536 + 20 = 0x50014. The list keeps the
  // array's order, which is not the numeric order of the ids.
  for (const SublayerKey& key : kSublayerKeys) AddItem(key.order * 65536 + key.group, CString(key.name), FALSE);
}

FBkdropKeywords::FBkdropKeywords() : FItemSet(0, StrPluralFromIds(kIdsBackdropWord, kIdsKeywordWord), 0) {
  LONG id = kFirstKeywordId;
  // Ids are handed out without gaps, so the 30 words take 3 to 32.
  for (const char* keyword : kBackdropKeywords) Add(id++, CString(keyword));
}

FImportActions::FImportActions() {
  GetItem().SetName(StrPluralFromIds(kIdsImportWord, kIdsActionWord));
  AddItem(3, CString("OMIT"), FALSE);
  AddItem(4, CString("ALERT"), FALSE);
}

FDrawingModels::FDrawingModels() {
  GetItem().SetName(StrPluralFromIds(kIdsDrawingWord, kIdsModelWord));
  AddItem(250, CString("TEXTPOINT"), FALSE);
  AddItem(251, CString("POLYGON"), FALSE);
  AddItem(252, CString("POLYLINE"), FALSE);
}

// The name is looked up once, during construction; an item made before the document's keys are
// filled starts with an empty name.
FBkdropSublyrItem::FBkdropSublyrItem(LONG key) : FItem(key, CString()) {
  if (ROroDocument* document = GetActiveMapDocument()) SetName(document->GetSublayerKeys().GetNameById(key));
}
