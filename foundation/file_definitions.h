#pragma once
// FFileDefinitions: the table of the system's file types. For each type id it gives the file
// extension, a description for people and, for the system's own block files, the two-character
// signature, the oldest and current format versions and the record-block size.
#include "foundation/definition_set.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// A definition set of one definition per file type, under the type's id.
class FFileDefinitions : public FDefinitionSet {
 public:
  FFileDefinitions();

  // Lookups by type id; an id without a definition gives an empty text or 0.
  CString GetExtension(int id) const { return GetField(id, 0); }
  CString GetDescription(int id) const { return GetField(id, 1); }
  CString GetSignature(int id) const { return GetField(id, 2); }
  WORD GetOldestVersion(int id) const;
  WORD GetCurrentVersion(int id) const;
  LONG GetBlockSize(int id) const;

  // The id of the first type, in table order, whose extension matches (case ignored); 0 when none.
  int FindByExtension(const CString& extension) const;

  // Field n (from 0) of a type's definition text, empty when missing.
  CString GetField(int id, int n) const;

  bool IsDefined(int id) const;
};

// The file type ids, one per line of the table (file_definitions.cpp); code names a type by these.
enum FFileTypeId : int {
  kFileTypeEwTrace = 1,
  kFileTypeEwText = 2,
  kFileTypeFilserText = 3,
  kFileTypeIgc = 4,
  kFileTypeCambridge = 5,
  kFileTypeGarmin = 6,
  kFileTypeFlight = 7,
  kFileTypeMapTile = 8,
  kFileTypeLogbook = 9,
  kFileTypeWaypoint = 10,
  kFileTypeTask = 11,
  kFileTypeMapLayer = 13,
  kFileTypeControl = 14,
  kFileTypeDrawing = 15,
  kFileTypeGisMid = 16,
  kFileTypeGisMif = 17,
  kFileTypeBitmap = 18,
  kFileTypeCsv = 19,
  kFileTypeExecutable = 20,
  kFileTypeInitialisation = 21,
  kFileTypeHelp = 22,
  kFileTypeText = 23,
  kFileTypeDrawingDri = 24,
  kFileTypeSua = 25,
  kFileTypeEsriExport = 26,
  kFileTypeXml = 27,
  kFileTypeRtf = 28,
  kFileTypeOpenAirText = 29,
  kFileTypeWinPilot = 30,
  kFileTypeQuickTime = 31,
  kFileTypeJpeg = 32,
  kFileTypeAvi = 33,
  kFileTypeAsf = 34,
  kFileTypeTif = 35,
  kFileTypeKml = 36,
  kFileTypeHtml = 37,
  kFileTypeFilterGraph = 38,
  kFileTypeVideoProject = 39,
  kFileTypeCup = 40,
  kFileTypeCompiledHtml = 41,
  kFileTypeHelpDownload = 50,
  kFileTypeCompiledHtmlDownload = 51,
  kFileTypeAllFiles = 999,
};

// The application's file-type table; none before start-up has built it (every type is then
// undefined).
const FFileDefinitions* GetFileDefinitions();
