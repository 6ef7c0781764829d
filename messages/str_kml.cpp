/*
 * Copies a text piece by piece, keeping what a KML document can hold and replacing the rest.
 * StrGetKmlString alternates between a run of accepted characters and a run of rejected ones, both
 * judged by SafeLength, which asks EntityLength about an ampersand. A NUL belongs to neither run
 * and ends the copy with a logic error.
 */
#include "messages/str_kml.h"

#include <string>

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/str_units.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// The length of the entity that starts at pos ("&amp;", "&#233;", "&#xE9;"), 0 when none.
int EntityLength(std::string_view text, std::size_t pos) {
  static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
  const std::string_view rest = text.substr(pos);
  for (const char* name : kNamed) {
    const std::string_view entity(name);
    if (rest.substr(0, entity.size()) == entity) return static_cast<int>(entity.size());
  }
  // "&#1;" is the shortest numeric entity, and four bytes also cover the reads of rest[1] and
  // rest[2].
  if (rest.size() < 4 || rest[1] != '#') return 0;
  const bool hex = rest[2] == 'x' || rest[2] == 'X';
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  auto isDigit = [hex](char c) {
    const auto u = static_cast<unsigned char>(c);
    return platform::IsAsciiDigit(u) || (hex && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
  };
  while (i < rest.size() && isDigit(rest[i])) ++i;
  // Needs a digit and the semicolon: "&#233;" stops at i = 5 and gives 6, "&#;" gives 0.
  return i > first && i < rest.size() && rest[i] == ';' ? static_cast<int>(i + 1) : 0;
}

// Bytes of the safe character at pos; 0 for an unsafe one, -1 for NUL.
int SafeLength(std::string_view text, std::size_t pos) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  // Differs from 0 so that neither loop of StrGetKmlString steps over it.
  if (c == 0) return -1;
  if (c == '&') return EntityLength(text, pos);
  if (c < 32) return c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
  if (c < 128) return 1;
  const int length = str_units::Length(text, static_cast<int>(pos));
  return length > 1 ? length : 0;  // a byte of no valid sequence
}

}  // namespace

CString StrGetKmlString(const CString& text, char replacement) {
  const std::string_view t = text.view();
  std::string result;
  std::size_t p = 0;
  while (p < t.size()) {
    const std::size_t start = p;
    int length;
    while (p < t.size() && (length = SafeLength(t, p)) > 0) {
      result.append(t.substr(p, static_cast<std::size_t>(length)));
      p += static_cast<std::size_t>(length);
    }
    // Goes on by one byte, so after a bare '&' the letters behind it are read again as plain text.
    while (p < t.size() && SafeLength(t, p) == 0) {
      if (replacement != '\0') result += replacement;
      ++p;
    }
    // Both loops stood still, which happens at a NUL. Without the break the outer loop would never
    // end.
    if (p == start) {
      ReportLogic("Str:GetKMLStr:E001", StrJoin(StrTraceText(CString(result)), StrTraceInt(static_cast<int>(start)),
                                                StrTraceInt(static_cast<int>(p)), StrTraceText(CString(t.substr(p)))));
      break;
    }
  }
  return CString(std::move(result));
}
