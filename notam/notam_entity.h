#pragma once
// FNotamEntity: one NOTAM of a bulletin, held in the airspace as a zone of type NOTAM. Beside the
// zone it keeps what the NOTAM text gives: the Q line's category, criteria, levels, centre and
// radius, the item words, validity, the reasons the filter hides it, and the lines the parser set
// apart. Its shape is its coordinate and reference drawings, or its Q-line circle when it has
// none or the pilot chose the circle. FNotamList holds NOTAMs without owning them.
#include "airspace/airspace_distance.h"
#include "airspace/airspace_zone.h"
#include "shapes/entity_list.h"
#include "foundation/date.h"
#include "foundation/dword_list.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"
#include "geo/gridpoint_list.h"
#include "notam/notam_phrase_words.h"

class FAirspaceDrawing;
class FImportStatus;
class FTextFile;
class FWorkProgress;

class FNotamEntity : public FAirspaceZone {
 public:
  // Flag bits of the entity's flag word.
  static constexpr DWORD kFlagShown = FDrawingEntity::kFlagBuilt;
  static constexpr DWORD kFlagProtected = 0x10000;
  static constexpr DWORD kFlagUseQCircle = FAirspaceEntity::kFlagNoCoordinates;
  static constexpr LONG kNoLevel = static_cast<LONG>(0x80000000u);
  // A circle of no radius given: one nautical mile.
  static constexpr double kNominalRadius = FAirspaceDistance::kNauticalMile;
  // A route of no width given: five nautical miles each side.
  static constexpr double kNominalAirwayWidth = 5 * FAirspaceDistance::kNauticalMile;

  // Type NOTAM, titled "NOTAM", shown, no levels.
  FNotamEntity();
  ~FNotamEntity() override;

  // The NOTAM, then its shape drawings.
  void CollectShapeDrawings(FPointerList& list);
  void AddToList(FPointerList& list) override { CollectShapeDrawings(list); }
  // The shape drawings alone (coordinates and references, else the Q circle).
  void GetShapeDrawings(FPointerList& list) const;
  // The text lines without a last line equal to the title (case ignored), then the reference
  // lines.
  FStringList GetTextLines() const override;
  // Up to three lines: validity, body, levels.
  FStringList GetSummaryLines() const;
  // Around the shape drawings; a point rectangle at an undefined point when there are none.
  FGridRect GetChildBounds() const override;
  // Its own commands' bounds and every child's: the NOTAM's drawings are its extent.
  FGridRect GetBounds() const override;
  // Not while shown, protected or in the airspace's NOTAM test mode.
  BOOL IsHidden() const override;
  // A boundary drawing (303) with the simple commands of each shape drawing.
  void MakeBoundaryDrawing(FEntityList& list) override;
  // The NOTAM graphic printed into the rectangle, given in any corner order.
  void PrintGraphic(CDC* dc, const RECT& rect);
  void DrawInRect(CDC* dc, const RECT& rect) override { PrintGraphic(dc, rect); }
  BOOL HasQLine() const { return hasQLine_ != 0; }

  // "- <reason>" per hide reason, with the Q category or criteria for reasons 7 and 8; empty
  // without a chart airspace.
  FStringList GetReasonTexts() const;
  // The hide reason of a NOTAM the pilot hid (the filter's own reasons are 3 to 8).
  static constexpr DWORD kHiddenByPilot = 9;
  // Filter steps: shown with no reasons; hidden for the reason (true when it was shown); shown
  // again without that reason.
  void Show();
  BOOL Hide(DWORD reason);
  void Unhide(DWORD reason);
  BOOL IsProtected() const { return (GetFlags() & kFlagProtected) != 0; }
  void SetProtected(BOOL on);

  // A coordinates drawing with one circle (radius -1: the Q radius, else one nautical mile with
  // an information line) and labels at the points, or the centre without any. The radius is on
  // the ground and drawn in the chart's grid metres at the centre. 0 when the drawing cannot be
  // made.
  int GenerateCircle(FImportStatus& status, const FGridPoint& centre, double radius, const FGridpointList* labelPoints);
  // A label on the drawing at the point, moved east and south off the airspace's other labels.
  void MakeLabel(FDrawingEntity* drawing, const FGridPoint& point);
  // The drawing child of the type, made and appended; null when it cannot be made.
  FAirspaceDrawing* AddDrawing(DWORD drawingType);
  // A label on the drawing for the referenced entity: from the centre of the entity's bounds,
  // stepped by their size.
  void LabelReferenceShape(FDrawingEntity* drawing, const FAirspaceEntity* referenced);
  BOOL HasDrawingChildren() const;

