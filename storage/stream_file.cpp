/*
 * Loads text into one block with the line ends taken out, then scans it by cursor for tags, the
 * text between them and name=value pairs. LoadFile and LoadLines both go through StartContent and
 * AppendLine, which keep the bytes, used_ and lineEnds_ in step; the scans rely on all three, so a
 * load has to come first. An address is turned back into a line number by searching lineEnds_,
 * which is how tags and errors get their lines. ReadElement chains NextTag and GetContent, and
 * FindElement and ExportText loop over it. ExportText writes decoded element text, while SaveText
 * writes the stored lines with their tags.
 */
#include "storage/stream_file.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/import_status.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/whole_text_file.h"
#include "foundation/xml_item.h"
#include "foundation/xml_text.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "storage/string_ids.h"

namespace {

// The blank is in this set but not in the next: a name is cut out with its blanks and trimmed
// later, while a blank ends a value.
constexpr char kNameCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _-";
constexpr char kValueCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-";

// strchr also matches the set's closing NUL, so without the first test a NUL byte in the content
// would count as a member of every set.
bool InSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }


}  // namespace

FStreamFile::FStreamFile(const CString& path) : FTextFile(path, kStandardBufferSize) {}

FStreamFile::~FStreamFile() = default;

// Everything is reset before the allocation, so a refused block leaves a null cursor and no lines.
// The cursor is set last because it points into the new block.
BOOL FStreamFile::StartContent(DWORD size) {
  used_ = 0;
  cursor_ = nullptr;
  lineEnds_.assign(1, 0);
  if (!content_.Allocate(size)) return FALSE;
  cursor_ = GetContentStart();
  return TRUE;
}

BOOL FStreamFile::AppendLine(const CString& line) {
  const LONG length = line.GetLength();
  // The >= keeps one byte free: a block of 5 takes 4 bytes of text. The sum is made in 64 bits so
  // that it cannot overflow.
  if (static_cast<LONGLONG>(used_) + length >= content_.GetSize()) return FALSE;
  if (length > 0) std::memcpy(content_.GetBlock() + used_, line.GetString(), static_cast<size_t>(length));
  used_ += length;
  // An empty line repeats the offset before it: "ab", "", "cd" give 0, 2, 2, 4. GetLine has to
  // cope with such equal entries.
  lineEnds_.push_back(used_);
  return TRUE;
}

BOOL FStreamFile::LoadFile(BOOL outsideText) {
  if (!OpenForReading()) return FALSE;
  const LONGLONG size = GetStatusSize();
  if (size <= 0) {
    FMessage::WithArgument(kIdsFileEmpty, GetPath()).ShowWarning();
    Close();
    return FALSE;
  }
  // The allocator refuses (and reports) what is too large for one block.
  // A Windows-1252 byte becomes at most three bytes of UTF-8.
  const LONGLONG room = outsideText ? size * 3 : size;
  // The extra byte is for the closing NUL: 10 bytes of outside text ask for 31. From kMaxSize up
  // the request is pinned to kMaxSize + 1, so that narrowing to DWORD cannot wrap a huge size into
  // a small one.
  const DWORD blockSize = room >= static_cast<LONGLONG>(FVirtual::kMaxSize) ? FVirtual::kMaxSize + 1 : static_cast<DWORD>(room + 1);
  if (!StartContent(blockSize)) {
    Close();
    return FALSE;
  }
  CString line;
  while (ReadLine(line)) {
    if (outsideText && !StrIsValidUtf8(line)) line = StrFromOutside(line);
    // The block was sized before the first read, so text that outgrows it, as when the file has
    // grown since, ends the load here.
    if (!AppendLine(line)) {
      ReportSystem("StrmFil:Load1:E001", StrJoin(GetPath(), StrFromInt(used_), StrFromInt(content_.GetSize())));
      Close();
      return FALSE;
    }
  }
  Close();
  return TRUE;
}

