#pragma once
// FNOTAMBriefingDocument: the pre-flight NOTAM printout: map pages by the "PRINT,NOTAMMap"
// layout over the visible NOTAMs of an area (the pages that hold one of them), the last
// bulletin's header, then every visible NOTAM the printed pages show, and how many NOTAMs are
// hidden.
#include <vector>

#include "map/briefing_document.h"

class FNOTAMBriefingDocument : public FBriefingDocument {
 public:
  FNOTAMBriefingDocument(const FGridRect& area, const CString& title);
  // The text part for an area; nothing without the chart's airspace.
  void AddNotams(const FGridRect& area);
  // The rectangle the map pages are laid out on; the area itself when no visible NOTAM meets it.
  const FGridRect& GetNotamArea() const { return notamArea_; }

 private:
  FGridRect notamArea_;
  std::vector<FGridRect> pageAreas_;  // of the printed map pages
};
