#pragma once
// FLayerProfile: how one kind of map layer looks (its style value) and what it shows (its filter
// value), kept in "MAP LAYER STYLES" and "MAP LAYER FILTERS" under the kind's name. Both values
// are nested comma-separated lists; every reader and writer goes through the one written form
// here, so a value saved unchanged stays byte for byte what every layer reads.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FStringList;

class FLayerProfile {
 public:
  // Parts of a style value by position.
  static constexpr int kColourPart = 0;
  static constexpr int kLinePart = 1;
  static constexpr int kStylePart = 2;

  // The kind's key and its defaults; an unknown key has empty defaults and no filter.
  explicit FLayerProfile(const CString& key);

  const CString& GetKey() const { return key_; }
  const CString& GetStyleDefault() const { return styleDefault_; }
  const CString& GetFilterDefault() const { return filterDefault_; }
  // Flights keep a style value only.
  BOOL HasFilter() const { return hasFilter_; }

  // The stored values, the defaults when the key is missing.
  CString ReadStyle() const;
  CString ReadFilter() const;
  // Both in the written form through string options (the profile is rewritten at once); the
  // filter not for a kind without one.
  BOOL Save(const CString& style, const CString& filter) const;

  // The entries of a value: brackets nest, an entry in brackets loses its outer pair.
  static FStringList SplitValue(const CString& value);
  // The entries joined by commas, an entry of several parts in brackets, one part bare.
  static CString JoinValue(const FStringList& parts);
  // SplitValue then JoinValue: "(track)" is "track".
  static CString WrittenForm(const CString& value);
  // Part n of a value; empty when missing.
  static CString GetPart(const CString& value, int n);
  // The value with part n replaced (the list grows to n when needed), in the written form.
  static CString SetPart(const CString& value, int n, const CString& text);

  // Element k of the colour part as RGB; -1 when it is not a colour.
  static COLORREF GetColour(const CString& value, int k);
  // Element k of the line part as an integer; 0 when missing.
  static int GetLineValue(const CString& value, int k);
  // The style part read as a decimal and cut to its integer part; 0 when missing.
  static int GetStyleCode(const CString& value);
  // The text of a style code as a style combo holds it: the same reading.
  static int ReadCode(const CString& text);

 private:
  CString key_;
  CString styleDefault_;
  CString filterDefault_;
  BOOL hasFilter_ = FALSE;
};
