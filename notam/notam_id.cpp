/*
 * Checks or shortens a NOTAM identifier without keeping any state: the strict reading tests each
 * character by its place, while the loose one cuts at the first slash.
 */
#include "notam/notam_id.h"

#include <cctype>

namespace {

constexpr int kIdLength = 8;
constexpr int kSlashAt = 5;

bool IsStrictId(const CString& text) {
  // The length is tested first, which keeps the fixed indexes 0 and 5 inside the text.
  if (text.GetLength() != kIdLength || !std::isalpha(static_cast<unsigned char>(text[0])) || text[kSlashAt] != '/')
    return false;
  for (int i = 1; i < kIdLength; ++i) {
    if (i != kSlashAt && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

CString NormaliseNotamId(const CString& text, bool strict) {
  if (strict) return IsStrictId(text) ? text : CString();
  const int slash = text.Find('/');
  return slash > 0 ? text.Left(slash) : text;
}
