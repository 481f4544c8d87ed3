#pragma once
// The level pages of the level selection: a sideways scroll view whose pages glide into place
// after a swipe, with arrow buttons and page dots. Opens on the page of the last opened level.
#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Button;
class MenuPoints;
class RectTransform;
class ScrollRect;

class ScrollMenu : public Singleton<ScrollMenu> {
 public:
  /// The scroll view on this object, fetched when the screen starts.
  Ref<ScrollRect> scroll;
  /// The scroll view's content; each child is one page.
  Ref<RectTransform> menuContainer;
  /// Pages; the number of children of menuContainer once the screen starts.
  int countMenu = 5;
  /// The normalized scroll position per page, 1 / (countMenu - 1).
  float menuStep = 0.25f;
  int levlesPerSheet = 12;
  Ref<Button> buttonLeft;
  Ref<Button> buttonRight;
  /// The page dots, or none.
  Ref<MenuPoints> mpoints;

  /// Makes pack 0 current.
  void Awake() override;
  /// Counts the pages, wires the drags and opens on the last opened level's page.
  void Start() override;
  /// Keeps the page in place when the screen changes size.
  void Update() override;

  void OnButtonLeft();
  void OnButtonRight();
  /// A drag of the pages begins (true) or ends (false).
  void OnDrag(bool isDrag);
  /// Glides to page `step`.
  void SetPosition(int step);
  /// The page nearest the current scroll position.
  int GetStepByPos() const;
  /// The glide to page `step`; with `isMove` false a jump.
  Routine GotoFixPosition(int step, bool isMove);
  /// Arrows clickable where there is a page to go to; the dot of `step` lit.
  void UpdateButtons(int step);
  /// The page the pages show or are gliding to.
  int currentStep() const { return curStep_; }

  /// The nearest page to normalized position `p` (an exact half rounds down), within the pages.
  static int StepByPos(float p, float menuStep, int countMenu);
  /// The page (0-based) holding level `level` (short number) with `perSheet` levels per page,
  /// within the pages.
  static int PageOfLevel(int level, int perSheet, int countMenu);

 private:
  void Glide(int step, bool isMove);
  RoutineHandle glide_;
  int curStep_ = 0;
  float viewWidth_ = 0;
};

}  // namespace cw
