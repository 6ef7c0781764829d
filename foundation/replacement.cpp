/*
 * Names a work file for the target, then either puts it in the target's place or deletes it. A
 * non-empty work path means the destructor still has a file to remove.
 */
#include "foundation/replacement.h"

#include "foundation/file.h"
#include "foundation/string_ids.h"
#include "messages/message.h"
#include "platform/sys/file.h"
#include "platform/sys/file_exception.h"
#include "platform/sys/work_files.h"

// Each member is built from the one before, so their declaration order matters.
FReplacement::FReplacement(const CString& target)
    : target_(target), final_(platform::FinalTarget(target)), work_(platform::NewWorkFileName(final_)) {
  platform::RemoveStaleWorkFiles(final_);
}

FReplacement::~FReplacement() {
  if (!work_.IsEmpty()) platform::CFile::Remove(work_);
}

BOOL FReplacement::PutInPlace() {
  platform::CFileException cause;
  if (!platform::PutWorkFileInPlace(work_, final_, target_, &cause)) {
    platform::CFile::Remove(work_);
    work_.Empty();
    return ReportNotReplaced(target_, cause);
  }
  // Emptied so that the destructor leaves the placed file alone.
  work_.Empty();
  return 1;
}

int ReportNotReplaced(const CString& target, const platform::CFileException& cause) {
  CString text = cause.GetOsErrorText();
  if (text.IsEmpty()) text = FFile::GetCauseText(cause.m_cause);
  FMessage::WithTwoArguments(kIdsNotReplaced, target, text).ShowWarning();
  return 0;
}
