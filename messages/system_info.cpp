#include "messages/system_info.h"

#include "platform/sys/threads.h"

int FCurrentThread::IsThread(DWORD threadId) const { return platform::GetCurrentThreadId() == threadId; }
