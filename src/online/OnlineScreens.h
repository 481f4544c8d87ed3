#pragma once
// What the online services add to the screens: the recorder, its button and the replay dialog
// on a play screen; the cloud dialog and the button that opens it on the main menu.
namespace cw {

class Canvas;
class Scene;

class OnlineScreens {
 public:
  /// On a play screen built with its controls canvas ("GUICanvas") and dialogs ("DialogCanvas").
  static void AddToPlayScene(Scene& s);
  /// The "CloudButton" on a menu's controls (made before the menu's dimmer, so it dims).
  static void AddCloudButton(Canvas* controls);
  /// The cloud dialog on `dialogs`; the cloud button opens it.
  static void AddCloud(Scene& s, Canvas* dialogs);
};

}  // namespace cw
