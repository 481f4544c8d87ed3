/*
 * Keeps pictures in the preference store as text. Writing encodes to PNG, then Base64, and saves
 * the store; reading undoes the two steps and gives null as soon as one fails, so callers need
 * only one check.
 */
#include "camera/TextureStore.h"

#include "persistence/Base64.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

std::string TextureStore::TextureToStringPNG(const Image& tex) {
  const std::vector<uint8_t> png = tex.EncodePng();
  // An empty string is the failure signal that WriteTextureToStorePNG tests before it touches the
  // key.
  if (png.empty()) return {};
  return Base64::Encode(png);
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
  // Base64 can be well formed and still hold no picture, hence a separate check after each
  // decoding step.
  RecordResult<std::vector<uint8_t>> bytes = Base64::Decode(text);
  if (!bytes) {
    Log::Warn("TextureStore: %s is not Base64 (%s)", tag.c_str(), bytes.error().message.c_str());
    return nullptr;
  }
  Image img = Image::Decode(*bytes);
  if (img.empty()) {
    Log::Warn("TextureStore: %s holds no readable picture", tag.c_str());
    return nullptr;
  }
  return std::make_shared<Image>(std::move(img));
}

}  // namespace cw
