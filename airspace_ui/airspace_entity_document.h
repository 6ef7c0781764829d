#pragma once
// FAirspaceEntityDocument: a briefing of chosen entities (in practice the NOTAMs selected in a
// NOTAM view): one map around all of them, then each entity's notes beside its picture.
#include "map/briefing_document.h"

class FEntityList;

class FAirspaceEntityDocument : public FBriefingDocument {
 public:
  // Without a list the briefing has its title only. The entities are lent for the document's
  // life.
  FAirspaceEntityDocument(FEntityList* list, const CString& title);

  // The map's shape for n entities: 1880 wide and 2582 - 220 n high, square from five on, so
  // each entity keeps 22 mm of the page below the map.
  static LONG MapHeightFor(int entities);
};
