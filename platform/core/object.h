#pragma once
// CObject: the framework's object root, and the opaque position handle of its collections.
#include <cstdint>

#include "platform/core/types.h"

class CArchive;

// The framework's run-time class record. Only the name is kept: nothing in the system
// creates objects from it.
struct CRuntimeClass {
  const char* m_lpszClassName;
};

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
  virtual ~CObject() = default;

  // Run-time class and serialisation are kept as slots that subclasses may override;
  // the system stores its objects through its own block files instead.
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& archive);
};

// A place in a collection: a pointer-sized handle, null at the end of a walk.
namespace platform {
struct OpaquePosition;
}
using POSITION = platform::OpaquePosition*;

// The position a map walk starts from (what GetStartPosition returns for a non-empty map).
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1)))
