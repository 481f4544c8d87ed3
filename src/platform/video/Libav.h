#pragma once
// What the encoder and decoder share about libav itself.
#include <string>

namespace cw {

/// Text of a libav error code.
std::string AvErrorText(int averr);
/// Sends libav's own error lines to the game's log (once per process; safe from any thread).
/// Banners and statistics below error level are dropped.
void RouteLibavLog();

}  // namespace cw
