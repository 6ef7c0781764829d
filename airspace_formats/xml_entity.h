#pragma once
// FXMLEntity: the reader of one element of an XML airspace text. It reads the element's
// nested tags up to its end tag: comments collect as its comment lines, nested elements that
// it allows go to reader entities of their own (which take its comment lines over), and tags
// it does not allow are reported and skipped with their content. The kinds (zone, path,
// segment, notes, waypoint, level change, clip line) differ in what they allow and in how
// they merge their element into the airspace.
//
// The tag words are the airspace's; a reader without them (no airspace in the document)
// reads nothing nested.
#include <memory>

#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/string_list.h"

class FAirspaceEntity;
class FDrawingEntity;
class FGridPoint;
class FGridpointList;
class FImportStatus;
class FStreamFile;
class FXMLItem;
class FTextFile;
class FXMLTagwords;
class FWorkProgress;

class FXMLEntity : public FItem {
 public:
  FXMLEntity(LONG tagId, const FXMLTagwords* tagwords);
  ~FXMLEntity() override;

  // The reader of the tag id's kind, showing how far the stream is read on the progress; none
  // for any other id.
  static std::unique_ptr<FXMLEntity> Create(LONG tagId, const FXMLTagwords* tagwords, FWorkProgress& progress);

  // Reads the element whose start tag is the tag into the airspace, below the parent. Here
  // only its content is read, so that the element ends where it should; the kinds build their
  // airspace entity from it.
  virtual void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status);

  // Appends the comments to its own comment lines and empties the list.
  void TakeComments(FStringList& comments);
  // Reads nested tags until the element's end tag or the end of the text.
  void ReadNested(FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity);
  // 1 to go on, 0 at the element's end.
  int ProcessTag(FXMLItem& tag, FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity);
  // The nested tag's id when allowed (counted under "tags"); else 0, its element skipped.
  LONG AcceptNestedTag(FXMLItem& tag, FStreamFile& stream, FImportStatus& status);
  void ProcessNested(FXMLItem& tag, FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity);

  // The airspace entity takes the comment lines, joins the parent's children (or the
  // airspace) and gets its identifier.
  void AddToAirspace(FDrawingEntity* parent, FAirspaceEntity* entity, FImportStatus& status);
  // A position ("lat,lon"), a reference ("P3.LEFT", a named undefined point) or an airspace
  // waypoint's name; undefined, with an error, for anything else.
  FGridPoint GetGridPoint(FXMLItem& tag, const CString& name, FImportStatus& status, BOOL required);
  FGridpointList& GetPoints() { return *points_; }

  // The writer (a temporary reader entity serves; only its class matters). Each gives 1, or 0
  // when a write fails or what it needs is missing; elements only, each line indented by the
  // entity's depth.
  int WriteZone(FTextFile& file, FAirspaceEntity* entity);
  int WriteSegment(FTextFile& file, FAirspaceEntity* entity);
  int WriteStartTag(FTextFile& file, FAirspaceEntity* entity);
  FStringList WriteAttributes(FAirspaceEntity* entity);
  int WriteChildren(FTextFile& file, FAirspaceEntity* entity);
  int WriteLabels(FTextFile& file, FAirspaceEntity* entity);
  int WriteNotes(FTextFile& file, FAirspaceEntity* entity);
  int WriteEndTag(FTextFile& file, FAirspaceEntity* entity);

  const FXMLTagwords* GetTagwords() const { return tagwords_; }
  const CString& GetTagName() const { return tagName_; }
  const FIntegerList& GetAllowed() const { return allowed_; }
  FStringList& GetCommentLines() { return commentLines_; }
  // The progress Create handed it; a reader or writer made otherwise works unwatched.
  FWorkProgress& WorkProgress() const;
  // A circle past half the Earth's circumference was read (reported at its tag): the element's
  // zone is not to be kept.
  BOOL IsRefused() const { return refused_; }

 protected:
  void Allow(std::initializer_list<LONG> ids);

 private:
  // A "FROM" away from the entity's current point starts the figure there.
  void MoveToFrom(FXMLItem& tag, FImportStatus& status, FDrawingEntity* entity);

  const FXMLTagwords* tagwords_;
  FWorkProgress* progress_ = nullptr;
  CString tagName_;
  FIntegerList allowed_;
  std::unique_ptr<FGridpointList> points_;
  FStringList commentLines_;
  BOOL refused_ = FALSE;
};

class FXMLZone : public FXMLEntity {
 public:
  explicit FXMLZone(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

class FXMLPath : public FXMLEntity {
 public:
  explicit FXMLPath(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

class FXMLSegment : public FXMLEntity {
 public:
  explicit FXMLSegment(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

class FXMLNotes : public FXMLEntity {
 public:
  explicit FXMLNotes(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

class FXMLWaypoint : public FXMLEntity {
 public:
  explicit FXMLWaypoint(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
  // One "WAYPOINT" element; 1, or 0 when a write fails or the entity is missing.
  int Write(FTextFile& file, FAirspaceEntity* entity);
};

class FXMLLevelChange : public FXMLEntity {
 public:
  explicit FXMLLevelChange(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

class FXMLClipLine : public FXMLEntity {
 public:
  explicit FXMLClipLine(const FXMLTagwords* tagwords);
  void Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) override;
};

// The entity's drawing commands as "ORIGIN", "LINE", "ARC", "CIRCLE" and "LABEL" elements.
// A comment tag that our reader and other readers take back whole (">" as ")", '"' as "'").
CString XmlCommentTag(CString text);

int WriteDrawingCommandsAsXml(FTextFile& file, FDrawingEntity* entity, const FXMLTagwords& tagwords);
