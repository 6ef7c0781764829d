#pragma once
// After a layout of the main frame, a top child keeps the distances it last had to the MDI
// client's right and bottom edges (its size unchanged), so a docked one stays docked.
class CZkvTopChild;

void KeepEdgeDistance(CZkvTopChild& frame);