BOOL FStreamFile::LoadLines(const FStringList* lines) {
  if (!lines || lines->IsEmpty()) return FALSE;
  // Starts at 1 for the closing NUL: "ab" and "cd" make 5, and AppendLine then accepts all 4
  // bytes.
  LONGLONG total = 1;
  for (POSITION pos = lines->GetHeadPosition(); pos;) total += lines->GetNext(pos).GetLength();
  const DWORD blockSize = total > static_cast<LONGLONG>(FVirtual::kMaxSize) ? FVirtual::kMaxSize + 1 : static_cast<DWORD>(total);
  if (!StartContent(blockSize)) return FALSE;
  for (POSITION pos = lines->GetHeadPosition(); pos;) {
    if (!AppendLine(lines->GetNext(pos))) {
      ReportSystem("StrmFil:Load2:E001", StrJoin(StrFromInt(used_), StrFromInt(content_.GetSize())));
      return FALSE;
    }
  }
  return TRUE;
}

void FStreamFile::ResetCursor() { cursor_ = GetContentStart(); }

const char* FStreamFile::GetContentEnd() const { return content_.GetBlock() ? GetContentStart() + used_ : nullptr; }

// The content end itself is not a valid position, so a cursor left there makes the scans stop.
BOOL FStreamFile::IsCursorValid() const {
  return content_.GetBlock() && cursor_ && cursor_ >= GetContentStart() && cursor_ < GetContentEnd();
}

char FStreamFile::GetCursorChar() const { return IsCursorValid() ? *cursor_ : '\0'; }

// When the first character is outside the set, the result is empty and the cursor has not moved.
CString FStreamFile::TakeSpan(const char* set) {
  if (!IsCursorValid()) return CString();
  const char* start = cursor_;
  const char* end = GetContentEnd();
  while (cursor_ < end && InSet(set, *cursor_)) ++cursor_;
  return StrFromRange(start, cursor_);
}

// A miss gives the content end, not null, so callers can use the result directly as a limit.
const char* FStreamFile::FindChar(const char* from, char c) const {
  const char* end = GetContentEnd();
  if (!from || from >= end) return end;
  const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
  return found ? static_cast<const char*>(found) : end;
}

// Binary search for the first entry greater than the offset. With "ab" and "cd" the entries are 0,
// 2, 4: offset 1 stops at entry 1, and offset 2 at entry 2, since a line's end offset already
// belongs to the next line.
int FStreamFile::GetLine(const char* position) const {
  const LONG x = static_cast<LONG>(position - GetContentStart());
  int hi = static_cast<int>(lineEnds_.size()) - 1;
  int i = 0;
  int previous = -1;
  if (hi > 0) {
    do {
      const int mid = i + (hi - i) / 2;
      // Each round either lowers hi to mid or lifts i above it, so the same mid twice would mean a
      // range that no longer shrinks; this turns an endless loop into a report.
      if (mid == previous) {
        ReportLogic("StrmFil:GetLine:E001",
                    StrJoin(StrFromInt(x), StrFromInt(i), StrFromInt(hi), StrFromInt(mid)));
        return 0;
      }
      if (lineEnds_[static_cast<size_t>(mid)] > x)
        hi = mid;
      else
        i = mid + 1;
      previous = mid;
    } while (i < hi);
  }
  int result = i;
  for (int k = i; k > 0 && lineEnds_[static_cast<size_t>(k)] == lineEnds_[static_cast<size_t>(i)]; --k) result = k;
  return result;
}

FItem FStreamFile::GetLineAt(const char* position) const {
  const int n = GetLine(position);
  if (n <= 0) return FItem();
  const LONG from = lineEnds_[static_cast<size_t>(n - 1)];
  return FItem(n, content_.GetText(from, lineEnds_[static_cast<size_t>(n)] - from));
}

CString FStreamFile::TakeTextOnLine(const char*& position, const char* end) const {
  const int b = GetLine(position);
  const int c = GetLine(end);
  if (b <= 0 || c <= 0 || c < b) return CString();
  // With entries 0, 3, 8 a walk from offset 1 to 6 takes 1 to 3 first, and the next call takes 3
  // to 6.
  const char* stop = b == c ? end : GetContentStart() + lineEnds_[static_cast<size_t>(b)];
  // The bytes as they stand: a NUL in the file is text like any other byte, so it neither
  // stalls the walk nor drops what follows it.
  if (stop <= position) return CString();
  const CString text(position, static_cast<int>(stop - position));
  position = stop;
  return text;
}

