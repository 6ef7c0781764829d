/*
 * Tries a pattern at successive word positions until one matches, a plain word list being indexed
 * first so that each attempt shares the same index.
 */
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "notam/notam_pattern.h"
#include "notam/notam_words.h"

namespace {

CString Bracketed(int index) {
  CString text;
  text.Format("[%d]", index);
  return text;
}

}  // namespace

int FNotamPattern::Find(const FStringList* words, FImportStatus& status, int& start, int& end, int last) {
  if (!words) return 0;
  FNotamWords indexed(*words);
  return Find(indexed, status, start, end, last);
}

int FNotamPattern::Find(FNotamWords& words, FImportStatus& status, int& start, int& end, int last) {
  FGridpointList found;
  for (int i = start; i <= last; ++i) {
    int position = i;
    found.RemoveAll();
    if (!MatchAt(words, found, status, position)) continue;
    // An empty pattern matches at i = 2 with position still 2; the whole search then ends with 0,
    // leaving start and end untouched.
    if (position <= i) {
      ReportLogic("NtmPtrn:Find:E001", JoinWith(",") + " " + words.GetList().JoinWith(" ") + " " + Bracketed(i) + " " +
                                           Bracketed(position) + " " + Bracketed(last));
      return 0;
    }
    start = i;
    end = position;
    return 1;
  }
  return 0;
}
