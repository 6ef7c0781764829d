#pragma once
// FAirspace: the airspace of a chart, kept in a map-layer file named by the chart's
// "AirspaceLayer": its entities, the vocabularies its entities and levels read and write
// through, its own record formats, its file handling and the flight correction of its levels.
#include <functional>
#include <memory>
#include <set>

#include "shapes/drawings.h"
#include "foundation/definition_map.h"
#include "foundation/item_list.h"
#include "foundation/pointer_map.h"
#include "foundation/void_hash.h"

class CFlight;
class FChart;
class FAirspaceClasses;
class FAirspaceEntity;
class FAirspaceLevel;
struct FAirspaceReading;
class FDWORDList;
class FGridLine;
class FGridPoint;
class FGridPolyline;
class FGridpointList;
class FImportStatus;
class FImportIndexes;
class FMergeIndexes;
class FReportSink;
class FWorkProgress;
class FAirspaceTypes;
class FFieldList;
class FLayerFile;
class FLevelQualifiers;
class FNotamEntity;

class FAirspace : public FDrawings {
 public:
  // Changed bits: an import, a merge, a deleted entity.
  static constexpr DWORD kChangedImport = 1;
  static constexpr DWORD kChangedMerge = 2;
  static constexpr DWORD kChangedDelete = 4;
  static constexpr UINT kLayerNameId = 9350;
  // The own record formats.
  static constexpr const char* kLevelFormat = "level";
  static constexpr const char* kAttributesFormat = "entity attributes";
  // An altitude the correction does not know.
  static constexpr LONG kUnsetAltitude = static_cast<LONG>(0x80000000u);

  // Takes the projection of the current document's chart (id 1 without one).
  explicit FAirspace(const CString& path);
  ~FAirspace() override;

