#pragma once
// The JetSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
