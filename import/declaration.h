#pragma once
// FDeclaration: the flight declaration a recorder holds: the home waypoint and the fields
// "Pilot", "GliderID", "GliderType", "CompClass" and "CompID".
#include "foundation/entity.h"
#include "foundation/string_map.h"
#include "geo/waypoint.h"

class FDeclaration : public FEntity {
 public:
  FDeclaration() : FEntity(0, CString(), nullptr) {}
  ~FDeclaration() override = default;

  const FWaypoint& GetHome() const { return home_; }
  void SetHome(const FWaypoint& home) { home_ = home; }
  // Empty when absent.
  CString GetField(const CString& key) const { return fields_.GetValue(key); }
  void SetField(const CString& key, const CString& value) { fields_.Store(key, value); }

 private:
  FWaypoint home_;
  FStringMap fields_;
};
