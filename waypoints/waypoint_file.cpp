/*
 * Keeps the waypoint header in memory and moves it to and from its place in the file. Create and
 * Open find that place, which WriteHeader needs before it can write.
 */
#include "waypoints/waypoint_file.h"

#include <cstring>


namespace {

constexpr WORD kHeaderMark = 100;
constexpr int kProjectionOffset = 2;
constexpr int kLinkOffset = 4;
// 1.1.1, as major << 16 | minor << 8 | release.
constexpr DWORD kFirstProjectionLevel = 0x00010101;

}  // namespace

BOOL FWaypointFile::Create(WORD projectionId) {
  std::memset(header_, 0, sizeof header_);
  std::memcpy(header_, &kHeaderMark, sizeof kHeaderMark);
  std::memcpy(header_ + kProjectionOffset, &projectionId, sizeof projectionId);
  // Fills the last four bytes, 8 to 11; the memset has left 4 to 7 at zero.
  const LONG none = -1;
  std::memcpy(header_ + kLinkOffset + 4, &none, sizeof none);
  if (!CreateWithHeader()) return 0;
  const LONGLONG at = GetPosition();
  if (at < 0) return 0;
  headerPosition_ = static_cast<LONG>(at);
  return Write(header_, kWaypointHeaderLength);
}

BOOL FWaypointFile::Open() {
  if (!OpenWithHeader()) return 0;
  const LONG at = GetHeaderPosition() + kHeaderLength;
  if (!ReadAt(at, header_, kWaypointHeaderLength)) {
    if (IsOpen()) Close();
    return 0;
  }
  headerPosition_ = at;
  return 1;
}

BOOL FWaypointFile::WriteHeader() {
  return headerPosition_ == -1 ? 0 : WriteAt(headerPosition_, header_, kWaypointHeaderLength);
}

WORD FWaypointFile::GetProjectionId() const {
  // The level compares as one number: 1.1.0 is 0x00010100, one below the first level that keeps an
  // id.
  if (GetSoftLevel() < kFirstProjectionLevel) return 0;
  WORD id;
  std::memcpy(&id, header_ + kProjectionOffset, sizeof id);
  return id;
}
