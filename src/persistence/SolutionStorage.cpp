#include "persistence/SolutionStorage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "persistence/SerializeBolt.h"
#include "persistence/SerializeCircle.h"
#include "persistence/SerializeJet.h"
#include "persistence/SerializeMotor.h"
#include "persistence/SerializeRectangle.h"
#include "persistence/SerializeRivet.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "ui/ErrorMessage.h"

namespace cw {

namespace {

constexpr std::array<std::string_view, 12> kBodyKinds = {"rectangle",  "circle",     "sRectangle", "sCircle",
                                                          "dRectangle", "dCircle",    "jet",        "gCircle",
                                                          "yRectangle", "rRectangle", "bRectangle", "star"};
constexpr std::array<std::string_view, 4> kConnectorKinds = {"bolt", "motor", "rivet", "pen"};

std::vector<BuildObject*> SceneBuildObjects() {
  Scene* s = SceneManager::Current();
  return s ? s->FindObjectsOfType<BuildObject>() : std::vector<BuildObject*>{};
}

// Calls `fn(kindName, record, piece)` for each piece of `data` that splits into a kind name and
// a record text; the record is the text between the first and the second type delimiter.
template <class Fn>
void ForEachItem(std::string_view data, Fn&& fn) {
  size_t start = 0;
  while (start <= data.size()) {
    size_t end = data.find(SolutionStorage::SERIALIZE_OBJECT_DELIMITER, start);
    if (end == std::string_view::npos) end = data.size();
    const std::string_view piece = data.substr(start, end - start);
    const size_t cut = piece.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER);
    if (cut != std::string_view::npos) {
      std::string_view record = piece.substr(cut + 1);
      record = record.substr(0, record.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER));
      fn(piece.substr(0, cut), record, piece);
    }
    start = end + 1;
  }
}

template <class Component>
bool Reads(std::string_view text, std::string* why) {
  auto r = Component::Read(text);
  if (!r) *why = r.error().Describe();
  return r.ok();
}

}  // namespace

int SolutionStorage::PassOf(std::string_view kindName) {
  if (std::find(kBodyKinds.begin(), kBodyKinds.end(), kindName) != kBodyKinds.end()) return 1;
  if (std::find(kConnectorKinds.begin(), kConnectorKinds.end(), kindName) != kConnectorKinds.end()) return 2;
  return 0;
}

std::string_view SolutionStorage::RecordClassOf(BuildObjectType type) {
  switch (type) {
    case BuildObjectType::rectangle:
    case BuildObjectType::sRectangle:
    case BuildObjectType::dRectangle:
    case BuildObjectType::yRectangle:
    case BuildObjectType::rRectangle:
    case BuildObjectType::bRectangle:
      return RectSerialization::kClassName;
    case BuildObjectType::circle:
    case BuildObjectType::sCircle:
    case BuildObjectType::dCircle:
    case BuildObjectType::gCircle:
      return CircleSerialization::kClassName;
    case BuildObjectType::jet:
    case BuildObjectType::star:
      return JetSerialization::kClassName;
    case BuildObjectType::bolt: return BoltSerialization::kClassName;
    case BuildObjectType::motor: return MotorSerialization::kClassName;
    case BuildObjectType::rivet: return RivetSerialization::kClassName;
    default: return {};
  }
}

void SolutionStorage::ClearSolution() {
  // The factory takes carried parts and group members first, each with its own event.
  std::vector<Ref<BuildObject>> all;
  for (BuildObject* b : SceneBuildObjects()) all.emplace_back(b);
  for (Ref<BuildObject>& b : all)
    if (b) ObjectBuilder::Destroy(b.get());
}

std::string SolutionStorage::Solution2String() {
  const std::vector<BuildObject*> all = SceneBuildObjects();
  int indx = 0;
  for (BuildObject* b : all) b->indx = ++indx;
  std::string out;
  for (BuildObject* b : all) {
    out += BuildObjectTypeName(b->type);
    out += SERIALIZE_TYPE_DELIMITER;
    out += b->Serialize();
    out += SERIALIZE_OBJECT_DELIMITER;
  }
  return out;
}

