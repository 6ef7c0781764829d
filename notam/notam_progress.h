#pragma once
// The reading's progress set to the bytes of the bulletin read so far.
#include "foundation/text_file.h"
#include "messages/work_progress.h"

inline void SendBulletinProgress(const FTextFile& file, FWorkProgress& progress) {
  progress.Set(static_cast<LPARAM>(file.GetNextLineOffset()));
}
