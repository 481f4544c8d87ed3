/*
 * Puts a start-up failure on screen and keeps a small frame loop going until the player leaves.
 * Run opens the display, picks a language, builds the panel, then passes SDL events to Input and
 * draws frames. The Quit button does not stop the loop itself: it queues SDL_QUIT, so the button
 * and the window's own close take the same way out. Every path out of Run returns 2.
 */
#include "app/AssetsProblem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "content/screens/MenuScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/MenuStyle.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

// The texts file may be what is missing: then the English words below are all there is.
std::string Text(const std::string& key, const char* english) {
  // An empty answer and the key handed back both count as no text. For "Quit" this changes
  // nothing: a returned "Quit" is replaced by the same word.
  const std::string t = LocalizationText::GetText(key);
  return t.empty() || t == key ? english : t;
}

void AskToQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  if (SDL_PushEvent(&e) < 0) Log::Warn("AssetsProblem: cannot ask to quit: %s", SDL_GetError());
}

}  // namespace

// Codes are looked up in upper case, so "ru" finds "RU". A given code that the texts lack is no
// error; the search goes on with the system's list.
std::string AssetsProblem::Language(const std::string& lang) {
  const std::vector<std::string> known = LocalizationText::Languages();
  auto has = [&](std::string code) {
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return std::find(known.begin(), known.end(), code) != known.end() ? code : std::string();
  };
  if (!lang.empty()) {
    if (std::string c = has(lang); !c.empty()) return c;
  }
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string found;
    // SDL ends the array with an entry whose language is null, and one SDL_free releases the whole
    // array. found holds its own copy, so it outlives the free.
    for (const SDL_Locale* l = locales; l->language && found.empty(); ++l) found = has(l->language);
    SDL_free(locales);
    if (!found.empty()) return found;
  }
#endif
  // EN is returned without a look at known, so there is an answer even when that list is empty.
  return "EN";
}

void AssetsProblem::Build(Scene& s, const std::string& problem) {
  BuildScope build(&s);
  Canvas* canvas = MenuScreen::Begin(s);
  Transform* ct = canvas->transform();
  const Vector2 size{820, 440};
  UIImage* panel = UIFactory::CreatePanel(ct, "AssetsProblemPanel", size, UIStyle::kPanel.WithAlpha(0.97f));
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
  panel->cornerRadius = 24;
  panel->outlineWidth = 3;
  panel->outlineColor = UIStyle::kError.WithAlpha(0.8f);

  UIText* title = UIFactory::CreateText(panel->transform(), "Title",
                                        Text("Assets.Missing", "The game's files are missing or damaged"),
                                        UIStyle::kTitleSize, {size.x - 60, 110});
  title->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -80}, {size.x - 60, 110});
  title->bold = true;
  title->bestFit = true;
  title->raycastTarget = false;

  // The folder and what is wrong with it, as the log and the terminal say it.
  UIText* detail = UIFactory::CreateText(panel->transform(), "Detail", problem, 24, {size.x - 80, 150},
                                         UIStyle::kSoftText);
  detail->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {size.x - 80, 150});
  detail->bestFit = true;
  detail->minFontSize = 14;
  detail->raycastTarget = false;

  Button* quit = UIFactory::CreateButton(panel->transform(), "QuitButton", Text("Quit", "Quit"), {260, 76},
                                         MenuStyle::kMenu);
  quit->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 70}, {260, 76});
  quit->onClick.AddListener(AskToQuit);
}

int AssetsProblem::Run(const std::string& problem, const std::string& lang, int width, int height) {
  std::string why;
  if (!Display::Open(width, height, false, "Cogwork", &why)) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cogwork", ("Cogwork cannot start: " + problem + ".").c_str(), nullptr);
    return 2;
  }
  // Must come before Build, which looks the words up while it creates the controls.
  LocalizationText::SetLanguage(Language(lang));
  Build(*SceneManager::SetEmpty("AssetsProblem"), problem);
  Engine::ResetClock();
  bool quit = false;
  while (!quit && !Display::lost()) {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Display::Resize(e.window.data1, e.window.data2);
      // The resize above comes first so that the height handed to Input is read after it.
      Input::ProcessSdlEvent(e, Display::height());
    }
    // Leaves before another frame is drawn once the queue held a quit.
    if (quit) break;
    Display::BeginFrame(Color::black());
    Engine::Frame(1.0f / 60);
    Display::Present();
    Display::PaceFrame();
  }
  SceneManager::Unload();
  Display::Close();
  return 2;
}

}  // namespace cw