SolutionStorage::LoadReport SolutionStorage::String2Solution(std::string_view data, const PartLimits* limits) {
  LoadReport report;
  if (data.empty()) return report;
  ObjectBuilder* builder = ObjectBuilder::instance();
  if (!builder) {
    Log::Error("SolutionStorage: no ObjectBuilder in the scene; nothing built");
    return report;
  }
  std::map<BuildObjectType, int> built;
  // Every body exists, with its written index, before any connector looks its bodies up.
  for (int pass = 1; pass <= 2; ++pass)
    ForEachItem(data, [&](std::string_view kind, std::string_view, std::string_view piece) {
      if (PassOf(kind) != pass) return;
      const std::optional<BuildObjectType> type = ParseBuildObjectType(kind);
      if (!type) return;
      // Counted before anything is read: a huge stored machine costs no more than its limit.
      if (limits) {
        const auto cap = limits->find(*type);
        if (cap != limits->end() && cap->second >= 0 && built[*type] >= cap->second) {
          ++report.overLimit;
          return;
        }
      }
      if (builder->Build(std::string(piece))) {
        ++built[*type];
        ++report.built;
      } else if (!RecordClassOf(*type).empty()) {
        // A kind without a template (pen) is skipped by design; anything else was damaged.
        ++report.unreadable;
      }
    });
  if (report.unreadable > 0) Log::Warn("SolutionStorage: %d item(s) could not be read and were left out", report.unreadable);
  if (report.overLimit > 0) Log::Warn("SolutionStorage: %d part(s) beyond the level's limits were left out", report.overLimit);
  return report;
}

std::string SolutionStorage::BackupKey(const std::string& key) { return key + ".backup"; }

SolutionStorage::LoadReport SolutionStorage::LoadStored(const std::string& key, const PartLimits* limits) {
  const std::string data = PreferenceStore::GetString(key);
  const LoadReport report = String2Solution(data, limits);
  if (report.whole()) return report;
  // The next run stores what was built over the key: the player's text must survive that.
  PreferenceStore::SetString(BackupKey(key), data);
  PreferenceStore::Save();
  Log::Warn("SolutionStorage: the machine stored under '%s' was not built whole; kept under '%s'", key.c_str(),
            BackupKey(key).c_str());
  if (ErrorMessage* box = ErrorMessage::instance())
    box->Message(report.unreadable > 0 ? kPartlyUnreadable : kOverLimit);
  return report;
}

bool SolutionStorage::IsReadable(std::string_view data) {
  bool ok = true;
  size_t item = 0;
  ForEachItem(data, [&](std::string_view kind, std::string_view record, std::string_view) {
    ++item;
    if (!ok || PassOf(kind) == 0 || record.empty()) return;
    const std::optional<BuildObjectType> type = ParseBuildObjectType(kind);
    const std::string_view cls = type ? RecordClassOf(*type) : std::string_view{};
    std::string why;
    // A kind without a template (pen) is skipped when built, whatever it carries.
    if (cls == RectSerialization::kClassName) ok = Reads<SerializeRectangle>(record, &why);
    else if (cls == CircleSerialization::kClassName) ok = Reads<SerializeCircle>(record, &why);
    else if (cls == JetSerialization::kClassName) ok = Reads<SerializeJet>(record, &why);
    else if (cls == BoltSerialization::kClassName) ok = Reads<SerializeBolt>(record, &why);
    else if (cls == MotorSerialization::kClassName) ok = Reads<SerializeMotor>(record, &why);
    else if (cls == RivetSerialization::kClassName) ok = Reads<SerializeRivet>(record, &why);
    if (!ok)
      Log::Warn("SolutionStorage: item %zu (%.*s) unreadable: %s", item, int(kind.size()), kind.data(), why.c_str());
  });
  return ok;
}

void SolutionStorage::LoadSandboxSolution(const std::string& name) { LoadStored(name); }

void SolutionStorage::SaveSandboxSolution(const std::string& name) {
  PreferenceStore::SetString(name, Solution2String());
  PreferenceStore::Save();
}

}  // namespace cw
