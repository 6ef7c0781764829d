#pragma once
// FVectorSampleCombo: the base of the map's style-sample combos, which add their own sample
// drawing; it draws nothing of its own.
#include "ui/combo_box.h"

class FVectorSampleCombo : public FComboBox {};
