#pragma once
// Registry items: string values of registry keys, and the program the desktop opens a file
// type with (the KML exports start it with the file they wrote). Every failure gives empty
// text: a missing key says nothing, access denied is the warning E0011, anything else a
// system error "RegItm:GetStr1:E001".
#include "foundation/item.h"

class FRegistryItem : public FItem {
 public:
  // The id is the root key's value (0x80000000 HKEY_CLASSES_ROOT ...), the name the key path.
  FRegistryItem(DWORD rootKey, const CString& keyPath);
  ~FRegistryItem() override = default;

  // "HKEY_CLASSES_ROOT\\path"; an unknown root is "UNKNOWN".
  CString GetFullKeyName() const;
  // The value of the key's sub-key (none when empty) under the value name (empty: the key's
  // default value).
  CString GetString(const CString& subKey, const CString& valueName) const;
  CString GetValue(const CString& valueName) const { return GetString(CString(), valueName); }
  DWORD GetRootKey() const { return static_cast<DWORD>(Id); }
};

class FRegistryAssocItem : public FRegistryItem {
 public:
  // The file type's extension key under HKEY_CLASSES_ROOT, its class and the class's text.
  explicit FRegistryAssocItem(int fileTypeId);

  const CString& GetClassName() const { return className_; }
  const CString& GetTypeDescription() const { return typeDescription_; }
  // The program of the class's "shell\open\command", without arguments or quotes; empty when
  // nothing opens the type.
  CString GetOpenProgram() const;
  // The program part of an open command: up to the blank after its first '.', outer quotes
  // removed; a command without a '.' is taken whole.
  static CString ProgramOfCommand(const CString& command);

 private:
  CString className_;
  CString typeDescription_;
};
