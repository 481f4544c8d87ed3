// The text table: its resource format, the language choice and the scene texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Screens.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

/// The locale variables as a test sets them, put back afterwards.
class LocaleEnv {
 public:
  LocaleEnv() {
    // One entry per name, in kNames order. A variable that is not set is stored as "\x01", because
    // an empty string is itself a possible value and has to be put back as empty.
    for (const char* n : kNames) saved_.emplace_back(std::getenv(n) ? std::getenv(n) : "\x01");
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i] == "\x01" ? nullptr : saved_[i].c_str());
  }
  // A null value removes the variable while "" leaves it set but empty; the locale cases below
  // need both states.
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Sets all three on each call, so nothing from the machine's own locale or an earlier case can
  // decide the result.
  void Use(const char* all, const char* messages, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::string> saved_;
};

// Gives each test a small text table in its own folder, a headless display and an empty scene. The
// language, the resource root and the loaded texts are static state that outlives a test, so both
// SetUp and TearDown put them back.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this test's own: ctest runs the cases side by side.
    root = fs::path(testing::TempDir()) / ("cogwork_texts_" + std::to_string(getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(root);
    fs::create_directories(root / "Text");
    // The Note shares its name with a real entry and comes first, so reading it by mistake would
    // spoil "Hello". The other entries cover a repeated language, a repeated key, a blank text, a
    // missing language and an escaped character.
    Write(R"(<?xml version="1.0" encoding="utf-8"?>
<Texts>
  <List>
    <!-- comments and other elements are skipped -->
    <Note name="Hello"><EN>not an entry</EN></Note>
    <TextKey name="Hello"><EN>Hello</EN><RU>Привет</RU></TextKey>
    <TextKey name="Twice"><EN>first</EN><EN>second</EN></TextKey>
    <TextKey name="Dup"><EN>one</EN></TextKey>
    <TextKey name="Dup"><EN>two</EN></TextKey>
    <TextKey name="Empty"><EN></EN><RU>есть</RU></TextKey>
    <TextKey name="OnlyRu"><RU>только</RU></TextKey>
    <TextKey name="Amp"><EN>Tom &amp; Jerry</EN></TextKey>
  </List>
</Texts>
)");
    Resources::SetRoot(root.string());
    LocalizationText::Reset();
    Screens::SetLanguage("");
    ASSERT_TRUE(Display::Open(640, 360, true, "test", nullptr));
    scene = SceneManager::SetEmpty();
  }
  void TearDown() override {
    SceneManager::Unload();
    Display::Close();
    Resources::SetRoot("");
    LocalizationText::Reset();
    Screens::SetLanguage("");
    fs::remove_all(root);
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
  // the statement and the next read sees the new text.
  void Write(const std::string& xml) const { std::ofstream(root / "Text/LocalizationText.xml") << xml; }
  // The forced language is assigned while the build scope is still open. Callers check the
  // language right after this returns, without running a frame, so the component must have chosen
  // by the time the scope closes.
  Localization* AddLocalization(const std::string& forced = "") {
    SceneObject* o = scene->CreateObject("Localization");
    BuildScope build(scene);
    auto* l = o->AddComponent<Localization>();
    l->language = forced;
    return l;
  }

  fs::path root;
  Scene* scene = nullptr;
  // Built before SetUp and destroyed after TearDown, so the locale is put back last.
  LocaleEnv env;
};

TEST_F(LocalizationTest, TheSystemLocaleGivesRussianOrEnglish) {
  struct Case {
    const char *all, *messages, *lang, *want;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty variable counts as unset. With
  // "", "ru_UA" and "en_US.UTF-8", the first is passed over and the second gives RU. The language
  // code must match whole: "rue_SK" begins with "ru" but gives EN.
  for (const Case& c : {Case{nullptr, nullptr, "ru_RU.UTF-8", "RU"}, Case{nullptr, nullptr, "de_DE.UTF-8", "EN"},
                        Case{"", "ru_UA", "en_US.UTF-8", "RU"}, Case{"en_GB", "ru_RU", "ru_RU", "EN"},
                        Case{nullptr, nullptr, "ru", "RU"}, Case{nullptr, nullptr, "rue_SK", "EN"},
                        Case{nullptr, nullptr, nullptr, "EN"}, Case{nullptr, nullptr, "C", "EN"}}) {
    env.Use(c.all, c.messages, c.lang);
    EXPECT_EQ(Localization::SystemLanguage(), c.want) << (c.lang ? c.lang : "(none)");
  }
}

TEST_F(LocalizationTest, EachScreenPicksTheLanguageAsItStarts) {
  env.Use(nullptr, nullptr, "ru_RU.UTF-8");
  AddLocalization();
  EXPECT_EQ(LocalizationText::Language(), "RU");
  EXPECT_EQ(LocalizationText::GetText("Hello"), "Привет");
  // This key has no English text, so the answer can only come from the Russian column.
  EXPECT_EQ(LocalizationText::GetText("OnlyRu"), "только");

  // The next screen asks again, and nothing of the first one's choice is left over.
  Screens::SetLanguage("en");
  // The member has to follow the new scene, since AddLocalization builds into it.
  scene = SceneManager::SetEmpty();
  AddLocalization();
  EXPECT_EQ(LocalizationText::Language(), "EN");
  Screens::SetLanguage("");
  scene = SceneManager::SetEmpty();
  AddLocalization();
  EXPECT_EQ(LocalizationText::Language(), "RU");
}

TEST_F(LocalizationTest, AForcedLanguageWinsOverTheSystem) {
  env.Use(nullptr, nullptr, "ru_RU.UTF-8");
  AddLocalization("EN");
  EXPECT_EQ(LocalizationText::Language(), "EN");
  EXPECT_EQ(LocalizationText::GetText("Hello"), "Hello");
}

TEST_F(LocalizationTest, SettingTheSameLanguageReadsNothing) {
  EXPECT_EQ(LocalizationText::GetText("Hello"), "Hello");
  // Taken after the first lookup, which may itself load the table; from here on an unchanged count
  // means nothing was read.
  const int loads = LocalizationText::loads();
  LocalizationText::SetLanguage("EN");
  EXPECT_EQ(LocalizationText::GetText("Amp"), "Tom & Jerry");
  EXPECT_EQ(LocalizationText::loads(), loads);
  LocalizationText::SetLanguage("RU");  // a change rebuilds at once
  // No text is asked for in between, so the extra load comes from SetLanguage itself.
  EXPECT_EQ(LocalizationText::loads(), loads + 1);
}

TEST_F(LocalizationTest, EntriesOfTheResource) {
  struct Case {
    const char *lang, *key, *want;
  };
  // A blank element and an absent one differ: "Empty" has a blank EN and yields a message, while
  // "OnlyRu" has no EN and yields its key. "Twice" in RU falls back to English, where the first of
  // the two texts counts.
  for (const Case& c : {Case{"EN", "Twice", "first"},
                        Case{"EN", "Dup", "Dup has been found multiple times in the XML allowed only once!"},
                        Case{"EN", "Empty", "No Text for Empty found"}, Case{"RU", "Empty", "есть"},
                        Case{"RU", "Hello", "Привет"},
                        // No label is ever blank: the English text, else the key itself.
                        Case{"EN", "OnlyRu", "OnlyRu"}, Case{"EN", "Missing", "Missing"}, Case{"RU", "Amp", "Tom & Jerry"},
                        Case{"RU", "Twice", "first"}, Case{"RU", "Missing", "Missing"}}) {
    LocalizationText::SetLanguage(c.lang);
    EXPECT_EQ(LocalizationText::GetText(c.key), c.want) << c.lang << " " << c.key;
  }
  EXPECT_EQ(LocalizationText::TextOrKey("Missing"), "Missing");
  // A missing key is logged once, however often it is asked for.
  LocalizationText::SetLanguage("RU");
  Log::SetQuiet(true);
  LocalizationText::GetText("Nowhere");
  EXPECT_NE(Log::LastProblem().find("Nowhere"), std::string::npos);
  // Overwrites the last problem, so a second warning about the same key would show up in the check
  // below.
  Log::Warn("marker");
  LocalizationText::GetText("Nowhere");
  EXPECT_EQ(Log::LastProblem().find("Nowhere"), std::string::npos);
  Log::SetQuiet(false);
}

TEST_F(LocalizationTest, TheLanguagesAreTheOnesTheTextsHaveAndFormatsFillTheirMark) {
  EXPECT_EQ(LocalizationText::Languages(), (std::vector<std::string>{"EN", "RU"}));
  Write(R"(<?xml version="1.0" encoding="utf-8"?>
<Texts><List>
  <TextKey name="Slot {0}"><EN>Slot {0}</EN><RU>Ячейка {0}</RU><DE>Platz {0}</DE></TextKey>
</List></Texts>
)");
  // The new language must appear without a Reset in between. The order is that of the file, not
  // alphabetical.
  EXPECT_EQ(LocalizationText::Languages(), (std::vector<std::string>{"EN", "RU", "DE"}));
  EXPECT_EQ(Localization::Normalize("de"), "DE");
  EXPECT_EQ(Localization::Normalize("fr"), "");
  LocalizationText::SetLanguage("DE");
  // The key is looked up with its mark still in it, giving "Platz {0}", and only then is the mark
  // filled.
  EXPECT_EQ(LocalizationText::Format("Slot {0}", "3"), "Platz 3");
  // A single letter is not a word, nor is the arrow, although it takes three bytes in UTF-8; two
  // Cyrillic letters are.
  for (const char* s : {"3", "0:12.5", "\u2190", "x", "1/2"}) EXPECT_FALSE(LocalizationText::HasWords(s)) << s;
  for (const char* s : {"Box", "Яч"}) EXPECT_TRUE(LocalizationText::HasWords(s)) << s;
}

TEST_F(LocalizationTest, ABrokenResourceGivesNoTextsAndIsReadAgain) {
  Write("<?xml version=\"1.0\"?><Texts><List><TextKey name=\"A\"><EN>x</EN>");
  EXPECT_EQ(LocalizationText::GetText("A"), "A");
  // A failed read also counts as a load and is not remembered, so the next lookup tries the file
  // again.
  const int loads = LocalizationText::loads();
  EXPECT_EQ(LocalizationText::GetText("A"), "A");
  EXPECT_EQ(LocalizationText::loads(), loads + 1);
}

TEST_F(LocalizationTest, SceneTextsAreReplacedOnceAtTheEndOfTheirFirstFrame) {
  UIText* key = nullptr;
  UIText* plain = nullptr;
  {
    BuildScope build(scene);
    // The text is set before Localize::Add, which receives the component with its key already in
    // place.
    auto make = [&](const char* name, const char* text) {
      auto* t = scene->CreateObject(name)->AddComponent<UIText>();
      t->text = text;
      return Localize::Add(t);
    };
    key = make("Key", "Hello");
    plain = make("Plain", "Just words");
  }
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(key->text, "Hello");
  EXPECT_EQ(plain->text, "Just words");  // not a key: the words themselves, never a blank
  // A change of language reaches the texts on screen at the end of the frame, except one that
  // code has written since.
  plain->text = "typed by code";
  LocalizationText::SetLanguage("RU");
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(key->text, "Привет");
  EXPECT_EQ(plain->text, "typed by code");
  // Going back works only if the key was remembered: the label now shows "Привет", which is not a
  // key.
  LocalizationText::SetLanguage("EN");
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(key->text, "Hello");
}

// The shipped resource holds every key the game asks for, in both languages.
class ShippedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot("");
    LocalizationText::Reset();
  }
  void TearDown() override { LocalizationText::Reset(); }
};

