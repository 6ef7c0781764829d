#pragma once
// FTemporaryEditDialog renames, moves, deletes or converts one of the chart's temporary
// waypoints (points made on the map that the waypoint file does not hold). A temporary point
// that the current task uses keeps its label, name and position and cannot be deleted; it can
// only be converted into a stored waypoint.
#include "geo/waypoint.h"
#include "ui/coordinate_wnds.h"
#include "ui/dialog.h"
#include "ui/edit.h"

class FTemporaryEditDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1106;
  static constexpr int kLabelId = 258, kNameId = 246, kLatitudeId = 295, kLongitudeId = 294;
  static constexpr int kConvertId = 1107, kDeleteId = 9002;
  // Ends: OK without a change, OK after one, Delete, Convert saved (else the cancel result).
  static constexpr int kUnchanged = 1, kChanged = 10130, kDeleted = kDeleteId, kConverted = kConvertId;

  // The temporary waypoint holding the given waypoint's label; undefined (the dialog closes at
  // once) when the chart's temporary waypoints lack it.
  explicit FTemporaryEditDialog(const FWaypoint& pointed, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  const FWaypoint& GetWaypoint() const { return waypoint_; }

 private:
  // Label and name of at least one character, a position the chart can hold; false after the
  // warning, with the focus on the field to mend.
  bool Validate();
  // The edited waypoint in place of the one the dialog opened with; false when nothing was
  // edited.
  bool ReplaceInList();
  void Edited();
  void OnOK() override;
  void OnDelete();
  void OnConvert();

  FWaypoint waypoint_;
  CString openedLabel_;
  CString label_, name_;
  FGeoPoint point_;
  FEdit labelEdit_, nameEdit_;
  CLatitudeWnd latitude_;
  CLongitudeWnd longitude_;
  bool initialised_ = false;
};
