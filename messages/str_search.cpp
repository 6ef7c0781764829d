/*
 * Answers questions about a text without changing it: what stands at a position, where a character
 * or part is found, whether a text consists of a set, and how two texts compare. Lengths and
 * positions count bytes of UTF-8, and the searches step through str_units so that a hit lies at
 * the start of a character. Set searches use AsciiSet when the set is plain ASCII and SetHolds
 * otherwise, with the same result. A failed search gives -1, except that StrFindFirstOf and
 * StrPointPosition give the text's length.
 */
#include "messages/str_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "messages/str_build.h"
#include "messages/str_units.h"

namespace {

const char kDigits[] = "0123456789";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const char kAlphanumerics[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The cast keeps bytes past ASCII from turning negative where char is signed.
bool IsSpace(char c) { return platform::IsAsciiSpace(static_cast<unsigned char>(c)); }

// True when the set holds the character (a UTF-8 sequence is matched whole).
bool SetHolds(std::string_view set, std::string_view unit) {
  if (unit.empty()) return false;
  // Advances by whole characters, so a byte inside a longer sequence of the set is not taken for a
  // character.
  for (int i = 0; i < static_cast<int>(set.size()); i += str_units::Length(set, i)) {
    if (str_units::At(set, i) == unit) return true;
  }
  return false;
}

// A set of ASCII characters alone, as a table of its bytes. Such a set holds no byte past ASCII,
// and an ASCII byte of a text is always a character of its own, so a text is matched against it
// byte by byte: the usual sets, met over long texts, without a walk of the set per character.
struct AsciiSet {
  // The first byte past ASCII clears the ascii flag and leaves the table unfinished, so callers
  // must test the flag before they use Holds.
  explicit AsciiSet(std::string_view set) {
    for (const char c : set) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x80) {
        ascii = false;
        return;
      }
      holds[byte] = true;
    }
  }
  bool Holds(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    // The range test comes first because the table has just 128 entries.
    return byte < 0x80 && holds[byte];
  }
  bool ascii = true;
  std::array<bool, 0x80> holds{};
};

// Characters ordered without regard to case: ASCII letters fold to lower case and letters
// outside ASCII to upper case, as the code page's tables do for single- and double-byte
// characters. The byte length does not change.
std::string FoldForOrder(std::string_view text) {
  // The lower case decides where signs between the two alphabets sort: '_' (0x5F) comes before 'a'
  // (0x61), but would come after 'A' (0x41).
  std::string folded = platform::ToUpperText(text);
  for (char& c : folded) c = platform::AsciiToLower(c);
  return folded;
}

}  // namespace

int StrLength(const CString& text) { return text.GetLength(); }
bool StrIsEmpty(const CString& text) { return text.IsEmpty(); }
bool StrIsSingleChar(const CString& text) { return text.GetLength() == 1; }
// -1 stands for the whole text. Another count is passed on unchecked, even beyond the length.
int StrResolveLength(const CString& text, int count) { return count == -1 ? text.GetLength() : count; }
// Length plus one, rounded up to a multiple of four: 3 gives 4, but 4 gives (4 + 1 + 3) / 4 * 4 =
// 8.
int StrPaddedLength(const CString& text) { return (text.GetLength() + 1 + 3) / 4 * 4; }
int StrGetBufLen(const CString& text) { return StrPaddedLength(text) + 4; }
// An empty text gives 0 like a text of one byte, so the result is no proof that a character exists
// there.
int StrLastIndex(const CString& text) { return text.IsEmpty() ? 0 : text.GetLength() - 1; }

int StrClampPosition(const CString& text, int position) {
  // StrLastIndex is never negative, which keeps the bounds in the order std::clamp requires.
  return std::clamp(position, 0, StrLastIndex(text));
}

bool StrCopyToBuffer(const CString& text, char* buffer, int size) {
  // With no room to copy into, success means there was nothing to copy.
  if (!buffer || size <= 0) return text.IsEmpty();
  // Clears the whole buffer, so a shorter text leaves no old bytes behind it.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  int length = text.GetLength();
  // A text that is too long is cut where CutPoint says rather than blindly at size. The false
  // result then tells the caller that it was shortened.
  int n = length <= size ? length : str_units::CutPoint(text.view(), size);
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
  return length <= size;
}

