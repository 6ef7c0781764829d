#include "geo/projection_list.h"

#include "messages/application.h"

FProjection* FindProgramProjection(DWORD id) {
  const auto* list = dynamic_cast<const FProjectionList*>(GetApplication());
  return list ? list->FindProjection(id) : nullptr;
}
