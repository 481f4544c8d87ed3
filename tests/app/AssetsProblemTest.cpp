// A game whose assets are missing opens a screen that says so, in the player's language where
// the texts load and in English where they do not, with a Quit that closes the window.
#include <SDL.h>

#include "ui/MenusFixture.h"
#include "app/AssetsProblem.h"
#include "platform/resources/Resources.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"

namespace cw {
namespace {

class AssetsProblemTest : public MenusFixture {
 protected:
  AssetsProblemTest() { frame = {1280, 720}; }
  void TearDown() override {
    MenusFixture::TearDown();
    Resources::SetRoot("");
    LocalizationText::Reset();
  }
  void Show(const std::string& lang) {
    LocalizationText::SetLanguage(AssetsProblem::Language(lang));
    AssetsProblem::Build(*SceneManager::SetEmpty("AssetsProblem"), kProblem);
    Frames(2);
  }
  static std::string Label(const char* name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    UIText* t = o ? o->GetComponentInChildren<UIText>() : nullptr;
    return t ? t->text : "";
  }
  static inline const std::string kProblem = "the game's assets are not in '/nowhere'";
};

TEST_F(AssetsProblemTest, SaysWhatIsWrongInThePlayersLanguageAndQuits) {
  struct Case {
    const char* lang;
    bool texts;  // the texts file is there
    const char* title;
    const char* quit;
  };
  ScopedTempDir empty;
  const Case cases[] = {
      {"EN", true, "The game's files are missing or damaged", "Quit"},
      {"RU", true, "Файлы игры отсутствуют или повреждены", "Выход"},
      {"RU", false, "The game's files are missing or damaged", "Quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lang << (c.texts ? "" : ", no texts"));
    Resources::SetRoot(c.texts ? COGWORK_ASSETS_DIR : empty.path().string());
    LocalizationText::Reset();
    Show(c.lang);
    EXPECT_EQ(Label("Title"), c.title);
    EXPECT_EQ(Label("Detail"), kProblem);
    EXPECT_EQ(Label("QuitButton"), c.quit);
    // Quit asks the window to close, as the window's own close button does.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_FlushEvent(SDL_QUIT);
    Press("QuitButton");
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_FlushEvent(SDL_QUIT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SceneManager::Unload();
  }
}

}  // namespace
}  // namespace cw
