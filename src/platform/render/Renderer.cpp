/*
 * Joins the scene's draw list on enable and leaves it on disable or destroy, where a second
 * removal does nothing.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Scene.h"
#include "platform/render/RenderSystem.h"

namespace cw {

void Renderer::OnEnable() {
  if (Scene* s = scene()) s->AddSystem<RenderSystem>()->Add(this);
}

void Renderer::OnDisable() {
  if (Scene* s = scene())
    if (RenderSystem* rs = s->GetSystem<RenderSystem>()) rs->Remove(this);
}

void Renderer::OnDestroy() { Renderer::OnDisable(); }

}  // namespace cw