  // Zone references in the item words (notam_zone_references.cpp). Positions index the words.
  // With "REPORTS,NOTAMs,0,parse" set: the phrase and the words it took, as report lines.
  void ReportPhrase(FImportStatus& status, const CString& phrase, int first, int end) const;
  // "D", "P" or "R" and two digits ("o" read as "0").
  static BOOL IsZoneIdentifier(const CString& word);
  // The zone the identifier names, tried in its written forms ("D0123", "D123(A)"); the word
  // after the position may give a trailing letter. Null when none.
  FAirspaceEntity* FindZoneByIdentifier(const CString& word, int position) const;
  // The zones the word at the position names (a letter range "D123A" "C" included) become
  // references; 1 when it named one. With a type, a zone identifier that names none is warned.
  int ResolveReference(int position, DWORD type, FImportStatus& status);
  // "AREA" followed by a number: the area of that number; whether any reference is held.
  BOOL ParseReferenceAAR(FImportStatus& status);
  // The text of item A, unless the NOTAM's type is known.
  void ParseItemA();
  // The point at the position, which moves past the words read (at least one).
  FGridPoint ParsePointAt(int& position) const;

  // Route shapes (notam_route_shapes.cpp): a coordinates drawing around the points with the
  // widths each side (on the ground); 1 when drawn. The mitred route rounds its outer corners
  // and splits where it doubles back.
  int BuildMitredRoute(const FGridpointList& points, double leftWidth, double rightWidth);
  int BuildRoute(const FGridpointList& points, double leftWidth, double rightWidth);

  // Item E read as geometry (notam_item_text.cpp, notam_geometry_phrases.cpp,
  // notam_route_phrases.cpp): the item words, then the phrase parsers in turn; non-zero when one
  // made a drawing or found a reference.
  int ParseItemText(FImportStatus& status);
  int ParseGeometry(FImportStatus& status);
  FGridPoint FindNextPoint(int& position) const;
  int ParseLineTo(FDrawingEntity* drawing, int& position) const;
  int ParseArc(FDrawingEntity* drawing, int& position) const;
  void ParseZone(FImportStatus& status, const FGridPoint& start, int& position);
  int ParseCircleA1(FImportStatus& status, int& position, int limit);
  int ParseCircleB(FImportStatus& status);
  int ParseRoute1(FImportStatus& status, int& position, int limit);
  int ParseRoute2(FImportStatus& status);
  int ParsePoints(FImportStatus& status);
  int ParseReferenceKey(FImportStatus& status);
  int ParseReferencePhrase(FImportStatus& status);

  // The NOTAM read from its lines in a bulletin (notam_entity_parser.cpp): the first line is the
  // one just read; the file is left at the next NOTAM's first line, its position given to the
  // progress line by line. 0 when it is to be skipped.
  int Parse(const FItem& firstLine, FTextFile* file, FImportStatus& status, FWorkProgress& progress);
  // Validity from the B) and C) items; whether any date or time was found.
  int ParseSchedule(FImportStatus& status);
  // Base and top from the "LOWER:"/"F)" and "UPPER:"/"G)" lines.
  void ParseLevels(FImportStatus& status);
  // "NOTAM" and the name: how messages name the NOTAM.
  CString GetNoticeName() const;

  // Airspace named in item E (notam_zone_phrases.cpp): the zone words from the item lines, then
  // the phrases found anywhere in them; non-zero when one was found.
  struct ZonePatterns;
  int ParseZoneWords(FImportStatus& status);
  int ParseZonePhrases(FImportStatus& status, ZonePatterns& patterns, int& start, int& end, int last);
  int ParseTemporaryAirway(FImportStatus& status, ZonePatterns& patterns, int& start, int& end, int last);
  int ParseTemporaryAirspace(FImportStatus& status, ZonePatterns& patterns, int& start, int& end, int last);
  // Each entity of the list that is not referenced yet.
  void AddReferences(const FEntityList& entities);

