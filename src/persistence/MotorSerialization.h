#pragma once
// The MotorSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