FStringList FStreamFile::GetContent() const {
  FStringList pieces;
  if (!IsCursorValid()) return pieces;
  const char* m = FindChar(cursor_, '<');
  if (m == GetContentEnd()) return pieces;
  // The walk uses a copy, so the cursor stays behind the tag.
  const char* c = cursor_;
  while (c < m) {
    const char* before = c;
    const CString text = TakeTextOnLine(c, m);
    // TakeTextOnLine leaves the position alone when it takes nothing, and without this break the
    // loop would never end.
    if (c == before) {
      ReportLogic("StrmFil:GetCntnt:E001",
                  StrJoin(GetPath(), StrFromInt(static_cast<int>(c - GetContentStart())),
                          StrFromInt(static_cast<int>(m - GetContentStart()))));
      break;
    }
    if (!text.IsEmpty()) pieces.AddTail(StrXmlDecode(text));
  }
  return pieces;
}

namespace {

// The length is compared first so that the view never reaches past end; p must not lie beyond end.
bool StartsAt(const char* p, const char* end, std::string_view prefix) {
  return static_cast<size_t>(end - p) >= prefix.size() && std::string_view(p, prefix.size()) == prefix;
}

// The '>' that closes the tag whose text starts at p (after its '<'), else null. A comment ends
// only at "-->", a CDATA section at "]]>" and a processing instruction at "?>", whatever they
// hold; elsewhere a '>' inside quotes of either kind, or inside a declaration's brackets (a
// document type's internal subset), closes nothing. quoted: a quote was left open.
const char* FindTagCloser(const char* p, const char* end, bool& quoted) {
  quoted = false;
  for (const auto& [opener, closer] : {std::pair<std::string_view, std::string_view>{"!--", "-->"},
                                       {"![CDATA[", "]]>"},
                                       {"?", "?>"}}) {
    if (!StartsAt(p, end, opener)) continue;
    const std::string_view rest(p + opener.size(), static_cast<size_t>(end - p) - opener.size());
    // The search starts behind the opener, so the dashes of "<!--" cannot serve as part of the
    // closer. For "!-- a -->" it finds 3, and 3 + 3 + 3 - 1 = 8 is the index of the '>'.
    const size_t at = rest.find(closer);
    return at == std::string_view::npos ? nullptr : p + opener.size() + at + closer.size() - 1;
  }
  const bool declaration = p < end && *p == '!';
  char quote = '\0';
  int depth = 0;
  for (const char* c = p; c < end; ++c) {
    if (quote) {
      if (*c == quote) quote = '\0';
    } else if (*c == '"' || *c == '\'') {
      quote = *c;
    } else if (declaration && *c == '[') {
      // Brackets count only after "<!"; in an ordinary tag they are plain characters.
      ++depth;
    } else if (declaration && *c == ']' && depth > 0) {
      // The depth test above keeps a stray ']' from taking the depth below 0, where no '>' would
      // match any more.
      --depth;
    } else if (*c == '>' && depth == 0) {
      return c;
    }
  }
  quoted = quote != '\0';
  return nullptr;
}

}  // namespace

BOOL FStreamFile::NextTag(FItem& item, FImportStatus& status) {
  if (!IsCursorValid()) return FALSE;
  const char* end = GetContentEnd();
  const char* r = FindChar(cursor_, '<');
  if (r == end) return FALSE;
  // The whole line goes into the item first, for the error case; a closed tag replaces it with its
  // own text.
  const FItem line = GetLineAt(r);
  item.SetId(line.GetId());
  item.SetName(line.GetNameRef());
  // Quotes count from the tag's own '<': one stray quote in the page text must not hide the
  // rest of the page.
  bool quoted = false;
  const char* closer = FindTagCloser(r + 1, end, quoted);
  if (!closer) {
    // Standing at the end makes the next call return FALSE, so a caller's loop stops after this
    // one error.
    cursor_ = end;
    status.AddLineError(item, StrJoinIds(kIdsUnmatched, quoted ? kIdsQuoteCharacter : kIdsTagStart));
    return TRUE;
  }
  cursor_ = closer + 1;
  item.SetName(StrFromRange(r + 1, closer));
  return TRUE;
}

// The order matters: NextTag leaves the cursor just behind the '>', where GetContent starts. After
// an unmatched tag the cursor is at the end and the content comes out empty.
BOOL FStreamFile::ReadElement(PXMLItem& item, FImportStatus& status) {
  if (!NextTag(item, status)) return FALSE;
  item.SetContent(GetContent());
  return TRUE;
}

