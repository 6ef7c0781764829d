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

class FDrawingEntity;
class FImportStatus;
class FStreamFile;
class FXMLItem;
class FXMLTagwords;

class FXMLEntity : public FItem {
 public:
  FXMLEntity(LONG tagId, const FXMLTagwords* tagwords);
  ~FXMLEntity() override = default;

  // The reader of the tag id's kind; none for any other id.
  static std::unique_ptr<FXMLEntity> Create(LONG tagId, const FXMLTagwords* tagwords);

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

  const FXMLTagwords* GetTagwords() const { return tagwords_; }
  const CString& GetTagName() const { return tagName_; }
  const FIntegerList& GetAllowed() const { return allowed_; }
  FStringList& GetCommentLines() { return commentLines_; }

 protected:
  void Allow(std::initializer_list<LONG> ids);

 private:
  const FXMLTagwords* tagwords_;
  CString tagName_;
  FIntegerList allowed_;
  FStringList commentLines_;
};

class FXMLZone : public FXMLEntity {
 public:
  explicit FXMLZone(const FXMLTagwords* tagwords);
};

class FXMLPath : public FXMLEntity {
 public:
  explicit FXMLPath(const FXMLTagwords* tagwords);
};

class FXMLSegment : public FXMLEntity {
 public:
  explicit FXMLSegment(const FXMLTagwords* tagwords);
};

class FXMLNotes : public FXMLEntity {
 public:
  explicit FXMLNotes(const FXMLTagwords* tagwords);
};

class FXMLWaypoint : public FXMLEntity {
 public:
  explicit FXMLWaypoint(const FXMLTagwords* tagwords);
};

class FXMLLevelChange : public FXMLEntity {
 public:
  explicit FXMLLevelChange(const FXMLTagwords* tagwords);
};

class FXMLClipLine : public FXMLEntity {
 public:
  explicit FXMLClipLine(const FXMLTagwords* tagwords);
};
