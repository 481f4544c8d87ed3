#include "game/SeededRandom.h"

namespace cw {

uint64_t SeededRandom::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float SeededRandom::Value() {
  // 24 bits: every value is exact in a float and stays below 1.
  return float(Next() >> 40) / float(1u << 24);
}

SeededRandom& SeededRandom::Shared() {
  static SeededRandom r(kFirstSeed);
  return r;
}

}  // namespace cw
