#include "persistence/SolutionStorage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "mechanisms/Joint.h"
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

// The editor's camera frame is built too, so a level keeps the view it opens with.
constexpr std::array<std::string_view, 13> kBodyKinds = {"rectangle",  "circle",     "sRectangle", "sCircle",
                                                          "dRectangle", "dCircle",    "jet",        "gCircle",
                                                          "yRectangle", "rRectangle", "bRectangle", "star",
                                                          "camera"};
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
    case BuildObjectType::camera:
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

namespace {

// Builds one item into the scene, counting it in `report` and `built` as a load does.
void BuildItem(ObjectBuilder* builder, BuildObjectType type, std::string_view piece, SolutionStorage::LoadReport& report,
               std::map<BuildObjectType, int>& built) {
  if (builder->Build(std::string(piece))) {
    ++built[type];
    ++report.built;
  } else if (!SolutionStorage::RecordClassOf(type).empty()) {
    // A kind without a template (pen) is skipped by design; anything else was damaged.
    ++report.unreadable;
  }
}

void LogLeftOut(const SolutionStorage::LoadReport& report) {
  if (report.unreadable > 0) Log::Warn("SolutionStorage: %d item(s) could not be read and were left out", report.unreadable);
  if (report.overLimit > 0) Log::Warn("SolutionStorage: %d part(s) beyond the level's limits were left out", report.overLimit);
}

// The build object a body or a carried connector belongs to: the nearest one above it.
BuildObject* OwnerAbove(const Transform* t) {
  for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (BuildObject* b = p->gameObject()->GetComponent<BuildObject>()) return b;
  return nullptr;
}

BuildObject* OwnerOf(SceneObject* body) {
  if (!IsAlive(body)) return nullptr;
  if (BuildObject* b = body->GetComponent<BuildObject>()) return b;
  return OwnerAbove(body->transform());
}

}  // namespace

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
      BuildItem(builder, *type, piece, report, built);
    });
  LogLeftOut(report);
  return report;
}

SolutionStorage::LoadReport SolutionStorage::ChangeSolution(std::string_view data) {
  ObjectBuilder* builder = ObjectBuilder::instance();
  const std::vector<BuildObject*> scene = SceneBuildObjects();
  // A rebuild takes groups apart into their members; keeping a member would keep its group.
  const bool grouped =
      std::any_of(scene.begin(), scene.end(), [](const BuildObject* b) { return b->type == BuildObjectType::complex; });
  if (!builder || grouped) {
    ClearSolution();
    return String2Solution(data);
  }

  // The scene's objects by item text; equal texts are matched in scene order.
  struct Bucket {
    std::vector<BuildObject*> objects;
    size_t next = 0;
  };
  std::unordered_map<std::string, Bucket> byItem;
  byItem.reserve(scene.size());
  std::string key;
  for (BuildObject* b : scene) {
    key = BuildObjectTypeName(b->type);
    key += SERIALIZE_TYPE_DELIMITER;
    key += b->Serialize();
    byItem[key].objects.push_back(b);
  }

  struct Item {
    BuildObjectType type;
    int pass;
    std::string_view piece;
    BuildObject* kept;
  };
  std::vector<Item> items;
  std::unordered_set<const BuildObject*> kept;
  ForEachItem(data, [&](std::string_view kind, std::string_view record, std::string_view piece) {
    const int pass = PassOf(kind);
    if (pass == 0) return;
    const std::optional<BuildObjectType> type = ParseBuildObjectType(kind);
    if (!type) return;
    key.assign(kind);
    key += SERIALIZE_TYPE_DELIMITER;
    key += record;
    BuildObject* same = nullptr;
    if (auto it = byItem.find(key); it != byItem.end() && it->second.next < it->second.objects.size())
      same = it->second.objects[it->second.next++];
    if (same) kept.insert(same);
    items.push_back({*type, pass, piece, same});
  });

  // A fresh build would come unselected.
  if (BuildObject* sel = ObjectBuilder::selectedObject(); sel && kept.count(sel)) {
    kept.erase(sel);
    for (Item& it : items)
      if (it.kept == sel) it.kept = nullptr;
  }
  // Connectors go with a body that goes (the one that carries them or one they join). One that
  // joins nothing is built again: what lies under it now decides.
  for (Item& it : items) {
    if (it.pass != 2 || !it.kept) continue;
    const Joint* joint = it.kept->GetComponent<Joint>();
    bool stays = joint && joint->IsConnected();
    for (BuildObject* owner : {OwnerAbove(it.kept->transform()), stays ? OwnerOf(joint->connectedFrom.get()) : nullptr,
                               stays ? OwnerOf(joint->connectedTo.get()) : nullptr})
      if (owner && !kept.count(owner)) stays = false;
    if (!stays) {
      kept.erase(it.kept);
      it.kept = nullptr;
    }
  }

  // Connectors first, so that no joint outlives a body it holds.
  std::vector<Ref<BuildObject>> gone;
  for (BuildObject* b : scene)
    if (!kept.count(b)) gone.emplace_back(b);
  std::stable_partition(gone.begin(), gone.end(), [](const Ref<BuildObject>& b) { return PassOf(BuildObjectTypeName(b->type)) == 2; });
  for (Ref<BuildObject>& b : gone)
    if (b) ObjectBuilder::Destroy(b.get());

  // A built connector carries no number until the next step numbers the scene; a kept one must
  // not answer for a body's number meanwhile.
  for (const Item& it : items)
    if (it.pass == 2 && it.kept) it.kept->indx = 0;

  LoadReport report;
  std::map<BuildObjectType, int> built;
  for (int pass = 1; pass <= 2; ++pass)
    for (const Item& it : items) {
      if (it.pass != pass) continue;
      if (it.kept) {
        ++built[it.type];
        ++report.built;
        continue;
      }
      BuildItem(builder, it.type, it.piece, report, built);
    }
  LogLeftOut(report);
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
