#pragma once
// FTransitResult: one unbroken run of a flight's fixes inside one airspace zone, from the
// first fix found inside (entry) to the last (exit). The zone is looked up again in the
// current chart's airspace on every use, so a transit whose zone has since gone names none
// but keeps its times and heights.
#include "flight/flight_range.h"
#include "foundation/entity.h"

class FAirspaceEntity;
class FTransitCursor;

class FTransitResult : public FEntity {
 public:
  // Column and value identifiers of a transit's row.
  static constexpr int kZoneName = 9163;
  static constexpr int kLimits = 1239;
  static constexpr int kEntryTime = 1066;
  static constexpr int kExitTime = 1067;
  static constexpr int kEntryHeight = 1235;
  static constexpr int kExitHeight = 1236;
  // The report's column widths: zone, limits, entry and exit.
  static constexpr int kZoneColumnWidth = 40;
  static constexpr int kLimitsColumnWidth = 40;
  static constexpr int kEndColumnWidth = 42;
  // The airspace type "WINDOW": a hole in the zones around it.
  static constexpr DWORD kWindowType = 53;

  // Opens on the cursor's fix (an empty range when it stands on none).
  FTransitResult(const FTransitCursor& cursor, FAirspaceEntity* zone);
  ~FTransitResult() override = default;

  // The zone while the chart's airspace still holds it, else null.
  FAirspaceEntity* GetZone() const;
  BOOL IsWindow() const;
  // Widens the range to the cursor's fix when the zone contains it.
  BOOL Extend(const FTransitCursor& cursor);

  const FFlightRange& GetFixRange() const { return range_; }
  FGridRect GetGridRect() const;

  FTime GetTime(int columnCode) const override;
  FDecimal* GetDecimal(int columnCode) const override;
  CString GetString(int columnCode) const override;
  // The zone's effective title followed at once by the entry time: the row's list text.
  CString GetDescription() const override;
  // A thumbnail of the zone on grey.
  void Draw(CDC* dc, const RECT& rect, int flag) override;
  // The table line of the report: zone, limits, entry and exit in fixed columns.
  void Report(FStringList* lines) override;
  // One trace line of the zone's qualified name and the fix range; the detail comes back.
  CString Dump(const CString& detail) override;

 private:
  // The altitude of the range's first or last fix in metres, the offset added.
  double GetEndAltitude(BOOL exit) const;
  // Time, position and altitude of the entry or exit fix for the report.
  CString MakeReportEnd(BOOL exit) const;

  FAirspaceEntity* zone_;
  FFlightRange range_;
};
