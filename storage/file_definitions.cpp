/*
 * Fills the table of file types from fixed comma-separated texts and answers questions about a
 * type by its id. The fields are found by position, counted from 0: oldest version 3, current
 * version 4, block size 5. Other code reaches the one table through GetFileDefinitions, which
 * gives null when there is no application, so callers test the result.
 */
#include "storage/file_definitions.h"

#include "messages/application.h"

namespace {

// Trailing fields may be left off, but one in the middle must keep its comma: "txt,Text,,,,16384"
// has no signature or versions, yet its block size still stands at position 5.
struct Definition {
  int id;
  const char* text;  // extension, description, signature, oldest, current, block size
};

// In the order the lookup by extension searches them: "txt" finds 23 before 29.
constexpr Definition kDefinitions[] = {
    {1, "ewt,EW Trace"},
    {2, "ewx,EW Text"},
    {3, "flx,Filser Text"},
    {4, "igc,IGC Trace"},
    {5, "gps,Cambridge"},
    {6, "trk,Garmin"},
    {7, "fli,Flight,FI,1,1,4096"},
    {8, "zkv,Map Tile,ZK,2,2"},
    {9, "lbk,Logbook,LB,1,1,8192"},
    {10, "wpt,Waypoint,WP,2,2,8192"},
    {11, "tsk,Task,TK,1,1"},
    {13, "lyr,Map Layer,LY,3,3"},
    {14, "bin,Control,CL,0,0"},
    {15, "wbn,Drawing"},
    {16, "mid,GIS MID"},
    {17, "mif,GIS MIF"},
    {18, "bmp,Bitmap"},
    {19, "csv,CSV Data"},
    {20, "exe,Executable"},
    {21, "ini,Initialisation"},
    {22, "hlp,Help"},
    {23, "txt,Text,,,,16384"},
    {24, "dri,Drawing"},
    {25, "sua,Airspace"},
    {26, "e00,ESRI Export"},
    {27, "xml,XML Language"},
    {28, "rtf,Rich Text Format"},
    {29, "txt,Open Air Text"},
    {30, "dat,WinPilot"},
    {31, "mov,QuickTime Movie"},
    {32, "jpg,JPEG Image"},
    {33, "avi,Audio Video Interleaved"},
    {34, "asf,Advanced Streaming Video"},
    {35, "tif,TIF Image"},
    {36, "kml,Keyhole Markup Language"},
    {37, "htm,Hypertext Markup Language"},
    {38, "grf,Filter Graph"},
    {39, "vpr,Video Project"},
    {40, "cup,CUP Waypoints"},
    {41, "chm,Compiled HTML"},
    {50, "hlq,Help Download"},
    {51, "chd,Compiled HTML Download"},
    {999, "*,All Files"},
};

}  // namespace

FFileDefinitions::FFileDefinitions() : FDefinitionSet(0, CString()) {
  for (const Definition& d : kDefinitions) AddFromList(d.id, d.text);
}

// An id that has no text counts as undefined; 12, for example, has no row above.
bool FFileDefinitions::IsDefined(int id) const { return !GetDefinition(id).IsEmpty(); }

CString FFileDefinitions::GetField(int id, int n) const { return GetDefinitionField(id, n); }

WORD FFileDefinitions::GetOldestVersion(int id) const { return GetDefinitionWord(id, 3); }

WORD FFileDefinitions::GetCurrentVersion(int id) const { return GetDefinitionWord(id, 4); }

// Type 7 gives 4096. Type 11 stops after its versions and has no field 5, which is what the -1 is
// passed for.
LONG FFileDefinitions::GetBlockSize(int id) const { return GetDefinitionInteger(id, 5, -1); }

// Case is ignored, and the extension is given without its dot, as in the table. "TXT" gives 23 and
// can never give 29. No match gives 0, which no row uses as an id.
int FFileDefinitions::FindByExtension(const CString& extension) const {
  const FItemList& types = GetDefinitions();
  for (POSITION pos = types.GetHeadPosition(); pos;) {
    const auto* type = static_cast<const FItem*>(FPointerList::ElementAt(types.GetNext(pos)));
    if (type && GetDefinitionKey(type->GetId()).CompareNoCase(extension) == 0) return type->GetId();
  }
  return 0;
}

const FFileDefinitions* GetFileDefinitions() {
  const FApplication* application = GetApplication();
  return application ? application->GetFileDefinitions() : nullptr;
}
