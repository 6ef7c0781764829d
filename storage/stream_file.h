#pragma once
// FStreamFile: a text file loaded whole into one memory block and scanned with a cursor, tag by
// tag, pair by pair, or by position and line. It serves the XML airspace reader, the download
// scripts (FINDTAG steps and value lookups on downloaded lines) and the NOTAM download, which
// turns a bulletin page into plain text.
//
// The content is every line without its line end, one after the other, followed by at least
// one NUL; the line ends are kept apart as offsets (the first 0, then the offset just after
// each line), so line n runs from entry n-1 to entry n. Positions are addresses inside the
// content. Scans move the cursor forward only; ResetCursor and a new load put it back at the
// start, and nothing ever reads past the content.
//
// Tags are read from '<' to the next '>' outside double quotes; quotes count from the tag's
// own '<', so a stray quote in page text before a tag does not swallow the rest of the page.
// Element content has the predefined XML entities and numeric references decoded.
#include <vector>

#include "foundation/item.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/virtual_block.h"

class FImportStatus;
class PXMLItem;

class FStreamFile : public FTextFile {
 public:
  explicit FStreamFile(const CString& path);
  ~FStreamFile() override;

  // The file named by the path; an empty file is W0111. A failed load leaves the file closed.
  // Text from outside takes each line that is not UTF-8 as Windows-1252.
  BOOL LoadFile(BOOL outsideText = FALSE);
  // Downloaded lines in place of a file; FALSE without a message for none.
  BOOL LoadLines(const FStringList* lines);

  void ResetCursor();
  BOOL IsCursorValid() const;
  const char* GetCursor() const { return cursor_; }
  const char* GetContentStart() const { return reinterpret_cast<const char*>(content_.GetBlock()); }
  // Null without content.
  const char* GetContentEnd() const;
  LONG GetUsedLength() const { return used_; }
  // NUL when the cursor is not valid.
  char GetCursorChar() const;
  // Moves the cursor over characters of the set and returns them.
  CString TakeSpan(const char* set);

  // The 1-based line holding the position; at the content end the first line ending there; 0
  // with no lines.
  int GetLine(const char* position) const;
  // (line number, the whole line's text); id 0 for line 0.
  FItem GetLineAt(const char* position) const;
  // The text from the position up to end, stopping at the end of the position's line; the
  // position moves past it.
  CString TakeTextOnLine(const char*& position, const char* end) const;

  // The next tag from the cursor: the item gets the line number of its '<' and the text
  // between '<' and '>'. An unmatched quote or a tag without '>' is a line error, the item
  // holds the whole line, the cursor stands at the content end, and the result is TRUE.
  BOOL NextTag(FItem& item, FImportStatus& status);
  // The text from the cursor up to the next '<', one string per line piece; the cursor stays.
  FStringList GetContent() const;
  BOOL ReadElement(PXMLItem& item, FImportStatus& status);
  // Reads elements until a start, end or empty-element tag of the item's name (case ignored).
  BOOL FindElement(PXMLItem& item, FImportStatus& status);
  // The next unquoted name=value pair after the cursor (names of letters, digits, blanks, '_'
  // and '-'; values of the same without blanks).
  BOOL NextAttribute(CString& name, CString& value);
  // The value of the next pair of that name (case ignored); empty when there is none.
  CString FindAttribute(const CString& name);

  // The element contents of the loaded page as lines of a text file: contents on the source
  // line of the element before, or in an element of class "right", continue the last line.
  BOOL ExportText(const CString& path);
  // The content's lines as they are (empty lines at the end left out), written whole: a failed
  // write leaves the old file as it was.
  BOOL SaveText(const CString& path) const;

 private:
  // Empties the content and the line ends and allocates a zero-filled block.
  BOOL StartContent(DWORD size);
  // FALSE when the line would not leave the closing NUL.
  BOOL AppendLine(const CString& line);
  // The first c at or after from, or the content end.
  const char* FindChar(const char* from, char c) const;

  FVirtual content_;
  LONG used_ = 0;
  const char* cursor_ = nullptr;
  std::vector<LONG> lineEnds_;
};