TEST_F(ShippedTextsTest, EveryKeyHasATextInBothLanguages) {
  std::vector<std::string> keys{"Completed", "Sign in", "Sign out"};
  for (int i = 1; i <= 9; ++i) keys.push_back("Training1." + std::to_string(i));
  for (int i = 1; i <= 20; ++i) keys.push_back("Training2." + std::to_string(i));
  for (const char* k : {"Last run", "Best run", "Copy", "Paste", "Take over", "Replay", "Replay paused", "Copied",
                        "Machine pasted", "No run yet", "Damaged code", "This code is for another level",
                        "The machine has more parts than this level allows", "Run from another build", "No clipboard",
                        "Cannot read the run"})
    keys.push_back(k);
  for (const char* lang : {"EN", "RU"}) {
    LocalizationText::SetLanguage(lang);
    for (const std::string& k : keys) EXPECT_FALSE(LocalizationText::GetText(k).empty()) << lang << " " << k;
    // Walks the whole table in the current language, so keys outside the list above are checked
    // too. The two phrases are the messages that stand in for a repeated key and a blank text.
    for (const auto& [k, text] : LocalizationText::Content()) {
      EXPECT_EQ(text.find("has been found multiple times"), std::string::npos) << k;
      EXPECT_EQ(text.find("No Text for"), std::string::npos) << k;
    }
  }
  // The game's own messages keep their English form letter for letter.
  LocalizationText::SetLanguage("EN");
  for (const char* t : {"Error! Wrong Position.", "Error! No connection.", "Undone", "Redone", "Change Layer",
                        "Single Block Mode.", "Group Block Mode", "Top Layer", "Bottom Layer", "Completed"})
    EXPECT_EQ(LocalizationText::GetText(t), t);
  LocalizationText::SetLanguage("RU");
  // The Russian text differs from the key, so a fallback to the key could not pass here.
  EXPECT_EQ(LocalizationText::GetText("Undone"), "Отменено");
}

}  // namespace
}  // namespace cw
