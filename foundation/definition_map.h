#pragma once
// FDefinitionMap: definition texts (nested CSV, key = field 0, exact case) kept by key in a text
// file of their own, one definition per line, after a first line that is either empty or the
// header <audit title="…" timestamp="hh:mm:ss dd/mm/yyyy" />. Reading keys every line, so a
// later line replaces an earlier one with the same key and blank lines are skipped. The file
// is written whole through a temporary file: a failed save leaves the old file as it was.
#include "foundation/date.h"
#include "foundation/string_map.h"

class FDefinitionMap : public FStringMap {
 public:
  FDefinitionMap() = default;
  ~FDefinitionMap() override = default;

  // The map's name, or "definition map" when it has none.
  CString GetDisplayName() const override;

  // 1 when the key was new; an existing definition is replaced only with replace set.
  BOOL AddDefinition(const CString& text, BOOL replace);

  // 0 when no file matches (the map unchanged), when it cannot be opened, or, with a header,
  // when it holds no non-blank line (the map then emptied). A header takes the map's name from
  // its title and its date from its timestamp; a first line that is not a header is a
  // definition.
  BOOL Load(const CString& path, BOOL withHeader);
  // With a header the date becomes today.
  BOOL Save(const CString& path, BOOL withHeader);
  // The first line, then every definition in the map's order; 0 for an empty path or any
  // file error (reported), the old file then unchanged.
  BOOL WriteFile(const CString& path, const CString& firstLine);
  // The header line as Save writes it now.
  CString MakeAuditHeader() const;

  const CString& GetPath() const { return Path; }
  const FDate& GetDate() const { return Date; }

 private:
  CString Path;
  FDate Date;
};
