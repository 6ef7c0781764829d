/*
 * Keeps a separate last-error code for each thread, starting at 0.
 */
#include "platform/core/last_error.h"

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) { lastError = code; }
