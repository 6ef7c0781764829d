/*
 * Holds the built-in table of file types and answers questions about it by type id or by
 * extension. The constructor feeds the rows in order into the inherited definition set; after
 * that, lookups by id pick one numbered field out of a row's comma-separated text, and the lookup
 * by extension walks the set from its head. The table's order therefore decides which type wins
 * when two share an extension.
 */
#include "foundation/file_definitions.h"

#include "foundation/last_made.h"
#include "messages/run_tables.h"

namespace {

// Fields are found by counting commas from 0, so a skipped one still needs its comma: in
// "txt,Text,,,,16384" the block size stays field 5 behind three empty fields. Trailing fields may
// be left out.
struct Definition {
  int id;
  const char* text;  // extension, description, signature, oldest, current, block size
};

// In the order the lookup by extension searches them: "txt" finds 23 before 29.
constexpr Definition kDefinitions[] = {
    {kFileTypeEwTrace, "ewt,EW Trace"},
    {kFileTypeEwText, "ewx,EW Text"},
    {kFileTypeFilserText, "flx,Filser Text"},
    {kFileTypeIgc, "igc,IGC Trace"},
    {kFileTypeCambridge, "gps,Cambridge"},
    {kFileTypeGarmin, "trk,Garmin"},
    {kFileTypeFlight, "fli,Flight,FI,1,1,4096"},
    {kFileTypeMapTile, "zkv,Map Tile,ZK,2,2"},
    {kFileTypeLogbook, "lbk,Logbook,LB,1,1,8192"},
    {kFileTypeWaypoint, "wpt,Waypoint,WP,2,2,8192"},
    {kFileTypeTask, "tsk,Task,TK,1,1"},
    {kFileTypeMapLayer, "lyr,Map Layer,LY,3,3"},
    {kFileTypeControl, "bin,Control,CL,0,0"},
    {kFileTypeDrawing, "wbn,Drawing"},
    {kFileTypeGisMid, "mid,GIS MID"},
    {kFileTypeGisMif, "mif,GIS MIF"},
    {kFileTypeBitmap, "bmp,Bitmap"},
    {kFileTypeCsv, "csv,CSV Data"},
    {kFileTypeExecutable, "exe,Executable"},
    {kFileTypeInitialisation, "ini,Initialisation"},
    {kFileTypeHelp, "hlp,Help"},
    {kFileTypeText, "txt,Text,,,,16384"},
    {kFileTypeDrawingDri, "dri,Drawing"},
    {kFileTypeSua, "sua,Airspace"},
    {kFileTypeEsriExport, "e00,ESRI Export"},
    {kFileTypeXml, "xml,XML Language"},
    {kFileTypeRtf, "rtf,Rich Text Format"},
    {kFileTypeOpenAirText, "txt,Open Air Text"},
    {kFileTypeWinPilot, "dat,WinPilot"},
    {kFileTypeQuickTime, "mov,QuickTime Movie"},
    {kFileTypeJpeg, "jpg,JPEG Image"},
    {kFileTypeAvi, "avi,Audio Video Interleaved"},
    {kFileTypeAsf, "asf,Advanced Streaming Video"},
    {kFileTypeTif, "tif,TIF Image"},
    {kFileTypeKml, "kml,Keyhole Markup Language"},
    {kFileTypeHtml, "htm,Hypertext Markup Language"},
    {kFileTypeFilterGraph, "grf,Filter Graph"},
    {kFileTypeVideoProject, "vpr,Video Project"},
    {kFileTypeCup, "cup,CUP Waypoints"},
    {kFileTypeCompiledHtml, "chm,Compiled HTML"},
    {kFileTypeHelpDownload, "hlq,Help Download"},
    {kFileTypeCompiledHtmlDownload, "chd,Compiled HTML Download"},
    {kFileTypeAllFiles, "*,All Files"},
};

}  // namespace

FFileDefinitions::FFileDefinitions() : FDefinitionSet(0, CString()) {
  for (const Definition& d : kDefinitions) AddFromList(d.id, d.text);
}

// No flag is kept: an id counts as defined exactly when its text is not empty.
bool FFileDefinitions::IsDefined(int id) const { return !GetDefinition(id).IsEmpty(); }

CString FFileDefinitions::GetField(int id, int n) const { return GetDefinitionField(id, n); }

WORD FFileDefinitions::GetOldestVersion(int id) const { return GetDefinitionWord(id, 3); }

WORD FFileDefinitions::GetCurrentVersion(int id) const { return GetDefinitionWord(id, 4); }

// Every flight made asks for its table's block size: the last one read is kept beside the
// definition it was read from.
LONG FFileDefinitions::GetBlockSize(int id) const {
  // One cache serves every table used on the thread, hence the definition text as its key and not
  // the id. Being thread-local, it needs no lock.
  thread_local FLastMade<CString, LONG> read;
  return read.Get(GetDefinition(id), [&] { return GetDefinitionInteger(id, 5, -1); });
}

int FFileDefinitions::FindByExtension(const CString& extension) const {
  const FItemList& types = GetDefinitions();
  for (POSITION pos = types.GetHeadPosition(); pos;) {
    const auto* type = static_cast<const FItem*>(FPointerList::ElementAt(types.GetNext(pos)));
    // The extension is compared as plain text, without a dot, so "*" matches only the entry for
    // all files and is no wildcard. GetNext has already moved the position on, and null entries
    // are passed over.
    if (type && GetDefinitionKey(type->GetId()).CompareNoCase(extension) == 0) return type->GetId();
  }
  return 0;
}

const FFileDefinitions* GetFileDefinitions() {
  const FRunTables* tables = GetRunTables();
  return tables ? tables->GetFileDefinitions() : nullptr;
}
