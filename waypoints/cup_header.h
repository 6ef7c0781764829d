#pragma once
// The first line of a CUP waypoint file: written by the export, recognised by the merge.
inline constexpr char kCupHeader[] = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc";