  CString GetTypeWord() const override { return "airspace"; }
  // Zones, paths and segments; null for any other kind.
  FDrawingEntity* CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent) override;

  // The current document's chart and its name (empty without one).
  static const FChart* CurrentChart();
  static CString CurrentChartName();
  // The current document's chart airspace; null without one.
  static FAirspace* GetChartAirspace();
  // The airspace the entity belongs to, else the chart airspace.
  static FAirspace* Of(const FDrawingEntity* entity);

  // The vocabularies (an empty list where a set could not be made).
  const FItemList& GetAirspaceTypes() const;
  const FItemList& GetAirspaceClasses() const;
  const FItemList& GetLevelQualifiers() const;
  const FItemList& GetDRPTypes() const { return drpTypes_; }
  const FStringList& GetDesignatorWords() const { return designatorWords_; }
  const FStringList& GetZoneWords() const { return zoneWords_; }
  const FStringList& GetCompassWords() const { return compassWords_; }
  // Entities shown although their visible flag is clear (those of visible NOTAMs).
  FVoidHash& GetShownSet() { return shown_; }
  BOOL IsShown(const FDrawingEntity* entity) const;

  // Asks for an airspace text file (starting from the chart's "AirspaceSource") and reads it
  // with the reader of its type: an import (9011) first empties the airspace, a merge (9012,
  // or 0) adds to it. The derived data are rebuilt and the views told (hint 36); the status
  // keeps the reader's counts and messages; its warnings, questions and stages go to the sink
  // and progress. 0 when no file was chosen or its type has no reader. The levels are prepared
  // for the current flight the caller hands in (null: none).
  virtual int Merge(UINT operationId, FImportStatus& status, FReportSink& sink, FWorkProgress& progress,
                    CFlight* currentFlight);
  int Import(FImportStatus& status, FReportSink& sink, FWorkProgress& progress, CFlight* currentFlight) {
    return Merge(kOperationImport, status, sink, progress, currentFlight);
  }
  // The document's Import command: an import whose counts stay with its own status.
  int Import(FReportSink& sink, FWorkProgress& progress, CFlight* currentFlight);
  // Merge without the prompt, from the path given.
  int MergeFile(const CString& path, UINT operationId, FImportStatus& status, FReportSink& sink,
                FWorkProgress& progress, CFlight* currentFlight);
  static constexpr UINT kOperationImport = 9011;
  static constexpr UINT kOperationMerge = 9012;

  // Changes. The entity replaces the top-level one of the same identifier (deleted; counted as
  // "replaced") or is appended ("inserted"); a controlled zone refreshes the indexes. While the
  // indexes are held, an identifier the same reading has already added is given a numbered
  // suffix instead (a warning), so two zones of one file never replace each other.
  void AddEntity(FAirspaceEntity* entity, FImportStatus& status);
  // While held (a reader adding zone after zone), the indexes are rebuilt once on release
  // instead of after every controlled zone; nothing reads them while a file is read. Meanwhile
  // the top-level entities are looked up by identifier and by bounds through indexes of their
  // own, so that adding a zone does not cost a walk of all the others.
  void HoldIndexes(BOOL hold);
  // While held (a NOTAM bulletin merged NOTAM by NOTAM), the top-level entities are looked up
  // by name and by where their labels lie through indexes that the additions keep, so adding
  // and labelling one does not cost a walk of all the others. Names replace as ever.
  void HoldMergeIndexes(BOOL hold);
  // Some root has a label within the distance of the point, as FDrawings asks it.
  BOOL HasLabelNear(const FGridPoint& point, double distance) const;
  // Into the chart airspace; without one the entity is deleted.
  static void AddToCurrentAirspace(FAirspaceEntity* entity, FImportStatus& status);
  // The views drop their features first (hint 5); then the entity goes wherever it is, the
  // indexes are rebuilt and the levels prepared for the current flight handed in. 1 when found.
  int DeleteEntity(FDrawingEntity* entity, CFlight* currentFlight);
  // The first zone up the owner chain.
  int DeleteZoneOf(FDrawingEntity* entity, CFlight* currentFlight);
  // The controlled zones, the title and key maps, the hierarchy and the location map afresh.
  void Rebuild();
  void BuildHierarchy();

  // Lookups among the top-level airspace entities unless a map is named.
  FAirspaceEntity* FindAirspaceEntity(const FDrawingEntity* entity) const;
  FAirspaceEntity* FindAerodrome(const CString& name) const;
  FAirspaceEntity* FindLocation(const CString& name) const;
  FAirspaceEntity* FindTemporary(const CString& name) const;
  // 1 for a word not stored.
  DWORD GetAerodromeToken(const CString& word) const;
  // Of the temporary map (306) or the traffic key map (9384); 0 for other ids.
  int GetMaxKeyWords(UINT stringId) const;
  FAirspaceEntity* FindEntityByLabel(const CString& text) const;
  FAirspaceEntity* FindEntityByKindAndName(DWORD type, const CString& text) const;
  int CollectEntitiesByName(FPointerList& list, const FDWORDList& types, const CString& text) const;
  FAirspaceEntity* FindEntityByNameWord(const CString& word) const;
  FStringList ListLastTitleWords(DWORD type) const;
  // An undefined or empty area takes every entity of the type.
  void CollectEntitiesOfType(FPointerList& list, DWORD type, BOOL clear, const FGridRect& area) const;
  void ListAerodromesByName(FPointerList& list, BOOL clear) const;
  void ListLocationsByName(FPointerList& list, BOOL clear) const;
  // The first controlled zone's outline side at the point.
  FGridPolyline FindOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const;

  // Requests passed to the controlled zones and paths, or to every airspace entity.
  void CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const;
  void CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) const;
  void CollectZones(FPointerList& list) const;
  // 1 when both flags end set; 0 at once for no zone.
  int CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const;
  void CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const;

  const FPointerList& GetControlledZones() const { return controlled_; }
  const FEntityOblist& GetHierarchy() const { return hierarchy_; }
  FPointerMap& GetAerodromeMap() { return aerodromes_; }
  FPointerMap& GetWaypointMap() { return waypoints_; }
  FPointerMap& GetIdentifierMap() { return identifiers_; }
  const FDWORDMap& GetTrafficKeyMap() const { return trafficKeys_; }
  FDWORDMap& GetAerodromeTokenMap() { return aerodromeTokens_; }
  FStringList& GetSourceNotes() { return sourceNotes_; }

  // NOTAMs and what they show. The visible (not hidden) top-level NOTAMs, and how many have
  // their visible flag clear.
  void CollectVisibleNotams(FPointerList& list, int& filteredOut) const;
  // The visible NOTAMs of which a child or the outline lies in the area.
  void CollectVisibleNotamsMeeting(FPointerList& list, const FGridRect& area) const;
  // The header lines of the last bulletin merged (memory only).
  FStringList& GetNotamBulletinHeader() { return notamBulletinHeader_; }
  const FStringList& GetNotamBulletinHeader() const { return notamBulletinHeader_; }
  // The top-level NOTAM of that name; null for any other entity.
  FAirspaceEntity* FindNotam(const CString& name) const;
  // The top-level NOTAM that is the entity or holds it; null when none (a NOTAM gone since is
  // compared by address only, never read).
  FAirspaceEntity* FindNotam(const FDrawingEntity* entity) const;
  // The views are told (codes 8, then 2 when notify); the NOTAMs, their status texts and the
  // shown set go.
  void RemoveNotams(BOOL notify);
  BOOL HasVisibleEntityOfType(DWORD type) const;
  BOOL HasEntityOfKindWithTypeIn(DWORD kind, const FDWORDList& types) const;
  FStringList& GetNotamStatusTexts() { return notamStatus_; }

  // The NOTAM flag word: every NOTAM is drawn and listed in test mode; the last bulletin merged
  // is dated before the status file.
  static constexpr DWORD kNotamTestMode = 1;
  static constexpr DWORD kNotamOldBulletin = 8;
  DWORD GetNotamFlags() const { return notamFlags_; }
  void SetNotamFlags(DWORD flags) { notamFlags_ = flags; }
  // Flips the bits and tells the views (NOTAM notice, code 1).
  void ToggleNotamTestMode(DWORD mask);
  // The pilot's NOTAM marks: name to "name,letters" (N new, V viewed, H hidden, P protected),
  // in the status file (the bulletins merged so far) and the archive file (every NOTAM listed).
  FDefinitionMap& GetNotamStatusMap() { return notamStatusMap_; }
  FDefinitionMap& GetNotamArchiveMap() { return notamArchiveMap_; }
  // Adds V (saved at once); whether the line held N. Nothing while the old-bulletin bit is set.
  BOOL MarkNotamViewed(FNotamEntity* notam);
  // Hides (show 0) or shows the NOTAM for the pilot and records H; the views are told.
  void SetNotamHidden(FNotamEntity* notam, BOOL show);
  // Protects the NOTAM (on) or ends it and records P; the views are told.
  void SetNotamProtected(FNotamEntity* notam, BOOL on);
  // The aerodrome alias maps afresh: the ATZs, aerodromes and heliports by their keys, then
  // the other names the chart's aliases file gives them. Nothing without a current chart.
  void LoadAerodromeAliases();
  // The airway step of a merge: each path's children merge with the route zones of all paths,
  // then each path clips its drawings; 3 progress steps per path child.
  void MergeAirwayZones();
  // The zones of the type get boundary drawings; a border shared with another zone of the type
  // is left out of them, so the shading's margin runs round adjoining areas as round one.
  void MergeBoundaryFlags(DWORD type);
  // The phrase words the NOTAM reader reads positions and areas by.
  const FStringList& GetPhraseWords(int index) const;

  // Some top-level entity's outline passes within the distance of the point.
  BOOL HasOutlineNear(const FGridPoint& point, double distance) const;
  // Some top-level zone of the effective type holds the point.
  BOOL ZoneOfTypeContains(DWORD type, const FGridPoint& point) const;

  // The own record formats "level" and "entity attributes", made afresh.
  void BuildFormats();
  // The format of that name in the airspace's list; for reading, when the list is empty (a file
  // that stores no formats), the own built one.
  const FFieldList* FindFormat(const CString& name, BOOL reading);

  // Empties the airspace and loads it from its path (notify: the views are told first). An
  // empty path is W0721 and success; a file of another projection is W0431. 1 or 0. The levels
  // are prepared for the current flight handed in.
  int Reload(BOOL notify, CFlight* currentFlight);
  // Asks for a layer file from the chart's "AirspaceLayer" and reloads from it; a file that
  // cannot be loaded gives the chart's file back. Hint 36 either way; the first reload's result.
  int SelectFile(CFlight* currentFlight);
  // Asks for a path and writes the airspace there as the chart's "AirspaceLayer" (through a file
  // beside it that replaces it only when complete); 1 when saved. A failure shows E0390 and
  // keeps the old file, the old path and the changed bits. An airspace read only in part is
  // saved over the file it came from only when the user confirms.
  int Save();
  // The zones' labels replaced by those of the zones of the same qualified name in a layer file
  // asked for; the layer's features are dropped first and rebuilt after, and the change counts
  // as a merge. 1 when the file was read.
  int ReplaceLabelsFromFile();
  // The format chain: the dictionary's "gridpoint", "geopoint", "waypoint", then the own
  // formats; nothing for an old definition. 1 or 0.
  int SaveFormats(FLayerFile& file);
  // Into the format list; a file of none makes the airspace an old definition. 1 or 0.
  int ReloadFormats(FLayerFile& file);
  // The last load stopped at an entity that could not be read.
  BOOL IsPartial() const { return partial_; }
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
  void SetCurrentDefinitions(BOOL current) { currentDefinitions_ = current; }

  // Airway construction: the clip lines of the running XML import by identifier (pointers
  // only), and the airspace waypoints by name (case ignored) or at a position.
  FPointerMap& GetClipLineMap() { return clipLines_; }
  FAirspaceEntity* FindAirspaceWaypoint(const CString& name) const;
  FAirspaceEntity* FindWaypointAtPoint(const FGridPoint& point) const;

 private:
  BOOL ReloadEntities(FLayerFile& file);
  void RebuildIndexes();
  // Every reference kept to the entities, which are gone, is dropped.
  void ForgetEntities(const std::set<const void*>& gone);
  static void GatherSubtree(const FDrawingEntity& root, std::set<const void*>& into);
  // A file's reading is kept apart until it is taken (the roots it replaced, or an import's
  // former ones, are deleted) or undone (its roots deleted, the former ones back in place).
  void BeginReading(BOOL import);
  void EndReading(BOOL take);
  // Whether the reading's zones replace the loaded ones: nothing read, no (W0113); with errors
  // or a reader's failure (read 0), the user is asked with the counts (Q0442).
  static BOOL AcceptReading(int read, LONG zones, LONG errors, LONG warnings, UINT operationId, const CString& path,
                            FReportSink& sink);
  void ForEachTopLevel(const std::function<void(FAirspaceEntity&)>& visit) const;
  void SetAltitudeOffsets(LONG raw, LONG corrected);

  BOOL currentDefinitions_ = 0;
  BOOL partial_ = FALSE;
  DWORD changed_ = 0;
  BOOL indexesHeld_ = FALSE;
  BOOL indexesStale_ = FALSE;
  LONG takeOffAltitude_ = kUnsetAltitude;
  LONG correctedTakeOffAltitude_ = kUnsetAltitude;
  // Only while the indexes are held.
  std::unique_ptr<FImportIndexes> held_;
  // Only while a merge holds them.
  std::unique_ptr<FMergeIndexes> merging_;
  // Only while a file is read.
  std::unique_ptr<FAirspaceReading> reading_;
  std::unique_ptr<FLevelQualifiers> levelQualifiers_;
  std::unique_ptr<FAirspaceTypes> types_;
  std::unique_ptr<FAirspaceClasses> classes_;
  FItemList drpTypes_;
  FStringList designatorWords_;
  FStringList zoneWords_;
  FStringList compassWords_;
  FVoidHash shown_;
  FStringList sourceNotes_;
  FPointerMap identifiers_;
  FPointerList controlled_;
  FEntityOblist hierarchy_;
  FPointerMap aerodromes_;
  FPointerMap waypoints_;
  FPointerMap locations_;
  FPointerMap temporaries_;
  FDWORDMap trafficKeys_{1};
  FDWORDMap aerodromeTokens_{1};
  FStringList notamStatus_;
  FStringList notamBulletinHeader_;
  DWORD notamFlags_ = 0;
  FDefinitionMap notamStatusMap_;
  FDefinitionMap notamArchiveMap_;
  FStringList phraseWords_[6];
  FItemList empty_;
  // Built when the file brought no formats of its own.
  FFormatOblist builtFormats_;
  FPointerMap clipLines_;
};
