#pragma once
// The purchase layer's loading overlay is the SDK's own.

#include "sdk/overlay/LMLoading.h"
