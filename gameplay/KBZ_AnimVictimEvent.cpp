#include "gameplay/KBZ_AnimVictimEvent.h"
