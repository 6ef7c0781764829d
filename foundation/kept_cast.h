#pragma once
// A cast across a class of many interfaces, its answer kept for the object last asked of.
// dynamic_cast from one base to another walks the object's whole class graph comparing type
// names: on the program's document, thousands of instructions, asked many times a drawing. The
// answer depends only on the object's address and its class, so it is kept while both stay the
// same (an object in construction or destruction has the class of the part being made).
#include <typeinfo>

template <class To, class From>
To* KeptCast(From* object) {
  if (!object) return nullptr;
  struct Kept {
    const From* object = nullptr;
    const std::type_info* type = nullptr;
    To* answer = nullptr;
  };
  // Per thread: the map is drawn on other threads than the one that commands.
  thread_local Kept kept;
  const std::type_info* type = &typeid(*object);
  // Two type_info objects of one class (from two libraries) only cost a cast again.
  if (object != kept.object || type != kept.type) kept = {object, type, dynamic_cast<To*>(object)};
  return kept.answer;
}
