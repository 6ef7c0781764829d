/*
 * Maps GDI handles to the framework objects that stand for them, with one pair of tables for
 * objects and one for DCs. A lookup prefers the owner registered by an attach call and otherwise
 * returns a temporary wrapper, made on first use and kept so that later lookups give the same
 * pointer. Detaching removes an owner but leaves a temporary alone; ForgetWrappers clears both
 * kinds for a handle. One mutex guards the four tables, but not the use of a returned pointer
 * after the call.
 */
#include "platform/gdi/wrapper_registry.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi/api_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

namespace platform::gdi {
namespace {

// Owners are held as raw pointers and must detach before they die; temporaries belong to the
// registry. A handle may be in both tables at once, and then the owner hides the temporary.
struct Registry {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, CGdiObject*> objects;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporaryObjects;
  std::unordered_map<HDC, CDC*> dcs;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporaryDCs;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed: wrappers may die after statics
  return *registry;
}

// The wrapper's class follows the type the system reports for the handle; a type outside the list
// gives null, which ObjectWrapper passes on without storing an entry.
std::unique_ptr<CGdiObject> MakeTemporary(HGDIOBJ handle) {
  std::unique_ptr<CGdiObject> object;
  switch (::GetObjectType(handle)) {
    case OBJ_PEN:
      object = std::make_unique<CPen>();
      break;
    case OBJ_BRUSH:
      object = std::make_unique<CBrush>();
      break;
    case OBJ_FONT:
      object = std::make_unique<CFont>();
      break;
    case OBJ_BITMAP:
      object = std::make_unique<CBitmap>();
      break;
    case OBJ_REGION:
      object = std::make_unique<CRgn>();
      break;
    case OBJ_PAL:
      object = std::make_unique<CPalette>();
      break;
    default:
      return nullptr;
  }
  object->m_hObject = handle;  // not attached: a temporary never deletes its handle
  return object;
}

}  // namespace

CGdiObject* ObjectWrapper(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.objects.find(handle); it != r.objects.end()) return it->second;
  if (auto it = r.temporaryObjects.find(handle); it != r.temporaryObjects.end()) return it->second.get();
  auto made = MakeTemporary(handle);
  if (!made) return nullptr;
  return r.temporaryObjects.emplace(handle, std::move(made)).first->second.get();
}

void AttachObjectWrapper(HGDIOBJ handle, CGdiObject* owner) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Assignment, not emplace: a later owner of the same handle replaces the earlier one.
  r.objects[handle] = owner;
}

void DetachObjectWrapper(HGDIOBJ handle, const CGdiObject* owner) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // The owner is compared so that an object which has been replaced can't remove its successor's
  // entry.
  if (auto it = r.objects.find(handle); it != r.objects.end() && it->second == owner) r.objects.erase(it);
}

CDC* DCWrapper(HDC dc) {
  // The check comes before the tables because operator[] below would make an entry for whatever
  // value it is given.
  if (!dc || !FindDC(dc)) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.dcs.find(dc); it != r.dcs.end()) return it->second;
  auto& temporary = r.temporaryDCs[dc];
  if (!temporary) {
    temporary = std::make_unique<CDC>();
    temporary->m_hDC = dc;  // a temporary never deletes its DC
    temporary->m_hAttribDC = dc;
  }
  return temporary.get();
}

void AttachDCWrapper(HDC dc, CDC* owner) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.dcs[dc] = owner;
}

void DetachDCWrapper(HDC dc, const CDC* owner) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.dcs.find(dc); it != r.dcs.end() && it->second == owner) r.dcs.erase(it);
}

void ForgetWrappers(HGDIOBJ handle) {
  // Declared outside the locked block, so the wrappers are destroyed after the mutex is released;
  // a destructor that called back into the registry would otherwise lock it twice.
  std::unique_ptr<CGdiObject> object;
  std::unique_ptr<CDC> dc;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.objects.erase(handle);
    if (auto it = r.temporaryObjects.find(handle); it != r.temporaryObjects.end()) {
      object = std::move(it->second);
      r.temporaryObjects.erase(it);
    }
    const HDC key = static_cast<HDC>(handle);
    // The handle's kind isn't known here, so the same value is cleared from the object and the DC
    // tables; erasing an absent key does nothing.
    r.dcs.erase(key);
    if (auto it = r.temporaryDCs.find(key); it != r.temporaryDCs.end()) {
      dc = std::move(it->second);
      r.temporaryDCs.erase(it);
    }
  }
  // Temporaries let go of their handles before they die.
  if (object) object->m_hObject = nullptr;
  if (dc) {
    dc->m_hDC = nullptr;
    dc->m_hAttribDC = nullptr;
  }
}

}  // namespace platform::gdi
