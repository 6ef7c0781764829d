#pragma once
// FAirspace: the airspace of a chart, kept in a map-layer file named by the chart's
// "AirspaceLayer". So far its file handling and the flight correction it holds for its levels;
// the zones, paths and waypoints it is made of come with the airspace entities.
#include "drawing/drawings.h"

class CFlight;
class FLayerFile;

class FAirspace : public FDrawings {
 public:
  // Changed bits: an import, a merge, a deleted entity.
  static constexpr DWORD kChangedImport = 1;
  static constexpr DWORD kChangedMerge = 2;
  static constexpr DWORD kChangedDelete = 4;
  // The update hint of a reload, with the layer name's string id as its object.
  static constexpr LPARAM kHintReloaded = 5;
  static constexpr UINT kLayerNameId = 9350;
  static constexpr LPARAM kHintReverted = 36;
  // An altitude the correction does not know.
  static constexpr LONG kUnsetAltitude = static_cast<LONG>(0x80000000u);

  // Takes the projection of the current document's chart (id 1 without one).
  explicit FAirspace(const CString& path);
  ~FAirspace() override;

  CString GetTypeWord() const override { return "airspace"; }

  // Empties the airspace and loads it from its path (notify: the views are told first). An
  // empty path is W0721 and success; a file of another projection is W0431. 1 or 0.
  int Reload(BOOL notify);
  // Asks for a layer file from the chart's "AirspaceLayer" and reloads from it; a file that
  // cannot be loaded gives the chart's file back. Hint 36 either way; the first reload's result.
  int SelectFile();
  // Asks for a path and writes the airspace there as the chart's "AirspaceLayer"; 1 when saved.
  int Save();
  // With unsaved changes, Q0440; Yes saves, and asks again while the save fails.
  void QuerySaveChanges();

  // The correction of flight levels for the flight's altitude offset: from its take-off fix;
  // without a flight it is cleared.
  void PrepareForFlight(CFlight* flight);
  void ClearAltitudeOffsets();
  LONG GetTakeOffAltitude() const { return takeOffAltitude_; }
  LONG GetCorrectedTakeOffAltitude() const { return correctedTakeOffAltitude_; }

  DWORD GetChangedBits() const { return changed_; }
  BOOL HasUnsavedChanges() const { return changed_ != 0; }
  void SetChanged(DWORD bits) { changed_ |= bits; }
  // Set by a reload of a file that keeps its record formats, and by every merge.
  BOOL HasCurrentDefinitions() const { return currentDefinitions_; }

 private:
  BOOL ReloadEntities(FLayerFile& file);

  BOOL currentDefinitions_ = 0;
  DWORD changed_ = 0;
  LONG takeOffAltitude_ = kUnsetAltitude;
  LONG correctedTakeOffAltitude_ = kUnsetAltitude;
};
