#pragma once
// FWaypointFile: the waypoint table's blocked file; a 12-byte waypoint header follows the
// blocked-file header: u16 100 | u16 projection id at creation | {u16 0, u16 0, i32 -1}.
#include "storage/blocked_file.h"

class FWaypointFile : public FBlockedFile {
 public:
  static constexpr int kWaypointHeaderLength = 12;

  explicit FWaypointFile(FRecordTable* table) : FBlockedFile(table) {}
  ~FWaypointFile() override = default;

  // The headers with the projection id given.
  BOOL Create(WORD projectionId);
  // For update; both headers read.
  BOOL Open();
  BOOL WriteHeader();
  // 0 for files written before 1.1.1, which kept none.
  WORD GetProjectionId() const;

 private:
  BYTE header_[kWaypointHeaderLength] = {};
  LONG headerPosition_ = -1;
};
