#pragma once
// FObjectHash: non-zero keys to objects that it owns: DeleteAll and the destructor delete them.
// An object inserted under a used key replaces the old one without deleting it (the caller
// deletes the old one). FObjectHashCursor walks any hash of the framework's pointer map.
#include "foundation/map_walk.h"
#include "foundation/object.h"
#include "platform/core/collections.h"

class FObjectHash : public CMapPtrToPtr {
 public:
  FObjectHash() : CMapPtrToPtr(10) {}
  FObjectHash(const FObjectHash&) = delete;
  FObjectHash& operator=(const FObjectHash&) = delete;
  ~FObjectHash() override;

  // A null object is ignored; a zero key is a logic error.
  void Insert(DWORD_PTR key, FObject* object);
  // The object under the key; null when absent.
  FObject* Lookup(DWORD_PTR key) const;
  void DeleteAll();
};

class FObjectHashCursor : public FObject {
 public:
  explicit FObjectHashCursor(const CMapPtrToPtr* hash) : hash_(hash) {}

  // The next entry into key and value; false after the last (once), then it starts again.
  BOOL Next();
  void Reset();

  DWORD_PTR GetKey() const { return reinterpret_cast<DWORD_PTR>(key_); }
  void* GetValue() const { return value_; }
  FObject* GetObject() const { return static_cast<FObject*>(value_); }

 private:
  const CMapPtrToPtr* hash_;
  FWalkState state_ = FWalkState::kNotStarted;
  POSITION position_ = nullptr;
  void* key_ = nullptr;
  void* value_ = nullptr;
};
