#pragma once
// FOpenAirItem: one record line of an OpenAir file. The line reader sets its id (the line's
// number) and name (the line, trimmed); Classify cuts it into tokens and sets its record type
// (see openair_vocabulary.h) by the first token. One item serves every line of a pass, so a
// caller classifies each line it reads before looking at the type.
#include "foundation/item.h"
#include "foundation/string_list.h"

class FOpenAirKeywords;

class FOpenAirItem : public FItem {
 public:
  // The owner's vocabularies classify the lines; without one every record is of type 0.
  explicit FOpenAirItem(const FOpenAirKeywords* owner) : owner_(owner) {}
  ~FOpenAirItem() override = default;

  // Separators of the records, and of the name record, which also cuts at hyphens.
  static const char kRecordSeparators[];
  static const char kNameSeparators[];

  // A line beginning "*" is a comment whose one token is the rest, trimmed; any other line is
  // cut at the separators (quoted tokens kept whole) and typed by its first token. The type.
  virtual LONG Classify(const CString& separators);

  LONG GetType() const { return type_; }
  BOOL IsType(LONG type) const { return type_ == type; }
  BOOL IsComment() const { return type_ == 3; }
  // The zone's attributes, the extended format's (AY, AF, AG, AI, AA) among them.
  BOOL IsAttribute() const { return (type_ >= 4 && type_ <= 8) || (type_ >= 17 && type_ <= 21); }
  BOOL IsCommand() const { return type_ >= 9 && type_ <= 14; }
  BOOL IsGraphic() const { return type_ >= 15 && type_ <= 16; }
  // TO and TC: a terrain outline, no airspace.
  BOOL IsTerrain() const { return type_ >= 22 && type_ <= 23; }
  // The first token: a comment's text, or a record's keyword.
  CString GetText() const { return tokens_.GetAt(0); }
  const FStringList& GetTokens() const { return tokens_; }
  // A comment one of whose white-space words is a comment-drop word (whole words, case
  // ignored); false for other records and without an owner.
  BOOL IsIgnoredComment() const;

  // Traces the item, its type and its tokens.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

 private:
  const FOpenAirKeywords* owner_;
  FStringList tokens_;
  LONG type_ = 0;
};
