#pragma once
// A pointer that travels in a message's WPARAM or LPARAM: packed where the message is sent and
// unpacked where it arrives, so no window casts an integer back to a pointer of its own accord.
// The value carried is the object's address, as before: senders and receivers may change sides
// one at a time.
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/types.h"

namespace platform {

template <class T>
LPARAM PointerLParam(T* pointer) {
  return reinterpret_cast<LPARAM>(pointer);
}

template <class T>
WPARAM PointerWParam(T* pointer) {
  return reinterpret_cast<WPARAM>(pointer);
}

namespace detail {

// Where the type can be asked (the system's objects start with the framework's root), a message
// that carries another kind of object fails at once instead of being read as this one.
template <class T>
T* CheckedMessagePointer(std::uintptr_t value) {
  T* pointer = reinterpret_cast<T*>(value);
  if constexpr (std::is_base_of_v<CObject, T> && !std::is_same_v<std::remove_cv_t<T>, CObject>) {
    const auto* object = reinterpret_cast<const CObject*>(value);
    if (object && dynamic_cast<const T*>(object) != pointer) {
      throw std::invalid_argument("a message argument carries another kind of object");
    }
  }
  return pointer;
}

}  // namespace detail

// The pointer a message argument carries, to an object that lives while the message is handled
// (a sent message); null when it carries none.
template <class T>
T* MessagePointer(LPARAM value) {
  return detail::CheckedMessagePointer<T>(static_cast<std::uintptr_t>(value));
}

template <class T>
T* MessagePointer(WPARAM value) {
  return detail::CheckedMessagePointer<T>(value);
}

// The address a posted message carries, typed but never read here: the object may be gone by
// the time the message arrives, so the receiver finds it among what it still holds before use.
template <class T>
T* PostedPointer(LPARAM value) {
  return reinterpret_cast<T*>(value);
}

template <class T>
T* PostedPointer(WPARAM value) {
  return reinterpret_cast<T*>(value);
}

// The object a message argument must carry: a null argument is a fault of the sender.
template <class T, class Argument>
T& MessageObject(Argument value) {
  T* pointer = MessagePointer<T>(value);
  if (!pointer) throw std::invalid_argument("a message argument carries no object where one is required");
  return *pointer;
}

}  // namespace platform
