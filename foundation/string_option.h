#pragma once
// Text settings of the application profile, built on the spot from a descriptor "SECTION,Key,
// default" whose default may be a bracketed list ("IMPORT,SpeedThreshold,(10.29559,2.5738975)").
// Like every option it reads the profile on each use and writes a change through at once; while
// the application has no profile reads give the default and writes give 0.
//
// Integer and decimal options are text options read as numbers: a text without a number reads
// 0 (not the default), and numbers never pass through the process locale.
#include "foundation/object.h"
#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FFlagOption;

class FStringOption : public FObject {
 public:
  FStringOption(const CString& section, const CString& key, const CString& fallback);
  static FStringOption FromText(const CString& descriptor);
  // The flag option's section and key, with an empty default.
  static FStringOption FromFlagOption(const FFlagOption& flag);

  CString GetValue() const;
  const CString& GetDefault() const { return default_; }
  // The value as a CSV list: outer brackets optional, entries trimmed.
  FStringList GetList() const;
  // The default's entry at index (entry 0 past the last) read as a number; 0 when empty.
  double GetDefaultAt(int index) const;
  BOOL SetValue(const CString& text) const;
  // "(a,b)"; an empty list is "()".
  BOOL SetList(const FStringList& list) const;

  const CString& GetSection() const { return section_; }
  const CString& GetKey() const { return key_; }

 protected:
  CString section_;
  CString key_;
  CString default_;
};

class FIntegerOption : public FStringOption {
 public:
  explicit FIntegerOption(const CString& descriptor) : FStringOption(FromText(descriptor)) {}
  // The descriptor's fields given apart: nothing to split where an option is read often.
  FIntegerOption(const CString& section, const CString& key, const CString& fallback)
      : FStringOption(section, key, fallback) {}
  // Rounded half away from zero: 2.5 is 3, -2.5 is -3.
  LONG GetValue() const;
  BOOL SetValue(LONG value) const;
};

class FDecimalOption : public FStringOption {
 public:
  explicit FDecimalOption(const CString& descriptor) : FStringOption(FromText(descriptor)) {}
  // For a list, its first number.
  double GetValue() const;
  // Up to 16 decimals, trailing zeros dropped down to one: 3 is "3.0".
  BOOL SetValue(double value) const;
};
