#pragma once
// The RivetSerialization record class lives with the other object records.
#include "persistence/ObjectRecords.h"
