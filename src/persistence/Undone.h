#pragma once
// A fixed-size ring of steps for undo and redo: saving after an undo drops the steps that could
// have been redone; a full ring overwrites its oldest step.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace cw {

template <class T>
class Undone {
 public:
  /// Capacity of the ring (at least 1).
  int maxLength;
  /// Steps held, 0 .. maxLength.
  int curLength = 0;
  /// The current step among the held ones, from 1; 0 when empty.
  int curPosition = 0;
  /// Ring index of the current step; -1 when empty.
  int arrayPosition = -1;
  std::vector<T> array;

  explicit Undone(int length) : maxLength(std::max(1, length)), array(static_cast<size_t>(maxLength)) {}

  bool haveBack() const { return curPosition > 1; }
  bool haveForvard() const { return curPosition < curLength; }

  void Save(T data) {
    if (curPosition < curLength) curLength = curPosition;
    if (curLength < maxLength) ++curLength;
    if (curPosition < curLength) ++curPosition;
    arrayPosition = Next(arrayPosition);
    array[static_cast<size_t>(arrayPosition)] = std::move(data);
  }

  /// The step before the current one, which becomes current; none at the oldest step.
  std::optional<T> BackStep() {
    if (!haveBack()) return std::nullopt;
    --curPosition;
    arrayPosition = arrayPosition == 0 ? maxLength - 1 : arrayPosition - 1;
    return array[static_cast<size_t>(arrayPosition)];
  }

  /// The step after the current one, which becomes current; none at the newest step.
  std::optional<T> ForvardStep() {
    if (!haveForvard()) return std::nullopt;
    ++curPosition;
    arrayPosition = Next(arrayPosition);
    return array[static_cast<size_t>(arrayPosition)];
  }

  /// The current step; an empty T while the ring is empty.
  T CurStep() const { return arrayPosition < 0 ? T{} : array[static_cast<size_t>(arrayPosition)]; }

  /// Forgets every step (the stored ones stay in the array until overwritten).
  void Reset() {
    curLength = 0;
    curPosition = 0;
    arrayPosition = -1;
  }

 private:
  int Next(int i) const { return i + 1 >= maxLength ? 0 : i + 1; }
};

}  // namespace cw
