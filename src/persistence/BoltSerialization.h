#pragma once
// The BoltSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