// The name is copied because the item is overwritten by each tag read. A caller has to set the
// name again before searching for the next one.
BOOL FStreamFile::FindElement(PXMLItem& item, FImportStatus& status) {
  const CString name = item.GetName();
  if (name.IsEmpty()) return FALSE;
  item = PXMLItem();
  while (ReadElement(item, status)) {
    if (XmlIsTagNamed(item, name)) return TRUE;
  }
  return FALSE;
}

BOOL FStreamFile::NextAttribute(CString& name, CString& value) {
  name.Empty();
  value.Empty();
  if (!IsCursorValid()) return FALSE;
  const char* end = GetContentEnd();
  const char* e = FindChar(cursor_, '=');
  if (e == end) {
    cursor_ = end;
    return FALSE;
  }
  if (e > cursor_) {
    // Walks back from the '=' to find where the name starts: in "go.php?  ident  =" it stops at
    // the '?' and trimming leaves "ident". It never goes behind the cursor, so an earlier pair is
    // not touched.
    const char* start = e;
    while (start > cursor_ && InSet(kNameCharacters, start[-1])) --start;
    name = StrTrimmed(StrFromRange(start, e));
  }
  cursor_ = e + 1;
  while (cursor_ < end && platform::IsAsciiSpace(*cursor_)) ++cursor_;
  if (cursor_ >= end) return FALSE;
  // A quoted value yields an empty string and still counts as a pair; the cursor stays on the
  // quote.
  value = TakeSpan(kValueCharacters);
  return TRUE;
}

// Searches from the cursor on, not from the start. A hit leaves the cursor behind the value, so a
// repeated call finds the next pair of that name.
CString FStreamFile::FindAttribute(const CString& name) {
  if (name.IsEmpty()) return CString();
  CString pairName, value;
  while (NextAttribute(pairName, value)) {
    if (pairName.CompareNoCase(name) == 0) return value;
  }
  return CString();
}

BOOL FStreamFile::ExportText(const CString& path) {
  ResetCursor();
  FStringList lines;
  PXMLItem item;
  FImportStatus status;
  LONG previousLine = item.GetId();
  while (ReadElement(item, status)) {
    item.ParseTag(status);
    FStringList& content = item.GetContentList();
    const bool join = item.GetId() == previousLine || item.HasAttributeValue("class", "right", FALSE);
    if (join && !content.IsEmpty()) {
      // Only the first piece is joined to the last line; further pieces come from later source
      // lines and start lines of their own.
      const CString first = content.RemoveHead();
      CString last = lines.IsEmpty() ? CString() : lines.RemoveTail();
      StrAppendWord(last, first);
      lines.AddTail(last);
    }
    for (POSITION pos = content.GetHeadPosition(); pos;) lines.AddTail(content.GetNext(pos));
    // Set for tags without content too, so the comparison is with the tag just before, not with
    // the last one that gave text.
    previousLine = item.GetId();
  }

  FTextFile out(path, kStandardBufferSize);
  if (!out.Create(CString())) return FALSE;
  // The lines are gathered before writing, so their count is known for the progress display.
  SendProgressBegin(kIdsWritingTextFile, lines.GetCount());
  const BOOL written = out.WriteLines(lines, TRUE);
  SendProgressEnd();
  out.Close();
  return written;
}

BOOL FStreamFile::SaveText(const CString& path) const {
  FStringList lines;
  const char* start = GetContentStart();
  // Starts at 1 because line n lies between entries n-1 and n; without a block start is null and
  // no line is taken.
  for (size_t n = 1; start && n < lineEnds_.size(); ++n)
    lines.AddTail(CString(start + lineEnds_[n - 1], static_cast<int>(lineEnds_[n] - lineEnds_[n - 1])));
  while (!lines.IsEmpty() && lines.GetTail().IsEmpty()) lines.RemoveTail();
  SendProgressBegin(kIdsWritingTextFile, lines.GetCount());
  const BOOL written = WriteWholeTextFile(path, [&](FTextFile& out) { return out.WriteLines(lines, TRUE); });
  SendProgressEnd();
  return written;
}
