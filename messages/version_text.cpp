#include "messages/version_text.h"

#include <string>
#include <utility>

#include "foundation/string_list.h"
#include "messages/application.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/string_ids.h"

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

}  // namespace

CString FormatVersionText(const CString& name, int major, int minor, int build) {
  CString text = name;
  if (text.IsEmpty()) {
    if (FApplication* app = GetApplication()) text = app->GetAppName();
  }
  StrAppendSeparated(text, TitledVersionWord(), ' ');
  std::string numbers = std::to_string(major < 0 ? kMajor : major) + '.' + std::to_string(minor < 0 ? kMinor : minor) +
                        '.' + std::to_string(build < 0 ? kBuild : build);
  StrAppendSeparated(text, CString(std::move(numbers)), ' ');
  return text;
}
