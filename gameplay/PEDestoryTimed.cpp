#include "gameplay/PEDestoryTimed.h"
