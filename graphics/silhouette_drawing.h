#pragma once
// What the silhouette set's builders and its turned arrow share.
#include "platform/core/types.h"

class CDC;
class FAngle;

// Radians between the apex and each back vertex, as the symbols have always been drawn.
constexpr double kSilhouetteBackAngle = 2.0943951023333334;
constexpr double kSilhouetteBackAngle34 = 2.356194490125;
constexpr double kSilhouetteUp = 1.5707963268;

// The triangle in the circle of radius c about (c, c), its apex towards the angle and its back
// vertices the back angle either side of it, filled black without outline.
void FillSilhouetteTriangle(CDC* dc, double c, const FAngle& apex, double back);
// While "REPORTS,Image,0,table" is set the builders capture what they draw.
BOOL SilhouetteTableReportsOn();
