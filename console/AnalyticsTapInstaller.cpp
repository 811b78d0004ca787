/*
 * Retries AnalyticsTap::Install() every frame, so a client set later or replaced is wrapped too.
 */
#include "console/AnalyticsTapInstaller.h"

#include "console/AnalyticsTap.h"

namespace OrvaGames::OrvaConsole {

void AnalyticsTapInstaller::Update() { AnalyticsTap::Install(); }

}  // namespace OrvaGames::OrvaConsole
