#include "ui/RotateImage.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace cw {

void RotateImage::Update() {
  rotationEuler.z -= 30 * Time::deltaTime;
  // Whole turns dropped, so an indicator left spinning for hours keeps its precision.
  rotationEuler.z = std::fmod(rotationEuler.z, 360.0f);
  transform()->SetRotation(rotationEuler.z);
}

}  // namespace cw
