#include "gameplay/KBZ_Victim.h"
