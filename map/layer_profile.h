#pragma once
// FLayerProfile: how one kind of map layer looks (its style value) and what it shows (its filter
// value), kept in "MAP LAYER STYLES" and "MAP LAYER FILTERS" under the kind's name. Both values
// are saved in the one written form of FStyleValue.
#include "graphics/style_value.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FLayerProfile : public FStyleValue {
 public:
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

 private:
  CString key_;
  CString styleDefault_;
  CString filterDefault_;
  BOOL hasFilter_ = FALSE;
};