  // Q line.
  void SetHasQLine(BOOL on) { hasQLine_ = on ? 1 : 0; }
  BOOL HasKnownType() const { return knownType_ != 0; }
  void SetKnownType(BOOL on) { knownType_ = on ? 1 : 0; }
  BOOL IsViewReference() const { return viewReference_ != 0; }
  void SetViewReference(BOOL on) { viewReference_ = on ? 1 : 0; }
  LONG GetQCategory() const { return qCategory_; }
  void SetQCategory(LONG id) { qCategory_ = id; }
  LONG GetQCriteria() const { return qCriteria_; }
  void SetQCriteria(LONG id) { qCriteria_ = id; }
  LONG GetQLowerLevel() const { return qLower_; }
  LONG GetQUpperLevel() const { return qUpper_; }
  void SetQLevels(LONG lower, LONG upper) {
    qLower_ = lower;
    qUpper_ = upper;
  }
  FGridPoint GetQCentre() const { return qCentre_; }
  void SetQCentre(const FGridPoint& centre) { qCentre_ = centre; }
  double GetQRadius() const { return qRadius_; }
  void SetQRadius(double metres) { qRadius_ = metres; }

  // Items.
  FItemWords& GetItemWords() { return itemWords_; }
  FStringList& GetZoneWords() { return zoneWords_; }
  const CString& GetItemAText() const { return itemAText_; }
  void SetItemAText(const CString& text) { itemAText_ = text; }
  FDate& GetValidFromDate() { return validFromDate_; }
  FDate& GetValidToDate() { return validToDate_; }
  FTime& GetValidFromTime() { return validFromTime_; }
  FTime& GetValidToTime() { return validToTime_; }
  FGridpointList& GetRoutePoints() { return routePoints_; }
  double GetRouteWidth() const { return routeWidth_; }
  double GetSecondRouteWidth() const { return secondRouteWidth_; }
  void SetRouteWidths(double width, double second) {
    routeWidth_ = width;
    secondRouteWidth_ = second;
  }
  const FDWORDList& GetHideReasons() const { return hideReasons_; }
  FStringList& GetSkippedLines() { return skippedLines_; }
  FStringList& GetTrailerLines() { return trailerLines_; }
  FStringList& GetReferenceLines() { return referenceLines_; }
  FStringList& GetMessages() { return messages_; }
  // The text lines kept for the NOTAM, in order.
  FStringList& GetLines() { return textLines_; }
  // Airspace entities the phrase parsers found (null is not added).
  void AddReference(FAirspaceEntity* entity);
  FPointerList& GetReferences() { return references_; }

 private:
  DWORD hasQLine_ = 0;
  DWORD knownType_ = 0;
  DWORD viewReference_ = 0;
  LONG qCategory_ = 0;
  LONG qCriteria_ = 0;
  LONG qLower_ = kNoLevel;
  LONG qUpper_ = kNoLevel;
  FGridPoint qCentre_;
  double qRadius_ = -1;
  FItemWords itemWords_;
  FStringList zoneWords_;
  CString itemAText_;
  FDate validFromDate_;
  FDate validToDate_;
  FTime validFromTime_;
  FTime validToTime_;
  FGridpointList routePoints_;
  double routeWidth_ = -1;
  double secondRouteWidth_ = -1;
  FDWORDList hideReasons_;
  FStringList skippedLines_;
  FStringList trailerLines_;
  FStringList referenceLines_;
  FStringList messages_;
  FPointerList references_;

  void PlaceLabel(FDrawingEntity* drawing, const FGridPoint& point, const FGridRect& stepBounds);
  // Circle and coordinate drawings whose bounds leave the chart projection's grid bounds (a
  // centre near the pole, a radius larger than the chart) are removed, with an error.
  void DropShapesBeyondWorld(FImportStatus& status);
  // The route width read before the first width word from the position on, or the nominal
  // airway width with its information; the width word's position (-1 for none).
  double ReadRouteWidth(FImportStatus& status, int from, int& widthPosition) const;
  // ResolveReference on each word from the position back to the first; the first word resolved.
  int ResolveBackwards(int from, FImportStatus& status);
};

// NOTAMs in a list named "NOTAMs"; the list does not own them.
class FNotamList : public FEntityList {
 public:
  FNotamList();
};
