#pragma once
// One fix's piece of the interpolated track as coordinate lines, shared by the whole track line
// and the leg tracks.
class FFixCursor;
class FGridPolyline;
class FProjection;
class FTextFile;

// The piece's points through the projection (none: undefined), their altitudes stepped
// evenly from the fix's (with the flight's offset) towards the next fix's, rounded half away
// from zero. A line that fails ends the piece.
void KmlWriteInterpolation(FTextFile* file, const FGridPolyline& piece, const FFixCursor& fix,
                           const FProjection* projection);
