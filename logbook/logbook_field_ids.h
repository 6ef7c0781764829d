#pragma once
// Logbook field ids: the numbers that name a logbook value in the entry's value operations, the
// dialogs, the browser and report columns and the filters.
namespace LogbookFieldId {
inline constexpr int kGliderType = 1129;
inline constexpr int kDate = 1140;
inline constexpr int kFlightCount = 1141;
inline constexpr int kDuration = 1142;
inline constexpr int kCrewCapacity = 1143;
inline constexpr int kGliderNumber = 1144;
inline constexpr int kLaunchSite = 1145;
inline constexpr int kLaunchType = 1146;
inline constexpr int kDistance = 1147;
inline constexpr int kYear = 1149;
inline constexpr int kMonth = 1150;
inline constexpr int kFlightFile = 1160;
inline constexpr int kSerial = 1244;
inline constexpr int kSiteColumn = 1246;
inline constexpr int kShortDate = 1247;
inline constexpr int kTaskName = 1248;
// Report fields: the root of a row (matches every entry) and the engine totals.
inline constexpr int kRoot = 1148;
inline constexpr int kEngineStarts = 1337;
inline constexpr int kEngineDuration = 1338;
}  // namespace LogbookFieldId
