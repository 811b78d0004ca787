#include "gameplay/ProjectileTarget.h"

// A marker with authored fields only; Opponent reads them.
