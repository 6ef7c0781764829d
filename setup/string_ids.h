#pragma once
// String-table ids of the setup program.
#include "platform/core/types.h"

inline constexpr UINT kIdsPrerequisitesMissing = 7;  // "W2111  Warning - you do not have all prerequisites\n%1 not..."
inline constexpr UINT kIdsSetupCompleted = 24;  // "I2200  Setup has completed this %1\n\nYou can now run Skorvelan"
inline constexpr UINT kIdsSetupCancelled = 25;  // "W2201  Warning - Setup has been cancelled prematurely and is..."
inline constexpr UINT kIdsSetupDataCorrupted = 33;  // "E2031  Fatal Error - Setup data is corrupted"
inline constexpr UINT kIdsDataErrorsNote = 41;  // "\n\nThere were non-fatal data errors"
inline constexpr UINT kIdsTilesIncompleteNote = 45;  // "\n\nMaking of map tiles was not completed"
inline constexpr UINT kIdsWorkWord = 9600;  // "work"
inline constexpr UINT kIdsSetupOf = 9182;  // "%1 of %2"
inline constexpr UINT kIdsOldSuffix = 9318;  // "old"
inline constexpr UINT kIdsSetupMakeFolderFailed = 10068;  // "E0350  File system error - Windows unable to make folder:..."
inline constexpr UINT kIdsRemoveFailed = 10237;  // "E0304  File error - unable to remove '%1'.\n\nCheck if the ..."
inline constexpr UINT kIdsProductCaption = 42000;  // "Skorvelan 2.3"
