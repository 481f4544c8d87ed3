/*
 * Draws a filled shape or picture into the pixel box that layout worked out, then tests hits
 * against the same shape in local units. Draw first turns canvas-unit settings into pixel sizes
 * and faded colours. Pictures go straight to Graphics, while the other shapes go through
 * PictureCache under a key of what affects their look. The shadow, fill and border are painted in
 * that order, so each covers the one before.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Path.h"
#include "platform/render/PictureCache.h"

namespace cw {

namespace {

// Limits the corner radius to half the shorter side, so opposite corners cannot overlap. A radius
// of 12 at scale 2 asks for 24 pixels, but a 100 x 40 box allows only 20.
float PixelRadius(const UIImage& img, const GraphicDraw& d) {
  const float limit = std::min(std::fabs(d.size.x), std::fabs(d.size.y)) / 2;
  switch (img.shape) {
    case ImageShape::Rounded: return Mathf::Clamp(img.cornerRadius * std::min(d.scale.x, d.scale.y), 0, limit);
    case ImageShape::Circle: return limit;
    default: return 0;
  }
}

// A Circle whose sides differ by less than half a pixel is filled as a true circle, which needs no
// rotation. Clear colours and empty sizes paint nothing.
void FillShape(const UIImage& img, Vector2 center, Vector2 size, float radius, float rotation, Color c) {
  if (c.a <= 0 || size.x <= 0 || size.y <= 0) return;
  if (img.shape == ImageShape::Circle && std::fabs(size.x - size.y) < 0.5f)
    Graphics::FillCircle(center, size.x / 2, c);
  else
    Graphics::FillRoundedRect(center, size, radius, rotation, c);
}

}  // namespace

void UIImage::Draw(const GraphicDraw& d) {
  if (d.size.x <= 0 || d.size.y <= 0) return;
  const float alpha = d.node.alpha;
  const float radius = PixelRadius(*this, d);
  Vector2 size = d.size;
  // A circle fills the largest centred square: a 200 x 100 box gives radius 50 and size 100 x 100.
  // The shadow, fill and border then share that square.
  if (shape == ImageShape::Circle) size = {2 * radius, 2 * radius};

  const Color shadow = Modulate(shadowColor, alpha);
  const bool hasShadow = shadow.a > 0 && shape != ImageShape::Texture;
  // The offset goes through the node's full map, so it turns and scales with the shape.
  const Vector2 off = hasShadow ? d.node.toScreen.ApplyVector(shadowOffset) : Vector2{};
  const float soft = hasShadow ? std::max(0.0f, shadowSoftness * std::min(d.scale.x, d.scale.y)) : 0;
  auto drawShadow = [&] {
    if (!hasShadow) return;
    // One pass with a soft edge; a turned panel gets a plain one half as far out.
    if (soft > 0.5f && std::fabs(d.rotation) < 1e-3f)
      Graphics::FillSoftRoundedRect(d.center + off, {size.x + soft, size.y + soft}, radius + soft / 2, soft, shadow);
    else
      FillShape(*this, d.center + off, {size.x + soft, size.y + soft}, radius + soft / 2, d.rotation, shadow);
  };
  const Color border = Modulate(outlineColor, alpha);
  const float width = outlineWidth * std::min(d.scale.x, d.scale.y);
  auto drawBorder = [&] {
    if (width > 0 && border.a > 0) {
      if (shape == ImageShape::Circle)
        Graphics::FillRing(d.center, radius, width, border);
      else
        Graphics::StrokeRoundedRect(d.center, size, radius, width, d.rotation, border);
    }
  };

  if (shape == ImageShape::Texture) {
    drawShadow();
    if (!texture || texture->empty()) return;
    Rect box = d.box;
    if (preserveAspect && texture->height() > 0 && box.height > 0) {
      const float ia = float(texture->width()) / float(texture->height());
      const float ba = box.width / box.height;
      // A picture wider than its box keeps the full width and is centred vertically; otherwise it
      // keeps the full height and is centred sideways. A 2:1 picture in a 100 x 100 box becomes
      // 100 x 50, moved up by 25.
      if (ia > ba) {
        const float h = box.width / ia;
        box = {box.x, box.y + (box.height - h) / 2, box.width, h};
      } else {
        const float w = box.height * ia;
        box = {box.x + (box.width - w) / 2, box.y, w, box.height};
      }
    }
    Graphics::DrawImage(*texture, box, DrawColor(alpha));
    drawBorder();
    return;
  }

  const Color fill = DrawColor(alpha), top = Modulate(gradientTop, alpha);
  const Rect& r = d.node.rect;
  // The ends are mapped from the local rectangle's bottom and top edges, so the gradient turns
  // with the shape.
  const Vector2 p0 = gradient ? d.node.toScreen.Apply({r.x + r.width / 2, r.y}) : Vector2{};
  const Vector2 p1 = gradient ? d.node.toScreen.Apply({r.x + r.width / 2, r.y + r.height}) : Vector2{};
  // A panel or button looks the same wherever it is: one picture, moved.
  PictureKey key;
  // Whatever changes the painted pixels must be in the key, or two different looks would share one
  // picture.
  key.Add(int(shape));
  key.Add(size);
  key.Add(radius);
  key.Add(d.rotation);
  key.Add(shadow);
  key.Add(off);
  key.Add(soft);
  key.Add(fill);
  key.Add(gradient);
  if (gradient) {
    key.Add(top);
    // Taken relative to the centre, so moving the panel leaves the key unchanged.
    key.Add(p0 - d.center);
    key.Add(p1 - d.center);
  }
  key.Add(border);
  key.Add(width);
  const float a = d.rotation * kDeg2Rad, cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  // Half the upright box around the turned shape. At 90 degrees a 100 x 40 panel has half extents
  // of 20 x 50.
  const Vector2 half{(size.x * cs + size.y * sn) / 2, (size.x * sn + size.y * cs) / 2};
  const float reach = soft + 1;
  PictureCache::Draw(key, d.center, {half.x + std::fabs(off.x) + reach, half.y + std::fabs(off.y) + reach}, [&] {
    drawShadow();
    if (gradient) {
      if (fill.a > 0 || top.a > 0) {
        Path p;
        if (shape == ImageShape::Circle)
          p.Circle(d.center, radius);
        else
          p.RoundedRect(d.center, size, radius, d.rotation);
        Graphics::FillPathGradient(p, p0, fill, p1, top);
      }
    } else {
      FillShape(*this, d.center, size, radius, d.rotation, fill);
    }
    drawBorder();
  });
}

// Corners cut off by rounding still count as hits; only Circle narrows the test to its round area.
bool UIImage::HitTest(Vector2 local, const Rect& rect) const {
  if (!rect.Contains(local)) return false;
  if (shape != ImageShape::Circle) return true;
  const float r = std::min(rect.width, rect.height) / 2;
  return (local - rect.center()).sqrMagnitude() <= r * r;
}

}  // namespace cw
