#include "messages/version_text.h"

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

}  // namespace

CString FormatVersionText(const CString& name, int major, int minor, int build) {
  CString text = name;
  if (text.IsEmpty()) {
    if (FApplication* app = GetApplication()) text = app->GetAppName();
  }
  // Every imported flight is stamped with this text: the keep list is split once.
  static const FStringList keep = StrKeepList(kKeepWords);
  StrAppendSeparated(text, StrTitleCaseKeeping(StrLoad(kIdsVersion), &keep), ' ');
  CString numbers;
  numbers.Format("%d.%d.%d", major < 0 ? kMajor : major, minor < 0 ? kMinor : minor, build < 0 ? kBuild : build);
  StrAppendSeparated(text, numbers, ' ');
  return text;
}
