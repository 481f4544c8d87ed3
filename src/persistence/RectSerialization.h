#pragma once
// The RectSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
