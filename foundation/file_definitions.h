#pragma once
// FFileDefinitions: the table of the system's file types. For each type id it gives the file
// extension, a description for people and, for the system's own block files, the two-character
// signature, the oldest and current format versions and the record-block size.
#include "foundation/definition_set.h"
#include "foundation/file_type_ids.h"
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

// The application's file-type table; none before start-up has built it (every type is then
// undefined).
const FFileDefinitions* GetFileDefinitions();
