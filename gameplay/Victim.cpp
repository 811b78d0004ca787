#include "gameplay/Victim.h"
