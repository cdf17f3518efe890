/*
 * Defines the global map pointer, null until something sets it.
 */
#include "Interface/Map.h"

CMap* g_map = nullptr;
