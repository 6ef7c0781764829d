/*
 * Gives CObject's virtual slots their defaults: one shared class record, and serialisation that
 * does nothing.
 */
#include "platform/core/object.h"

CRuntimeClass* CObject::GetRuntimeClass() const {
  static CRuntimeClass objectClass{"CObject"};
  return &objectClass;
}

void CObject::Serialize(CArchive&) {}
