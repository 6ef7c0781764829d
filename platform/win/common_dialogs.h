#pragma once
// The common file dialogs and the shell's folder browser under their Windows names, over the
// layer's own dialogs (file_dialog.h). Text is UTF-8; paths use '/' ('/' separates, case kept).
#include "platform/core/types.h"
#include "platform/win/window_types.h"

// OPENFILENAME flags.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// Extended errors (CommDlgExtendedError).
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  LPCSTR lpstrFilter = nullptr;  // pairs of texts, each ending in NUL, the list in one more NUL
  LPSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;        // 1-based, in and out (0 is taken as 1)
  LPSTR lpstrFile = nullptr;     // in: the proposed name; out: the choice
  DWORD nMaxFile = 0;
  LPSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCSTR lpstrDefExt = nullptr;
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;  // hooks and custom templates are not offered
  LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;

// TRUE when the person chose; FALSE on cancel (CommDlgExtendedError 0) or failure. With
// OFN_ALLOWMULTISELECT a choice of several files is the folder, then each name, each ending in
// NUL, and one more NUL; a single file is its full path (in a list, followed by that NUL too).
// A buffer too small for the choice holds its needed size in its first two bytes
// (FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
// The extended error of the calling thread's last file dialog.
DWORD CommDlgExtendedError();

// The shell's folder browser.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

struct ITEMIDLIST;  // a chosen folder, freed with CoTaskMemFree
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;

struct BROWSEINFO {
  HWND hwndOwner = nullptr;
  LPCITEMIDLIST pidlRoot = nullptr;  // none: the whole file system
  LPSTR pszDisplayName = nullptr;    // out: the chosen folder's name (at least 260 bytes)
  LPCSTR lpszTitle = nullptr;
  UINT ulFlags = 0;
  void* lpfn = nullptr;  // callbacks are not offered
  LPARAM lParam = 0;
  int iImage = 0;
};
using LPBROWSEINFO = BROWSEINFO*;

// The chosen folder, or null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info);
// Copies the folder's path (at most 260 bytes with its NUL); FALSE for none.
BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPSTR path);
void CoTaskMemFree(LPVOID block);
