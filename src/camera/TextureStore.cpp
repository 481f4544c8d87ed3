#include "camera/TextureStore.h"

#include "camera/Base64Text.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

std::string TextureStore::TextureToStringPNG(const Image& tex) {
  const std::vector<uint8_t> png = tex.EncodePng();
  if (png.empty()) return {};
  return Base64Text::Encode(png);
}

void TextureStore::WriteTextureToStorePNG(const std::string& tag, const Image& tex) {
  const std::string text = TextureToStringPNG(tex);
  if (text.empty()) {
    // Keep whatever picture the key held rather than overwrite it with nothing.
    Log::Warn("TextureStore: no picture to store under %s", tag.c_str());
    return;
  }
  PreferenceStore::SetString(tag, text);
  PreferenceStore::Save();
}

std::shared_ptr<Image> TextureStore::ReadTextureFromStore(const std::string& tag) {
  const std::string text = PreferenceStore::GetString(tag);
  if (text.empty()) return nullptr;
  std::vector<uint8_t> bytes;
  if (!Base64Text::Decode(text, &bytes)) {
    Log::Warn("TextureStore: %s is not Base64", tag.c_str());
    return nullptr;
  }
  Image img = Image::Decode(bytes);
  if (img.empty()) {
    Log::Warn("TextureStore: %s holds no readable picture", tag.c_str());
    return nullptr;
  }
  return std::make_shared<Image>(std::move(img));
}

}  // namespace cw