char StrCharAt(const CString& text, int position) {
  // '#' stands for a position outside the text. It is neither digit nor letter, so StrIsDigitAt
  // and StrIsAlnumAt are false there without a check of their own.
  if (position < 0 || position >= text.GetLength()) return '#';
  return text.view()[static_cast<std::size_t>(position)];
}

// NUL for an empty text makes the letter and digit tests below false without asking for emptiness
// first.
char StrFirstChar(const CString& text) { return text.IsEmpty() ? '\0' : text.view().front(); }
char StrLastChar(const CString& text) { return text.IsEmpty() ? '\0' : text.view().back(); }

bool StrStartsWithChar(const CString& text, char c) {
  // An empty text counts as starting with NUL, in line with StrFirstChar.
  if (text.IsEmpty()) return c == '\0';
  return str_units::IsChar(str_units::At(text.view(), 0), c);
}

bool StrEndsWithChar(const CString& text, char c) {
  if (text.IsEmpty()) return c == '\0';
  // Goes back to the start of the last character, so the final byte of a multi-byte letter is not
  // compared alone.
  return str_units::IsChar(str_units::At(text.view(), str_units::LastStart(text.view())), c);
}

bool StrCharAtEquals(const CString& text, int position, char c) {
  if (text.IsEmpty()) return c == '\0';
  // A position outside a non-empty text equals '#', the answer of StrCharAt.
  return StrCharAt(text, position) == c;
}

// These tests look at one byte and know ASCII alone, so an accented letter is neither alpha nor
// alnum.
bool StrFirstIsAlpha(const CString& text) { return platform::IsAsciiAlpha(static_cast<unsigned char>(StrFirstChar(text))); }
bool StrFirstIsDigit(const CString& text) { return platform::IsAsciiDigit(static_cast<unsigned char>(StrFirstChar(text))); }
bool StrFirstIsAlnum(const CString& text) { return platform::IsAsciiAlnum(static_cast<unsigned char>(StrFirstChar(text))); }
bool StrLastIsAlpha(const CString& text) { return platform::IsAsciiAlpha(static_cast<unsigned char>(StrLastChar(text))); }
bool StrLastIsDigit(const CString& text) { return platform::IsAsciiDigit(static_cast<unsigned char>(StrLastChar(text))); }
bool StrStartsWithSpace(const CString& text) { return !text.IsEmpty() && IsSpace(StrFirstChar(text)); }
bool StrEndsWithSpace(const CString& text) { return !text.IsEmpty() && IsSpace(StrLastChar(text)); }

bool StrIsSingleLetter(const CString& text) {
  return text.GetLength() == 1 && platform::IsAsciiAlpha(static_cast<unsigned char>(text.view()[0]));
}

bool StrIsDigitAt(const CString& text, int position) {
  return platform::IsAsciiDigit(static_cast<unsigned char>(StrCharAt(text, position)));
}

bool StrIsAlnumAt(const CString& text, int position) {
  return platform::IsAsciiAlnum(static_cast<unsigned char>(StrCharAt(text, position)));
}

bool StrFirstIsOneOf(const CString& text, const CString& set) {
  return !text.IsEmpty() && SetHolds(set.view(), str_units::At(text.view(), 0));
}

bool StrLastIsOneOf(const CString& text, const CString& set) {
  return !text.IsEmpty() && SetHolds(set.view(), str_units::At(text.view(), str_units::LastStart(text.view())));
}

bool StrCharAtIsOneOf(const CString& text, int position, const CString& set) {
  // Treats a position outside the text as '#', as StrCharAt does.
  if (position < 0 || position >= text.GetLength()) return SetHolds(set.view(), "#");
  // CutPoint leads from a position within a multi-byte character to the character that is looked
  // up.
  return SetHolds(set.view(), str_units::At(text.view(), str_units::CutPoint(text.view(), position)));
}

// Looks at the two ends alone, so "(a) or (b)" passes too.
bool StrHasParentheses(const CString& text) { return StrStartsWithChar(text, '(') && StrEndsWithChar(text, ')'); }
bool StrHasBrackets(const CString& text) { return StrStartsWithChar(text, '[') && StrEndsWithChar(text, ']'); }

