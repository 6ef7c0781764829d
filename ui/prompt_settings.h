#pragma once
// The profile settings the folder and port prompts share: the "NO PROMPTS" tick of a key, and
// the section of remembered folders.
#include "foundation/dword_option.h"
#include "platform/core/cstring.h"

inline constexpr const char* kPathsSection = "PATHS";
inline constexpr const char* kNoPromptsSection = "NO PROMPTS";

inline FDwordOption NoPromptsOption(const CString& key) { return FDwordOption(kNoPromptsSection, key, 0); }
