/*
 * Reports that no expanded memory exists, whatever the settings say.
 */
#include "ems.h"

BOOL EmsPresent() { return FALSE; }