int StrFindFirstOf(const CString& text, const CString& set) {
  std::string_view t = text.view();
  if (const AsciiSet ascii(set.view()); ascii.ascii) {
    const auto found = std::find_if(t.begin(), t.end(), [&](char c) { return ascii.Holds(c); });
    // Without a hit, found is the end and the difference is the text's length, the same answer as
    // the slow path below.
    return static_cast<int>(found - t.begin());
  }
  // A set with characters past ASCII is compared character by character, since its bytes may also
  // occur in other letters.
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    if (SetHolds(set.view(), str_units::At(t, i))) return i;
  }
  return text.GetLength();
}

bool StrContainsAnyOf(const CString& text, const CString& set) {
  int p = StrFindFirstOf(text, set);
  // The text's length means that nothing was found.
  return p >= 0 && p < text.GetLength();
}

bool StrConsistsOf(const CString& text, const CString& set) {
  // An empty text consists of nothing and fails, unlike in StrIsWhiteSpace, where it passes.
  if (text.IsEmpty()) return false;
  std::string_view t = text.view();
  if (const AsciiSet ascii(set.view()); ascii.ascii) {
    return std::all_of(t.begin(), t.end(), [&](char c) { return ascii.Holds(c); });
  }
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    if (!SetHolds(set.view(), str_units::At(t, i))) return false;
  }
  return true;
}

bool StrIsLetters(const CString& text) { return StrConsistsOf(text, kLetters); }
bool StrIsDigits(const CString& text) {
  // StrConsistsOf(text, kDigits) without a set built for each call: every field of a file read
  // by fixed columns is checked here.
  return !text.IsEmpty() && std::all_of(text.view().begin(), text.view().end(), [](char c) {
    return platform::IsAsciiDigit(static_cast<unsigned char>(c));
  });
}
bool StrIsAlphanumeric(const CString& text) { return StrConsistsOf(text, kAlphanumerics); }

bool StrIsWhiteSpace(const CString& text) {
  // True for an empty text, because all_of finds nothing that fails.
  return std::all_of(text.view().begin(), text.view().end(), IsSpace);
}

bool StrIsUpperCase(const CString& text) {
  // A digit, blank or accented letter makes this false. An empty text passes.
  return std::all_of(text.view().begin(), text.view().end(),
                     [](char c) { return platform::IsAsciiUpper(static_cast<unsigned char>(c)); });
}

bool StrIsRomanNumeral(const CString& text) {
  static const char* const kTexts[] = {"XXXXXI",   "XXXXXII", "XXXXXIII", "XXXXXIV",  "XXXXXV",
                                       "XXXXXVI", "XXXXXVII", "XXXXXVIII", "XXXXXIX"};
  // Also turns away the empty text, which StrEndsWith would accept as the end of the first entry.
  if (!StrConsistsOf(text, "IVXLCM")) return false;
  for (const char* t : kTexts) {
    // The text must be the tail of an entry: "XIV" ends "XXXXXIV" and passes, while "XL" has valid
    // letters but ends none.
    if (StrEndsWith(t, text, true)) return true;
  }
  return false;
}

int StrFindChar(const CString& text, char c, bool fromEnd) {
  // NUL is never found, even if the text holds one.
  if (c == '\0') return -1;
  std::string_view t = text.view();
  int found = -1;
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    if (str_units::IsChar(str_units::At(t, i), c)) {
      found = i;
      // A search from the end also walks forward and keeps the last hit, because character lengths
      // are read from the start of each character.
      if (!fromEnd) break;
    }
  }
  return found;
}

bool StrContainsChar(const CString& text, char c) { return StrFindChar(text, c, false) != -1; }

int StrFindCharAfter(const CString& text, char c, int after) {
  // Zero or less searches from the very beginning, so a hit at position 0 counts.
  if (after <= 0) return StrFindChar(text, c, false);
  if (c == '\0') return -1;
  std::string_view t = text.view();
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    // Strictly behind the position: a hit at after itself is passed over.
    if (i > after && str_units::IsChar(str_units::At(t, i), c)) return i;
  }
  return -1;
}

