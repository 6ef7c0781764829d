#pragma once
// FObjectMap: texts to objects that it owns: emptying or destroying it deletes them. Keys are
// exact (case kept); null objects and empty keys are never stored. An object stored again
// under a used key replaces the old one without deleting it: the caller that replaces deletes
// the old object itself. Walks follow insertion order.
#include "foundation/item.h"
#include "foundation/map_walk.h"
#include "platform/core/collections.h"

class FStringList;

class FObjectMap : public CMapStringToOb {
 public:
  FObjectMap() : CMapStringToOb(10) {}
  FObjectMap(const FObjectMap&) = delete;
  FObjectMap& operator=(const FObjectMap&) = delete;
  ~FObjectMap() override;

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

  void Set(const CString& name, CObject* object);
  // Null when absent.
  CObject* Get(const CString& name) const;
  // Every key, in walk order.
  FStringList GetKeys() const;
  // Deletes every object, then empties the map.
  void RemoveAll();

  FItem& GetItem() { return item_; }

 private:
  FItem item_;
};

class FObjectMapCursor : public FObject {
 public:
  explicit FObjectMapCursor(const FObjectMap* map) : map_(map) {}
  ~FObjectMapCursor() override = default;

  // The next entry into key and value; false after the last (once), then it starts again.
  BOOL Next() { return StepMapWalk(map_, state_, position_, key_, value_, CString(), static_cast<CObject*>(nullptr)); }
  void Reset();

  const CString& GetKey() const { return key_; }
  CObject* GetValue() const { return value_; }

 private:
  const FObjectMap* map_;
  FWalkState state_ = FWalkState::kNotStarted;
  POSITION position_ = nullptr;
  CString key_;
  CObject* value_ = nullptr;
};
