/*
 * Holds a CSyncObject at most once per CSingleLock: locked_ records a successful wait, so a
 * repeated Lock returns without waiting and Unlock releases once.
 */
#include "platform/sys/sync_object.h"

namespace platform {

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : object_(object) {
  if (initialLock) Lock();
}

BOOL CSingleLock::Lock(DWORD timeout) {
  if (!object_) return FALSE;
  if (!locked_) locked_ = object_->Lock(timeout) != FALSE;
  return locked_;
}

BOOL CSingleLock::Unlock() {
  if (!locked_) return TRUE;
  locked_ = false;
  return object_->Unlock();
}

}  // namespace platform
