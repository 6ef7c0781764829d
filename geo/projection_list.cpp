/*
 * Keeps one process-wide slot for the installed projection list; lookups by id go through it, and
 * a list's destructor withdraws that list.
 */
#include "geo/projection_list.h"

#include "messages/process_slot.h"

namespace {

FProcessSlot<const FProjectionList> programList;

}  // namespace

FProjectionList::~FProjectionList() { programList.Remove(this); }

void FProjectionList::Install() { programList.Install(this); }

FProjection* FindProgramProjection(DWORD id) {
  const FProjectionList* list = programList.Get();
  return list ? list->FindProjection(id) : nullptr;
}
