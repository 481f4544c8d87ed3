#pragma once
// Chain mode: the next build object touched becomes a template, and dragging away from it lays
// copies one after another, each overlapping the last by a tenth and joined to it by a bolt (a
// rivet in fixed-chain mode). Lifting the finger ends the chain and chain mode.
#include <any>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "mechanisms/TrackChain.h"
#include "platform/engine/Math.h"

namespace cw {

class BuildObject;

class ChainController : public Singleton<ChainController> {
 public:
  /// Published when a chain ends and chain mode with it (the chain button shows it off).
  static inline const std::string eChainEnd = "eChainEnd";

  float angle = 0;
  bool isOut = false;
  /// The last laid link (at first the template).
  Ref<SceneObject> rectFrom;
  /// The copy that follows the finger; empty once the level allows no more blocks.
  Ref<SceneObject> rectTo;
  /// Join links with rivets instead of bolts (set by the chain button that switched the mode on).
  bool isFixed = false;
  /// The template every link copies.
  Ref<BuildObject> chainRectObject;
  std::unique_ptr<TrackChain> trackChain;
  /// Where the last joint was placed.
  Vector2 connectionPoint;
  /// Running depth for new copies.
  float curZPos = 0;

  /// Starts a chain from `rectObject` (a touch on it in chain mode). Build mode only.
  void RectChain(BuildObject* rectObject);
  /// "OnInput" while a chain is drawn: up or down ends it, a move draws.
  void OnInput(const std::any& arg);
  void OnInputMove(Vector2 position);
  /// Ends the chain: cleans up, unlocks the depth order, switches chain mode off and records
  /// one undo step when links were laid.
  void StopChain();
  /// A new copy of the template on top of its layer; null when the level allows no more.
  BuildObject* MakeClone(BuildObject* rectObject);
  static void SetMoveView(SceneObject* go, bool isMove);
  static void SetUnselected(SceneObject* obj);
  /// Lowers curZPos by 0.01 and returns it.
  float NextZ();

  /// True between RectChain and StopChain.
  bool isDrawing() const { return drawing_; }
  /// Links laid in the chain being drawn (or the last one).
  int linksLaid() const { return linksLaid_; }

  void OnDestroy() override;

 private:
  bool drawing_ = false;
  int linksLaid_ = 0;
};

}  // namespace cw
