/*
 * Adds a fixed table of names to the item list under consecutive numbers, with FALSE as each
 * item's last argument.
 */
#include "app/skorvelan_subjects.h"

namespace {

// The position gives the number: TRACEMASTER is 58 and TRACETRANSIT, the nineteenth, 76. An
// insertion renumbers the names behind it.
constexpr const char* kNames[] = {"TRACEMASTER",      "TRACELOGBOOK",     "TRACELBKENTRY",        "TRACEFLIGHTDOC",
                                  "TRACEWAYPOINTS",   "TRACEIMPORT",      "TRACEFLIGHT",          "TRACETASK",
                                  "TRACEMDICHILDREN", "TRACEGRAPH",       "TRACEPANEL",           "TRACEPERFORMANCE",
                                  "TRACEBACKDROP",    "TRACEZKVLAYERS",   "TRACEAIRSPACE",        "TRACETHERMALANALYSIS",
                                  "TRACEVARIOLAYER",  "TRACERECORDER",    "TRACETRANSIT"};
// The numbers follow on from the library's subjects.
constexpr LONG kFirstId = 58;

}  // namespace

FSkorvelanSubjects::FSkorvelanSubjects() {
  LONG id = kFirstId;
  for (const char* name : kNames) AddItem(id++, name, FALSE);
}
