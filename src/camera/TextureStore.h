#pragma once
// Pictures as text in the preference store: PNG bytes in standard Base64.
#include <memory>
#include <string>

namespace cw {

class Image;

class TextureStore {
 public:
  /// The Base64 text of the picture's PNG; empty when it cannot be encoded.
  static std::string TextureToStringPNG(const Image& tex);
  /// Stores the picture under `tag` and saves the store; an empty picture stores nothing.
  static void WriteTextureToStorePNG(const std::string& tag, const Image& tex);
  /// The picture stored under `tag` (PNG or JPEG); null when the key is missing or empty or the
  /// text is not Base64 of a readable picture.
  static std::shared_ptr<Image> ReadTextureFromStore(const std::string& tag);
};

}  // namespace cw
