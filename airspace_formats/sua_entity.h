#pragma once
// FSUAEntity: one zone of an SUA file as an airspace zone. ParseRecords reads TYPE, TITLE,
// BASE, TOPS and the drawing records from the file's current line until a second TYPE, TITLE,
// BASE or TOPS begins the next zone, or the file ends; then closes the outline and takes the
// title, notes and label from the TITLE record or from the title comments before the zone.
#include "airspace/airspace_zone.h"

class FImportStatus;
class FItem;
class FSUADrawingList;
class FSUAMerge;
class FTextFile;

class FSUAEntity : public FAirspaceZone {
 public:
  explicit FSUAEntity(const FStringList* titleComments);
  ~FSUAEntity() override;

  // 1 when the zone was read; 0 without importer, chart airspace or file.
  int ParseRecords(FSUAMerge* importer, FTextFile* file, FImportStatus& status);

  void ParseCircle(const FItem& line, const CString& text, FImportStatus& status);
  void ParsePoint(const FItem& line, FImportStatus& status);
  void ParseArc(const FItem& line, const CString& text, BOOL clockwise, FImportStatus& status);
  // The point of a keyword group ("CENTRE,N513000,W0013000"); undefined when it fails.
  FGridPoint ParseCoordinates(const CString& group, const FItem& line, FImportStatus& status) const;
  void MakeName(FImportStatus& status);
  void AnalyseName(const CString& text, FImportStatus& status);
  static CString MakeLabelFromText(const CString& text);

  const CString& GetTitleText() const { return titleText_; }
  // A circle past half the Earth's circumference (reported at its line): the zone is not to
  // be kept.
  BOOL IsRefused() const { return refused_; }

 private:
  FStringList titleComments_;
  CString titleText_;
  BOOL refused_ = FALSE;
};
