/*
 * Passes start-up on to AnalyticsManager through InitializeAnalytics, which Loader calls directly
 * rather than by way of Initialize.
 */
#include "framework/SDKsManager.h"

#include "framework/AnalyticsManager.h"

namespace Brisk::SDKs {

void Manager::Initialize() { InitializeAnalytics(); }

void Manager::InitializeAnalytics() { Analytics::AnalyticsManager::Initialize(); }

void Manager::InitializeSocialNetwork() {}

void Manager::InitializeAttribution() {}

bool Manager::CallCrossPromoSuccesfully() { return false; }

}  // namespace Brisk::SDKs
