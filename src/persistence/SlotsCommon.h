#pragma once
// The preference keys of the sandbox: one machine and one picture per numbered slot, and the
// machine the player last left the sandbox with.
#include <string>

namespace cw {

class SlotsCommon {
 public:
  /// Slots the sandbox offers, numbered from 1.
  static constexpr int kSlotCount = 8;

  static std::string SanboxSlot2FileName(int slotNumber) { return "SanboxSlot" + std::to_string(slotNumber); }
  static std::string SanboxSlotTexture2FileName(int slotNumber) {
    return "SanboxTextureSlot" + std::to_string(slotNumber);
  }
  static std::string SanboxLastSolution2FileName() { return "SanboxLastSolution"; }
};

}  // namespace cw
