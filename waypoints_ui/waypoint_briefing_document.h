#pragma once
// FWaypointbriefDocument: one waypoint printed for the cockpit, a map page of 37.6 km around it
// and its label, name, position, type, description and source in two columns.
#include "map/briefing_document.h"

class CWaypointRecord;

class FWaypointbriefDocument : public FBriefingDocument {
 public:
  // Without a record the briefing has its title only.
  explicit FWaypointbriefDocument(const CWaypointRecord* record);
  int GetFontHeight() const override { return 36; }

  // The map scale in thousands: half the body width of 94 mm is 18.8 km of ground.
  static constexpr int kMapScale = 200;
};
