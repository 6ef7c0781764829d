#pragma once
// FWaypointTaskStore: the task store of a waypoint table as the table's companion, held beside
// the table by whoever holds it (the chart's waypoints): made with a new waypoint file, scanned
// when the file is loaded.
#include <memory>

#include "platform/core/types.h"
#include "waypoints/waypoint_companion.h"

class FChartWaypoints;
class FTaskStore;
class FWaypoints;

class FWaypointTaskStore : public FWaypointCompanion {
 public:
  explicit FWaypointTaskStore(FWaypoints& table);
  ~FWaypointTaskStore() override;

  // For FChartWaypoints: the store of each table it holds.
  static FWaypointCompanionMaker Maker();
  // The store beside the part's table; null without one.
  static FTaskStore* Of(const FChartWaypoints* part);

  // An empty store beside the table's file, logged as made; 0 when it could not be made.
  BOOL CreateFile() override;
  // The store scanned from the file beside the table's. A file without one (written before
  // stores) or one that cannot be read leaves no store and shows nothing. 0 only when no store
  // could be made.
  BOOL Load() override;

  // The templates beside the table's file; none until a file was made or loaded with a store.
  FTaskStore* GetStore() const { return store_.get(); }

 private:
  FWaypoints& table_;
  std::unique_ptr<FTaskStore> store_;
};
