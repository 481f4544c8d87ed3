/*
 * Turns the progress record into text, handing failures back as errors.
 */
#include "persistence/LevelsSerialize.h"

#include "persistence/RecordText.h"

namespace cw {

RecordResult<std::string> LevelsSerialize::ToText() const { return RecordText::Write(ToRecord()); }

}  // namespace cw
