/*
 * Masks each part to a byte, ignoring bits 24 to 31.
 */
#include "import/ewt_time.h"

FEwtTime::FEwtTime(DWORD packed) {
  SetHMS(static_cast<int>(packed & 0xFF), static_cast<int>(packed >> 8 & 0xFF), static_cast<int>(packed >> 16 & 0xFF),
         FALSE);
}
