#pragma once
// The progress display of the main frame's status bar, driven from long file operations: BEGIN
// pushes an entry (caption's string id, number of steps), STEP advances it, SET places it, END
// pops it. BEGIN, STEP and SET are sent; END is posted where it must arrive after everything sent before it.
// They go to the run's log (FRunLog::SignalProgress), which the program's application object
// turns into its main window's messages: nothing happens without a log that shows progress or
// while the application has no main window.
#include "platform/core/types.h"

void SendProgressBegin(UINT captionId, LPARAM steps);
void SendProgressStep(LPARAM steps);
// Sets the position outright: a reader sends its file position after each line.
void SendProgressSet(LPARAM position);
void SendProgressEnd();
void PostProgressEnd();
