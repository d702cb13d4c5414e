/*
 * Each start only runs its settings check; no tracking service is started here.
 */
#include "analytics/ConversionTrackers.h"

#include "sdk/settings/SettingsAssets.h"

namespace chalk {

void GDTActionTrackAdapter::Init() { AnalyzeAsset::CheckGDTAction(); }

void BDTrackAdapter::Init() { AnalyzeAsset::CheckBDAction(); }

}  // namespace chalk