int StrPointPosition(const CString& text) {
  int p = StrFindChar(text, '.', false);
  // Without a point the whole text is the integer part: "12.5" gives 2, "125" gives 3.
  return p == -1 ? text.GetLength() : p;
}

int StrDecimalPlaces(const CString& text) {
  int p = StrFindChar(text, '.', false);
  // "12.50" has its point at 2, so 5 - 2 - 1 = 2 places. A point at the end gives 0.
  return p == -1 ? 0 : text.GetLength() - p - 1;
}

int StrFind(const CString& text, const CString& part, bool caseSensitive) {
  // An empty part is found at the start of any text, even an empty one.
  if (part.IsEmpty()) return 0;
  // Case is folded to upper case on copies; folding keeps byte lengths, so positions hold.
  std::string t = caseSensitive ? text.str() : platform::ToUpperText(text.view());
  std::string p = caseSensitive ? part.str() : platform::ToUpperText(part.view());
  for (std::size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) {
    // A match that begins inside a multi-byte character is skipped, and the search resumes one
    // byte further on.
    if (str_units::IsStart(t, static_cast<int>(at))) return static_cast<int>(at);
  }
  return -1;
}

bool StrContains(const CString& text, const CString& part, bool caseSensitive) {
  return StrFind(text, part, caseSensitive) != -1;
}

int StrCountChar(const CString& text, char c) {
  std::string_view t = text.view();
  int count = 0;
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    if (str_units::IsChar(str_units::At(t, i), c)) ++count;
  }
  return count;
}

// Finds the first closing bracket after the first opening one, and the opening bracket nearest
// before it. In "a(b(c)d)" start moves from 1 to 3 and end becomes 5. The two characters must
// differ: with the same one for both, start keeps moving and the result is false.
bool StrFindBracketPair(const CString& text, char open, char close, int& start, int& end) {
  start = StrFindChar(text, open, false);
  end = -1;
  if (start == -1) return false;
  std::string_view t = text.view();
  while (end == -1) {
    int found = -1;
    // Begins behind the current opening bracket, which would otherwise be found again without end.
    for (int i = start + str_units::Length(t, start); i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
      std::string_view unit = str_units::At(t, i);
      if (str_units::IsChar(unit, open) || str_units::IsChar(unit, close)) {
        found = i;
        break;
      }
    }
    // No closing bracket follows. The result is false, and start still holds the last opening
    // bracket seen.
    if (found == -1) break;
    if (str_units::IsChar(str_units::At(t, found), open)) {
      start = found;
    } else {
      end = found;
    }
  }
  return end != -1;
}

bool StrEquals(const CString& a, const CString& b, bool caseSensitive) {
  if (caseSensitive) return a == b;
  return platform::CompareNoCase(a.view(), b.view()) == 0;
}

bool StrDiffers(const CString& a, const CString& b, bool caseSensitive) { return !StrEquals(a, b, caseSensitive); }

bool StrGreater(const CString& a, const CString& b, bool caseSensitive) {
  if (caseSensitive) return a.Compare(b) > 0;
  // Both sides are folded the same way, so texts that differ in case alone are neither greater nor
  // less.
  return FoldForOrder(a.view()) > FoldForOrder(b.view());
}

bool StrLess(const CString& a, const CString& b, bool caseSensitive) {
  if (caseSensitive) return a.Compare(b) < 0;
  return FoldForOrder(a.view()) < FoldForOrder(b.view());
}

bool StrEqualsId(const CString& text, UINT stringId, bool caseSensitive) {
  return StrEquals(text, StrLoad(stringId), caseSensitive);
}

bool StrEndsWith(const CString& text, const CString& suffix, bool caseSensitive) {
  int n = suffix.GetLength();
  // An empty suffix ends any text, so callers that mean otherwise must check first.
  if (n == 0) return true;
  if (n > text.GetLength()) return StrEquals(text, suffix, caseSensitive);
  int from = text.GetLength() - n;
  // A suffix that would begin within a multi-byte letter of the text is no match, even if the
  // bytes agree.
  if (!str_units::IsStart(text.view(), from)) return false;
  return StrEquals(CString(text.view().substr(static_cast<std::size_t>(from))), suffix, caseSensitive);
}
