#pragma once
// FNOTAMBriefingDocument: the pre-flight NOTAM printout: map pages of an area by the
// "PRINT,NOTAMMap" layout, the last bulletin's header, then every visible NOTAM meeting the area
// the pages cover, and how many NOTAMs are hidden.
#include "map/briefing_document.h"

class FNOTAMBriefingDocument : public FBriefingDocument {
 public:
  FNOTAMBriefingDocument(const FGridRect& area, const CString& title);
  // The text part for an area; nothing without the chart's airspace.
  void AddNotams(const FGridRect& area);
  // The rectangle the map pages cover.
  const FGridRect& GetNotamArea() const { return notamArea_; }

 private:
  FGridRect notamArea_;
};
