#pragma once
// Bilinear resize of a picture in place, its rows spread over one worker per processor.
//
// The working state is static: one resize at a time (a second caller waits). The workers only
// read texColors and write their own rows of newColors; Bilinear returns when all are done.
#include <cstdint>
#include <mutex>

namespace cw {

class Image;

class TextureScale {
 public:
  /// One worker's share: destination rows [start, end), counted from the bottom.
  struct ThreadData {
    int start = 0;
    int end = 0;
  };

  /// Resizes `tex` to newWidth x newHeight. Refuses (and logs) an empty picture, a side outside
  /// 1..kMaxSide or more than kMaxPixels, leaving `tex` as it was.
  static void Bilinear(Image& tex, int newWidth, int newHeight);

  /// Processors to use; 0 means the machine's count (tests set it to pin the split).
  static inline int processorCount = 0;
  /// Workers the last resize used.
  static int lastWorkerCount() { return lastWorkers_; }
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;

 private:
  static void BilinearScale(ThreadData data);
  static int Processors();

  // The source and destination pixels, read and written in place: the arithmetic counts rows
  // from the bottom, the pictures store them from the top.
  static inline const uint8_t* texColors = nullptr;
  static inline uint8_t* newColors = nullptr;
  static inline int channels_ = 3;
  static inline int w = 0;
  static inline int h_ = 0;
  static inline int w2 = 0;
  static inline int h2_ = 0;
  static inline float ratioX = 0;
  static inline float ratioY = 0;
  static inline int finishCount = 0;
  static inline std::mutex mutex;
  static inline std::mutex busy_;
  static inline int lastWorkers_ = 0;
};

}  // namespace cw
