/*
 * Drives two nested slides, the foldable part and the whole strip. Mode(false) on an open part
 * only starts the fold; OnPanelBuildStateHide runs when that fold ends and slides the strip out,
 * so the two follow one another. showState and reopen_ carry the fold state across a run.
 */
#include "ui/ToolsPanel.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "game/GameController.h"
#include "game/LevelLoader.h"
#include "platform/engine/Scene.h"
#include "platform/ui/PanelTween.h"
#include "ui/ToolsPanelShowButton.h"

namespace cw {

void ToolsPanel::Awake() {
  if (PanelTween* p = panelBuildStateTween.get()) {
    Ref<ToolsPanel> self = this;
    p->pfnOnEndHide.AddListener([self] {
      if (self) self->OnPanelBuildStateHide();
    });
  }
}

void ToolsPanel::Start() {
  if (fillStrip) fillStrip(PartsLeft(sceneTools.empty() ? LevelTools() : sceneTools));
}

std::vector<GameLevel::Tool> ToolsPanel::LevelTools() { return LevelLoader::LevelTools(); }

std::vector<GameLevel::Tool> ToolsPanel::PartsLeft(std::vector<GameLevel::Tool> tools) {
  Scene* s = SceneManager::Current();
  if (!s) return tools;
  const std::vector<BuildObject*> parts = s->FindObjectsOfType<BuildObject>(true);
  for (GameLevel::Tool& tool : tools) {
    // A negative count means no limit and passes through unchanged.
    if (tool.countObjects < 0) continue;
    const auto made = std::count_if(parts.begin(), parts.end(), [&](const BuildObject* b) { return b->type == tool.type; });
    // A limit of 3 with 2 parts in the scene leaves 1. With 5 it stops at 0, since a negative
    // result would read as no limit.
    tool.countObjects = std::max(0, tool.countObjects - int(made));
  }
  return tools;
}

void ToolsPanel::Show(bool isShow) {
  if (PanelTween* p = panelBuildStateTween.get()) p->Show(isShow);
  showState = isShow;
}

void ToolsPanel::Mode(bool isBuild) {
  // With the part already folded there is no fold end to wait for, so the strip slides at once.
  if (isBuild || !showState) {
    if (PanelTween* p = panelModeTween.get()) p->Show(isBuild);
    // Back to building, the strip opens again as the player left it.
    if (isBuild && reopen_) {
      reopen_ = false;
      if (ToolsPanelShowButton* b = ToolsPanelShowButton::instance(); b && !b->isOpen) b->Open();
    }
    return;
  }
  reopen_ = true;
  // Fold first; the end of the fold slides the strip away.
  if (ToolsPanelShowButton* b = ToolsPanelShowButton::instance())
    b->Close();
  else
    Show(false);
}

void ToolsPanel::OnPanelBuildStateHide() {
  GameController* gc = GameController::instance();
  // A fold during build mode leaves the strip itself on screen.
  if (gc && gc->isBuildMode) return;
  if (PanelTween* p = panelModeTween.get()) p->Show(false);
}

}  // namespace cw
