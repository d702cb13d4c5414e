/*
 * Numbers lambda delegates from 1 upwards, one per call.
 */
#include "engine/core/Delegate.h"

namespace chalk::detail {
namespace {
uint64_t g_lambda_identity = 0;
}
uint64_t NextLambdaIdentity() { return ++g_lambda_identity; }
}  // namespace chalk::detail
