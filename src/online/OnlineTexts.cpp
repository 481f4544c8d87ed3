/*
 * Hands each key back unchanged as the text to show.
 */
#include "online/OnlineTexts.h"

namespace cw {

std::string OnlineTexts::Get(const std::string& key) { return key; }

}  // namespace cw
