#pragma once
// Logbook > Statistics: selection, query and report, again while the report ends with New.
// Nothing happens without a logbook.
class CWnd;
class FLogbook;

void RunLogbookStatistics(FLogbook* logbook, CWnd* parent = nullptr);
