#include "messages/version_text.h"

#include <string>
#include <utility>

#include "foundation/last_made.h"
#include "foundation/string_list.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/title_case.h"

namespace {

constexpr const char* kKeepWords = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr int kMajor = 2;
constexpr int kMinor = 3;
constexpr int kBuild = 0;

// The string table's word "Version", title-cased. Every imported flight is stamped with
// it, so the cased word is kept beside the word it was made from and made again when that differs.
const CString& TitledVersionWord() {
  static const FStringList keep = StrKeepList(kKeepWords);
  thread_local CString word;
  thread_local CString titled;
  const CString loaded = StrLoad(kIdsVersion);
  if (loaded != word || titled.IsEmpty()) {
    titled = StrTitleCaseKeeping(loaded, &keep);
    word = loaded;
  }
  return titled;
}

CString FormatNumberedVersion(CString text, const CString& word, int major, int minor, int build) {
  StrAppendSeparated(text, word, ' ');
  std::string numbers = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(build);
  StrAppendSeparated(text, CString(std::move(numbers)), ' ');
  return text;
}

}  // namespace

CString FormatVersionText(const CString& name, int major, int minor, int build) {
  CString text = name;
  if (text.IsEmpty()) {
    if (const FRunTables* tables = GetRunTables()) text = tables->GetAppName();
  }
  // Every import stamps its flight with the program's own text: kept beside the name and word it
  // was made from.
  if (name.IsEmpty() && major < 0 && minor < 0 && build < 0) {
    thread_local FLastMade<std::pair<CString, CString>, CString> own;
    const CString& word = TitledVersionWord();
    return own.Get({text, word}, [&] { return FormatNumberedVersion(text, word, kMajor, kMinor, kBuild); });
  }
  return FormatNumberedVersion(text, TitledVersionWord(), major < 0 ? kMajor : major, minor < 0 ? kMinor : minor,
                               build < 0 ? kBuild : build);
}
