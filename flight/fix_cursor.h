#pragma once
// FFixCursor: a table cursor over a flight's fixes, through which the rest of the program reads
// times, positions, altitudes, climb rates and analysis values. FProximityCursor steps only
// through the fix blocks whose grid rectangle touches one of its rectangles, keeping the
// table's record numbers.
#include "foundation/pointer_list.h"
#include "foundation/time_of_day.h"
#include "geo/geo_point.h"
#include "geo/grid_circle.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"
#include "storage/table_cursor.h"

class CFlight;
class FFlightRange;
class FGridPolygon;
class FVector;

class FFixCursor : public CTableCursor {
 public:
  // Positioned on the fix; record number 0 leaves it unpositioned.
  explicit FFixCursor(CFlight* flight = nullptr, LONG recordNumber = 0);
  // On the range's first fix of its flight.
  explicit FFixCursor(const FFlightRange& range);
  // On the fix closest in time (SetClosest); unpositioned when the time is outside the fixes.
  FFixCursor(CFlight* flight, const FTime& time);
  FFixCursor(const FFixCursor&) = default;
  FFixCursor& operator=(const FFixCursor&) = default;
  ~FFixCursor() override = default;

  CFlight* GetFlight() const;
  // Undefined when unpositioned.
  FGridPoint GetGridPoint() const;
  // flags: 1 adds the flight's altitude offset, 2 converts to feet; 0 when unpositioned.
  double GetAltitude(int flags) const;
  double AltitudeDifference(const FFixCursor& other) const;
  // Picture "99999:90:00"; undefined when unpositioned.
  FTime GetTime() const;
  // This time after the other's, plus 86400 when negative; 0 when either is undefined.
  int SecondsSince(const FFixCursor& other) const;
  double ClimbRateSince(const FFixCursor& other) const;
  // Metres per second over the 30 s before the fix (interpolated at the period's start); 0
  // when unpositioned or at the first fix.
  double GetVario() const;
  // The record number after the flying range's first fix; -1 outside it or unpositioned.
  int GetRangeOffset() const;
  // The track analysis's wind vector at the fix; null without an analysis.
  FVector* GetWindVector() const;
  // The track analysis's turn rate at the fix; 0 without an analysis.
  double GetTurnRate() const;
  // The float at byte offset 12 or 16 of the fix's row of the "Calculation" array; 0 when
  // unpositioned, without an analysis or with an empty array.
  double GetCalculationValue(int byteOffset) const;

  // Onto the fix nearest the time, skipping whole blocks by their last fix time; a tie takes
  // the later fix. 0 and unpositioned for a time outside the flight's first to last fix.
  BOOL SetClosest(const FTime& time);
  // GetGridPoint, also into the given point.
  FGridPoint GetGridPointCopy(FGridPoint& point) const;
  // Longitude and latitude with the altitude (offset added, rounded) as the point's id.
  FGeoPoint GetGeoPoint() const;
  // Great-circle metres from the previous fix over its seconds; 0 at the first fix. Not guarded:
  // equal times give infinity, or NaN when the fix did not move.
  double GetSpeed() const;
  // Radians of the grid vector from the previous fix (at the first fix: to the next); 0 for a
  // one-fix flight, pi/2 when unpositioned.
  double GetTrack() const;
  // Earlier fix, this fix, later fix; with a wind the outer two are moved against and with it
  // by their seconds from this fix. Empty unless three points come out.
  FGridPolygon MakeTurnTriangle(const FFixCursor& earlier, const FFixCursor& later, const FVector* wind) const;
  // The speed round the circle through the triangle's turn; 0 for a straight line.
  double GetTurnSpeed(const FFixCursor& earlier, const FFixCursor& later, const FVector* wind) const;
  // GetTurnSpeed with the neighbouring fixes and the fix's wind.
  double GetCirclingSpeed() const;
  // The circle of the turn at this fix; a radius above 0 replaces the estimated one. Undefined
  // for a straight line or an empty triangle.
  FGridCircle FitTurnCircle(const FFixCursor& earlier, const FFixCursor& later, BOOL direction, const FVector* wind,
                            double radius) const;

  CString Describe() const override;
  CString Dump(const CString& detail) override;

 private:
  // The triangle's turn angle and radius (99999 when straight); false for an empty triangle.
  BOOL EstimateTurn(const FFixCursor& earlier, const FFixCursor& later, const FVector* wind, double& angle,
                    double& radius) const;
};

// Trace texts of error details, each in angle brackets.
CString StrDescribeFlight(CFlight* flight);
CString StrDescribeFlightRange(const FFlightRange& range);
CString StrDescribeFixCursor(const FFixCursor& cursor);

class FGridrectList : public FObjectList {};

class FProximityCursor : public FFixCursor {
 public:
  // Unpositioned; an undefined rectangle restricts nothing.
  FProximityCursor(CFlight* flight, const FGridRect& rect);
  FProximityCursor(const FProximityCursor& other);
  FProximityCursor& operator=(const FProximityCursor&) = delete;
  ~FProximityCursor() override = default;

  FGridrectList& GetRectangles() { return rectangles_; }
  // An unpositioned cursor starts at the first fix of the first near block.
  BOOL Next() override;
  BOOL StepIntoNextBlock() override;

 private:
  // Whether a block's grid rectangle touches one of the rectangles, edges included.
  BOOL IsNear(const FRecordBlock* block);
  // The first fix of the first near block from the index on; unpositioned when none.
  BOOL EnterNearBlock(int index);

  FGridrectList rectangles_;
};
