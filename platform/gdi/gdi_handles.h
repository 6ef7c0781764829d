#pragma once
// The drawing handles alone, for a header that only passes them along.

// A handle names an object; the derived handle kinds convert to HGDIOBJ as Windows lets them.
struct HGDIOBJ__ {
  int unused;
};
using HGDIOBJ = HGDIOBJ__*;
struct HDC__ : HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};
struct HPALETTE__ : HGDIOBJ__ {};
using HDC = HDC__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HRGN = HRGN__*;
using HPALETTE = HPALETTE__*;
