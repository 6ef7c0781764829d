#pragma once
// The results of message boxes and the standard dialog commands (platform/core/box_styles.h).
#include "platform/core/box_styles.h"
