#pragma once
// Number settings of the application profile, built on the spot from a descriptor such as
// "IMPORT,ErrorLimit,50" (section, key, default; a fourth and a fifth number follow where a
// setting has bounds: "REPLAY,Step,550,1000,100"). An option holds no value of its own: it
// reads the profile each time it is asked and writes a change through at once. While the
// application has no profile every read gives the default and every write gives 0.
//
// A flag option tests a bit mask in the number ("TASK,BuildFlags,1,1"), or a named flag kept
// in a list of names under the key ("PRINT,LayerProfiles,1,dynamic" holds "(dynamic)").
#include "foundation/object.h"
#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FDwordOption : public FObject {
 public:
  FDwordOption(const CString& section, const CString& key, DWORD fallback);
  explicit FDwordOption(const CString& descriptor);
  static FDwordOption FromText(const CString& descriptor) { return FDwordOption(descriptor); }

  DWORD GetValue() const;
  DWORD Value() const { return GetValue(); }
  BOOL IsNonZero() const { return GetValue() != 0; }
  BOOL Equals(DWORD number) const { return GetValue() == number; }
  BOOL EqualsEither(DWORD first, DWORD second) const;
  BOOL SetValue(DWORD value) const;

  const CString& GetSection() const { return section_; }
  const CString& GetKey() const { return key_; }
  DWORD GetDefault() const { return default_; }
  DWORD GetFourthNumber() const { return fourth_; }
  DWORD GetFifthNumber() const { return fifth_; }

  // "SECTION - Key".
  CString Describe() const override;

 protected:
  CString section_;
  CString key_;
  DWORD default_ = 0;
  DWORD fourth_ = 0;
  DWORD fifth_ = 0;
};

class FFlagOption : public FDwordOption {
 public:
  // The fourth field is the mask (digits only, not 0) or the flag's name (letters and digits
  // only); anything else is a definition error and leaves an option that is never set.
  explicit FFlagOption(const CString& descriptor);

  BOOL HasName() const { return !name_.IsEmpty(); }
  BOOL IsSet() const;
  void Set(BOOL on) const;

  DWORD GetMask() const { return mask_; }
  const CString& GetName() const { return name_; }

 private:
  DWORD mask_ = 0;
  CString name_;
};

// Flag descriptors tested together.
class FFlagOptions : public FStringList {
 public:
  FFlagOptions(const CString& first, const CString& second);
  // Every flag reads as set; TRUE for an empty list.
  BOOL AllSet() const;
};

class FImportErrorLimit : public FDwordOption {
 public:
  FImportErrorLimit() : FDwordOption(CString("IMPORT,ErrorLimit,50")) {}
};

class FImportWarningLimit : public FDwordOption {
 public:
  FImportWarningLimit() : FDwordOption(CString("IMPORT,WarningLimit,100")) {}
};
