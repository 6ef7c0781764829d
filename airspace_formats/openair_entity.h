#pragma once
// FOpenAirEntity: one zone of an OpenAir file as an airspace zone. Parse reads the records from
// the file's current line until the next zone begins (a class record after any record of the
// zone's own, or a terrain record) or the file ends, and builds the zone's class, type, levels,
// outline (points, arcs, circles), notes and label. Every record it cannot use is a line
// message of the import status and is skipped; the extended format's frequency, station,
// identifier and activation records are passed over.
#include "airspace/airspace_zone.h"
#include "airspace_formats/openair_zone_name.h"
#include "geo/gridpoint_list.h"

class FGridArc;
class FOpenAirItem;
class FProjection;
struct FGroundArc;
class FOpenAirMerge;
class FTextFile;

class FOpenAirEntity : public FAirspaceZone {
 public:
  // The carried comments (read after the previous zone's last record) become the zone's
  // comment lines; the list ends empty.
  FOpenAirEntity(const FOpenAirMerge* importer, FStringList& carried);
  ~FOpenAirEntity() override;

  // 1 when a zone was read; 0 without importer, chart airspace or file, or on an internal
  // error. The file stands at its end or at the first line of the next zone.
  int Parse(FTextFile* file, FImportStatus& status);

  // The record handlers, each given its classified record.
  int ParseClass(const FOpenAirItem& item, FImportStatus& status);
  int AnalyseName(const FOpenAirItem& item, FImportStatus& status);
  FAirspaceLevel ParseLevel(const FOpenAirItem& item, FImportStatus& status) const;
  // The point of tokens k to k + 3 ("52:10:30 N 1:07 W"); undefined when it fails (reported).
  // A text that is no coordinate sets `unreadable` when given.
  FGridPoint ParsePoint(const FOpenAirItem& item, int k, FImportStatus& status, BOOL* unreadable = nullptr) const;
  int ParseVariable(const FOpenAirItem& item, FImportStatus& status);
  int ParseArc(const FOpenAirItem& item, FImportStatus& status);
  // "DA radius, start, end": the arc about the centre between two bearings from true north.
  int ParseArcByAngles(const FOpenAirItem& item, FImportStatus& status);
  int ParseCircle(const FOpenAirItem& item, FImportStatus& status);
  void MakeLabel();

  void SetCentre(const FGridPoint& centre) { centre_ = centre; }
  FGridPoint GetCentre() const { return centre_; }
  LONG GetDirection() const { return direction_; }
  const FOpenAirZoneName& GetZoneName() const { return zoneName_; }
  const FGridpointList& GetLabelPoints() const { return labelPoints_; }
  // Comments after the zone's last record, for the next zone.
  FStringList& GetPendingComments() { return pending_; }
  // A vertex or centre that is no coordinate, an outline leaving the projection's world, or a
  // zone with neither name nor outline (reported at its line): the zone is not to be kept.
  BOOL IsRefused() const { return refused_; }
  // Nothing but comments and terrain records was read: there is no zone to keep or report.
  BOOL IsBlank() const { return !read_; }

 private:
  // 0 for an internal error.
  int ParseAttribute(const FOpenAirItem& item, FImportStatus& status);
  int ParseCommand(const FOpenAirItem& item, FImportStatus& status);
  // AY: the type it names, when the airspace has it.
  void ParseType(const FOpenAirItem& item);
  void TakePendingIntoNotes();
  void Finish(FImportStatus& status);
  // A zone without a name is named by its class and position, or refused without an outline.
  void NameUnnamed(FImportStatus& status);
  // Refuses the zone at its "V W=" record: an airway no chart can hold.
  void RefuseAtWidth(FImportStatus& status);
  // The outline of the DY points as the airway construction makes a segment's zone.
  void BuildAirway(FImportStatus& status);
  // The arc as the grid draws it while that keeps within kGridCircleHolds of the arc on the
  // program's sphere; else its points on the ground (the given ends exactly, when asked). A
  // kept arc away from the pen is joined by a line.
  int AddGroundArc(const FGridArc& arc, const FGroundArc& sphere, const FGroundArc& ground, bool exactEnds);
  // The circle about the centre the same way: a grid circle, or a ring of ground points.
  int AddGroundCircle(double gridRadius, double metres);
  const FProjection* ChartProjection() const;
  // The chart airspace as Parse found it at its start, else as the document gives it: finding
  // the document is a cast across its many interfaces, too dear for every point of a file.
  const FAirspace* ChartAirspace() const;

  const FOpenAirMerge* importer_;
  const FAirspace* chart_ = nullptr;
  FStringList pending_;
  LONG direction_ = 1;
  FGridPoint centre_;
  FOpenAirZoneName zoneName_;
  FGridpointList labelPoints_;
  FGridpointList airwayPoints_;
  double airwayWidth_ = 0;  // ground metres, from "V W="
  FItem widthLine_;         // the "V W=" record, for the airway's messages
  FItem firstLine_;         // the zone's first record
  CString classWord_;       // the first AC record's word
  DWORD recordType_ = 0;    // the type an AY record names
  BOOL begun_ = FALSE;      // a record other than the class and extended ones read
  BOOL read_ = FALSE;       // any record of the zone read
  BOOL refused_ = FALSE;
};
