#pragma once
// Dynamic creation: a class declared with DECLARE_DYNCREATE and defined with IMPLEMENT_DYNCREATE
// can be made from its run-time class (RUNTIME_CLASS), as document templates make documents,
// frames and views.
#include "platform/core/object.h"

namespace platform {

// Names the creator of a run-time class (IMPLEMENT_DYNCREATE does this).
void RegisterCreator(CRuntimeClass* runtimeClass, CObject* (*create)());

}  // namespace platform

// A new object of the class; null for a class without a creator.
CObject* CreateObjectOf(const CRuntimeClass* runtimeClass);

#define DECLARE_DYNCREATE(class_name)        \
 public:                                     \
  static CObject* CreateObject();            \
  static CRuntimeClass* ThisRuntimeClass();  \
  CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNCREATE(class_name)                                     \
  CObject* class_name::CreateObject() { return new class_name; }            \
  CRuntimeClass* class_name::ThisRuntimeClass() {                           \
    static CRuntimeClass runtimeClass{#class_name};                         \
    static const bool registered =                                          \
        (platform::RegisterCreator(&runtimeClass, &class_name::CreateObject), true); \
    (void)registered;                                                       \
    return &runtimeClass;                                                   \
  }                                                                         \
  CRuntimeClass* class_name::GetRuntimeClass() const { return ThisRuntimeClass(); }

#define RUNTIME_CLASS(class_name) (class_name::ThisRuntimeClass())
