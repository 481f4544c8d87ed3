#pragma once
// The CircleSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
