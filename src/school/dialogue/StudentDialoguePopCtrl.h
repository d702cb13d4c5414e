#pragma once
// The speech lines controller lives with the bubbles.
#include "school/dialogue/Dialogue.h"
