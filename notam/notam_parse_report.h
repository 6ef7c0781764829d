#pragma once
// The option that asks for the NOTAM parsing report.
inline constexpr char kNotamParseReport[] = "REPORTS,NOTAMs,0,parse";
