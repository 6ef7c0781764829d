#pragma once
// Text operations of the setup program's pages and paths.
#include "platform/core/cstring.h"

// The text without the ending (compared with or without regard to case), then without one
// trailing character (0: none).
CString StrRemoveSuffix(const CString& text, const CString& ending, char trailing, bool caseSensitive);
// Every word in lower case except those of the comma-separated keep list (exact case), the
// words joined by single blanks: "Import IGC Files" with "IGC" gives "import IGC files".
CString StrLowerWordsExcept(const CString& text, const CString& keep);

// The file kinds the setup pages keep in capitals.
inline constexpr const char* kSetupFileKinds = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
