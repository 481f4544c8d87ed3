#pragma once
// The list of levels shared on the game server (see CommunityLevels).

namespace cw {

class Scene;

class CommunityScene {
 public:
  static void Build(Scene& s);
};

}  // namespace cw
