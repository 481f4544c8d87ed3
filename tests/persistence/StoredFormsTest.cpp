// What the game and its tools store, read back and written again byte for byte: every shipped
// level's machine item by item, the level files the pack unpacks into, and a cloud record of the
// whole pack. The kinds table and the records' member tables decide all of these.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelPack.h"
#include "RecordsTool.h"
#include "build/BuildObjectType.h"
#include "game/GameLevel.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/RecordComponents.h"
#include "persistence/SolutionStorage.h"

namespace cw {
namespace {

// All 60 unpacked level files, each followed by a line break, as the converter writes them
// (pieces the editor has no kind for kept in the icon text); a change here changes every file
// a player unpacks, so it is made on purpose.
constexpr size_t kUnpackedSize = 445548;
constexpr uint64_t kUnpackedFingerprint = 0xb3eb6f3e4853170bull;

struct Shipped {
  int number;
  nlohmann::ordered_json json;
  std::string solution;
};

std::vector<Shipped> ShippedLevels() {
  std::vector<Shipped> out;
  for (int n = 1;; ++n) {
    std::ifstream f(std::string(COGWORK_ASSETS_DIR) + "/Levels/Level" + std::to_string(n) + ".json");
    if (!f) break;
    std::stringstream text;
    text << f.rdbuf();
    auto j = nlohmann::ordered_json::parse(text.str());
    out.push_back({n, j, j.value("solution", std::string())});
  }
  return out;
}

std::vector<std::string> Items(const std::string& solution) {
  std::vector<std::string> out;
  for (size_t start = 0; start < solution.size();) {
    const size_t end = solution.find(SolutionStorage::SERIALIZE_OBJECT_DELIMITER, start);
    out.push_back(solution.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// FNV-1a: a short fingerprint of long texts.
uint64_t Fingerprint(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST(StoredFormsTest, EveryShippedMachineReadsAndWritesBackItemByItem) {
  const std::vector<Shipped> levels = ShippedLevels();
  ASSERT_EQ(levels.size(), 60u);
  size_t items = 0;
  for (const Shipped& l : levels) {
    SCOPED_TRACE("level " + std::to_string(l.number));
    for (const std::string& item : Items(l.solution)) {
      const size_t comma = item.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER);
      ASSERT_NE(comma, std::string::npos);
      const KindRow* kind = FindKindNamed(item.substr(0, comma));
      ASSERT_NE(kind, nullptr) << item.substr(0, comma);
      EXPECT_TRUE(IsPlayerPart(kind->type));
      const std::string text = item.substr(comma + 1);
      std::string again;
      ASSERT_TRUE(WithRecordComponent(kind->type, [&]<class C>() {
        auto r = RecordOf<C>::FromText(text);
        ASSERT_TRUE(r) << r.error().Describe();
        again = r->ToText();
      }));
      EXPECT_EQ(again, text);
      ++items;
    }
    // The tool's way, through JSON, gives the whole string back too.
    auto json = RecordsTool::Decode(l.solution, "solution");
    ASSERT_TRUE(json) << json.error().Describe();
    auto text = RecordsTool::Encode(*json);
    ASSERT_TRUE(text) << text.error().Describe();
    EXPECT_EQ(*text, l.solution);
  }
  EXPECT_GT(items, 300u);
}

// The level files the pack unpacks into are the ones the game wrote before its kinds and records
// were tables (the fingerprint was taken from that build's cogwork-records unpack), and each
// reads and writes back as itself.
TEST(StoredFormsTest, LevelFilesOfThePackAreWrittenAsBeforeAndReadBack) {
  std::string all;
  for (const Shipped& l : ShippedLevels()) {
    SCOPED_TRACE("level " + std::to_string(l.number));
    auto level = LevelPack::ToCustomLevel(l.json, nullptr);
    ASSERT_TRUE(level) << level.error().Describe();
    auto text = level->ToText();
    ASSERT_TRUE(text) << text.error().Describe();
    auto back = CustomLevel::FromText(*text);
    ASSERT_TRUE(back) << back.error().Describe();
    EXPECT_EQ(back->level, level->level);
    EXPECT_EQ(back->solution, level->solution);
    auto again = back->ToText();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *text);
    all += *text;
    all += '\n';
  }
  EXPECT_EQ(all.size(), kUnpackedSize);
  EXPECT_EQ(Fingerprint(all), kUnpackedFingerprint);
}

// A cloud record of the whole pack, some levels unknown: the typed record, the tool's JSON and
// the reader agree on every byte.
TEST(StoredFormsTest, ACloudRecordOfThePackReadsAndWritesBack) {
  LevelsSerialize record;
  for (const Shipped& l : ShippedLevels()) {
    if (l.number % 7 == 0) {
      record.playerLevels.push_back(std::nullopt);
      continue;
    }
    PlayerLevelSerialize p;
    p.solution = l.number % 3 == 0 ? std::string() : l.solution;
    p.stars = l.number % 4;
    p.bestTime = l.number % 5 == 0 ? -1.0f : 3.25f * float(l.number);
    p.access = l.number % 3;
    record.playerLevels.push_back(p);
  }
  auto text = record.ToText();
  ASSERT_TRUE(text) << text.error().Describe();
  auto back = LevelsSerialize::FromText(*text);
  ASSERT_TRUE(back) << back.error().Describe();
  ASSERT_EQ(back->playerLevels.size(), record.playerLevels.size());
  for (size_t i = 0; i < record.playerLevels.size(); ++i) {
    ASSERT_EQ(back->playerLevels[i].has_value(), record.playerLevels[i].has_value()) << i;
    if (!record.playerLevels[i]) continue;
    EXPECT_EQ(back->playerLevels[i]->solution, record.playerLevels[i]->solution);
    EXPECT_EQ(back->playerLevels[i]->stars, record.playerLevels[i]->stars);
    EXPECT_EQ(back->playerLevels[i]->bestTime, record.playerLevels[i]->bestTime);
    EXPECT_EQ(back->playerLevels[i]->access, record.playerLevels[i]->access);
  }
  auto again = back->ToText();
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *text);
  auto json = RecordsTool::Decode(*text, "cloud");
  ASSERT_TRUE(json) << json.error().Describe();
  auto viaJson = RecordsTool::Encode(*json);
  ASSERT_TRUE(viaJson) << viaJson.error().Describe();
  EXPECT_EQ(*viaJson, *text);
}

}  // namespace
}  // namespace cw
