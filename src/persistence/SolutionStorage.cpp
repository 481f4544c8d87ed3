#include "persistence/SolutionStorage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "build/BuildObject.h"
#include "build/Highlight.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "mechanisms/Joint.h"
#include "persistence/RecordComponents.h"
#include "core/Messages.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

namespace {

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
  const KindRow* k = FindKindNamed(kindName);
  switch (k ? k->pass : KindPass::Skipped) {
    case KindPass::Bodies: return 1;
    case KindPass::Connectors: return 2;
    case KindPass::Skipped: return 0;
  }
  return 0;
}

std::string_view SolutionStorage::RecordClassOf(BuildObjectType type) {
  const KindRow* k = FindKind(type);
  return k ? k->recordClass : std::string_view{};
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
// A block longer than the screen's longest block.
bool TooLong(const BuildObject* b, float most) {
  if (most <= 0 || b->type != BuildObjectType::rectangle) return false;
  const MainIcon* main = b->GetComponent<MainIcon>();
  const SceneObject* body = main && main->icon ? main->icon->gameObject() : nullptr;
  const SpriteRenderer* sr = body ? body->GetComponent<SpriteRenderer>() : nullptr;
  return sr && std::max(sr->size.x, sr->size.y) > most + 1e-3f;
}

void BuildItem(ObjectBuilder* builder, BuildObjectType type, std::string_view piece, SolutionStorage::LoadReport& report,
               std::map<BuildObjectType, int>& built) {
  if (BuildObject* b = builder->Build(std::string(piece))) {
    if (TooLong(b, builder->longestBlock)) {
      ObjectBuilder::DestroySimpleObject(b);
      ++report.overLimit;
      return;
    }
    ++built[type];
    ++report.built;
  } else if (!SolutionStorage::RecordClassOf(type).empty()) {
    // A kind without a template (pen) is skipped by design; anything else was damaged.
    ++report.unreadable;
  }
}

// Pieces that are not "kind,record" with a kind name the game knows (exact case).
int CountMalformed(std::string_view data) {
  int n = 0;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find(SolutionStorage::SERIALIZE_OBJECT_DELIMITER, start);
    if (end == std::string_view::npos) end = data.size();
    const std::string_view piece = data.substr(start, end - start);
    const size_t cut = piece.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER);
    if (!piece.empty() && (cut == std::string_view::npos || !ParseBuildObjectType(piece.substr(0, cut)) ||
                           SolutionStorage::PassOf(piece.substr(0, cut)) == 0))
      ++n;
    start = end + 1;
  }
  return n;
}

void LogLeftOut(const SolutionStorage::LoadReport& report) {
  if (report.malformed > 0) Log::Warn("SolutionStorage: %d piece(s) are no item and were left out", report.malformed);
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

size_t SolutionStorage::CountItems(std::string_view data) {
  if (data.empty()) return 0;
  const size_t ends = size_t(std::count(data.begin(), data.end(), SERIALIZE_OBJECT_DELIMITER));
  return ends + (data.back() == SERIALIZE_OBJECT_DELIMITER ? 0 : 1);
}

SolutionStorage::LoadReport SolutionStorage::String2Solution(std::string_view data, const PartLimits* limits) {
  LoadReport report;
  if (data.empty()) return report;
  // Judged before anything is read: building thousands of bodies would hold the game for minutes.
  if (data.size() > kMaxText || CountItems(data) > kMaxItems) {
    Log::Warn("SolutionStorage: %zu bytes, %zu items; at most %zu items are built", data.size(), CountItems(data),
              kMaxItems);
    report.tooBig = true;
    return report;
  }
  ObjectBuilder* builder = ObjectBuilder::instance();
  if (!builder) {
    Log::Error("SolutionStorage: no ObjectBuilder in the scene; nothing built");
    return report;
  }
  std::map<BuildObjectType, int> built;
  report.malformed = CountMalformed(data);
  // Every body exists, with its written index, before any connector looks its bodies up.
  for (int pass = 1; pass <= 2; ++pass)
    ForEachItem(data, [&](std::string_view kind, std::string_view, std::string_view piece) {
      if (PassOf(kind) != pass) return;
      const std::optional<BuildObjectType> type = ParseBuildObjectType(kind);
      if (!type) return;
      // Counted before anything is built: a long stored machine costs no more than its limit.
      if (limits) {
        const auto cap = limits->find(*type);
        if (cap != limits->end() && cap->second >= 0 && built[*type] >= cap->second) {
          // A damaged item is told as damaged, not as one too many (the text is bounded, so
          // reading what is left out costs little).
          if (IsReadable(piece)) ++report.overLimit;
          else ++report.unreadable;
          return;
        }
      }
      BuildItem(builder, *type, piece, report, built);
    });
  LogLeftOut(report);
  return report;
}

namespace {

// A record with what a re-pack of the depth order and a renumbering change left out (depth,
// number, joined numbers), and those apart.
struct Loose {
  bool ok = false;
  std::string key;
  Vector3 at;
  int32_t indx = 0, from = 0, to = 0;
};

template <class R>
Loose LooseOf(const R& r) {
  static_assert(std::is_trivially_copyable_v<R>);
  Loose l;
  l.ok = true;
  l.at = {r.positionX, r.positionY, r.positionZ};
  R k = r;
  k.positionZ = 0;
  if constexpr (requires { k.indx; }) {
    l.indx = r.indx;
    k.indx = 0;
  }
  if constexpr (requires { k.from; }) {
    l.from = r.from;
    l.to = r.to;
    k.from = k.to = 0;
  }
  l.key.assign(reinterpret_cast<const char*>(&k), sizeof k);
  return l;
}

template <class C>
Loose LooseOf(BuildObject* b, std::string_view text) {
  if (b) return LooseOf(C::Record(b));
  auto r = C::Read(text);
  return r ? LooseOf(*r) : Loose{};
}

// Of the scene's object `b`, or else of the record text.
Loose Decode(BuildObjectType type, BuildObject* b, std::string_view text) {
  Loose l;
  WithRecordComponent(type, [&]<class C>() { l = LooseOf<C>(b, text); });
  if (l.ok) l.key.insert(0, BuildObjectTypeName(type) + SolutionStorage::SERIALIZE_TYPE_DELIMITER);
  return l;
}

// Undo goes back and forth over the same few steps: record texts read once are kept (a bounded
// number; the older half goes when full).
Loose LooseOf(BuildObjectType type, BuildObject* b, std::string_view text) {
  if (b) return Decode(type, b, {});
  static std::unordered_map<std::string, Loose> cache;
  static std::vector<std::string> order;
  constexpr size_t kMost = 1 << 14;
  std::string key = BuildObjectTypeName(type);
  key += SolutionStorage::SERIALIZE_TYPE_DELIMITER;
  key += text;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kMost) {
    for (size_t i = 0; i < order.size() / 2; ++i) cache.erase(order[i]);
    order.erase(order.begin(), order.begin() + std::ptrdiff_t(order.size() / 2));
  }
  order.push_back(key);
  return cache.emplace(std::move(key), Decode(type, nullptr, text)).first->second;
}

}  // namespace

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

  // Objects by key; equal keys are matched in scene order.
  struct Bucket {
    std::vector<BuildObject*> objects;
    size_t next = 0;
    BuildObject* Take() { return next < objects.size() ? objects[next++] : nullptr; }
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
    std::string_view record, piece;
    BuildObject* kept;
    // Kept, but placed, numbered or joined again from the record.
    bool again = false;
    Loose loose{};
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
    if (auto it = byItem.find(key); it != byItem.end()) same = it->second.Take();
    if (same) kept.insert(same);
    items.push_back({*type, pass, record, piece, same});
  });

  // A touch re-packs the depth order of its layer and a trash renumbers what follows: bodies
  // that differ in depth and number alone are kept and moved to their depth.
  std::unordered_map<std::string, Bucket> loose;
  for (BuildObject* b : scene)
    if (!kept.count(b) && PassOf(BuildObjectTypeName(b->type)) == 1)
      if (Loose l = LooseOf(b->type, b, {}); l.ok) loose[l.key].objects.push_back(b);
  if (!loose.empty())
    for (Item& it : items) {
      if (it.pass != 1 || it.kept) continue;
      it.loose = LooseOf(it.type, nullptr, it.record);
      auto found = it.loose.ok ? loose.find(it.loose.key) : loose.end();
      if (found == loose.end()) continue;
      if ((it.kept = found->second.Take())) {
        kept.insert(it.kept);
        it.again = true;
      }
    }
  // The bodies that stay, by the numbers they will carry; a number two carry matches nothing.
  std::unordered_map<int32_t, BuildObject*> byNumber;
  std::unordered_set<const BuildObject*> moved;
  for (const Item& it : items) {
    if (it.pass != 1 || !it.kept) continue;
    const int32_t n = it.again ? it.loose.indx : it.kept->indx;
    auto [at, fresh] = byNumber.try_emplace(n, it.kept);
    if (!fresh) at->second = nullptr;
    if (it.again) moved.insert(it.kept);
  }

  // A fresh build would come unselected.
  auto unkeep = [&](Item& it) {
    kept.erase(it.kept);
    it.kept = nullptr;
    it.again = false;
  };
  if (BuildObject* sel = ObjectBuilder::selectedObject(); sel && kept.count(sel))
    for (Item& it : items)
      if (it.kept == sel) unkeep(it);

  // Joined connectors that differ in depth and joined numbers alone are kept when they join the
  // same bodies, and joined again from their record.
  std::unordered_map<std::string, Bucket> looseJoined;
  for (BuildObject* b : scene)
    if (!kept.count(b) && PassOf(BuildObjectTypeName(b->type)) == 2)
      if (const Joint* j = b->GetComponent<Joint>(); j && j->IsConnected())
        if (Loose l = LooseOf(b->type, b, {}); l.ok) looseJoined[l.key].objects.push_back(b);
  auto bodyNumbered = [&](int32_t n, BuildObject*& out) {
    out = nullptr;
    if (n == BACKGROUND_INDX) return true;
    auto at = byNumber.find(n);
    if (at == byNumber.end() || !at->second || !kept.count(at->second)) return false;
    out = at->second;
    return true;
  };
  if (!looseJoined.empty())
    for (Item& it : items) {
      if (it.pass != 2 || it.kept) continue;
      it.loose = LooseOf(it.type, nullptr, it.record);
      auto found = it.loose.ok && it.loose.from != it.loose.to ? looseJoined.find(it.loose.key) : looseJoined.end();
      BuildObject *from = nullptr, *to = nullptr;
      if (found == looseJoined.end() || !bodyNumbered(it.loose.from, from) || !bodyNumbered(it.loose.to, to)) continue;
      for (BuildObject*& c : found->second.objects) {
        const Joint* j = c ? c->GetComponent<Joint>() : nullptr;
        if (!j || OwnerOf(j->connectedFrom.get()) != from || OwnerOf(j->connectedTo.get()) != to) continue;
        it.kept = c;
        it.again = true;
        kept.insert(c);
        c = nullptr;  // taken
        break;
      }
    }

  // Connectors go with a body that goes (the one that carries them or one they join), and join
  // again when one of them moves. One that joins nothing is judged below by what will lie under
  // it, as a build judges it; carried, it is built again.
  std::vector<const Item*> unjoined;
  for (Item& it : items) {
    if (it.pass != 2 || !it.kept) continue;
    const Joint* joint = it.kept->GetComponent<Joint>();
    if (!joint) {
      unkeep(it);
      continue;
    }
    const bool joined = joint->IsConnected();
    bool stays = true;
    for (BuildObject* owner : {OwnerAbove(it.kept->transform()), joined ? OwnerOf(joint->connectedFrom.get()) : nullptr,
                               joined ? OwnerOf(joint->connectedTo.get()) : nullptr}) {
      if (owner && (!kept.count(owner) || !joined)) stays = false;
      if (owner && moved.count(owner)) it.again = true;
    }
    if (!stays)
      unkeep(it);
    else if (!joined)
      unjoined.push_back(&it);
  }

  // Connectors first, so that no joint outlives a body it holds.
  std::vector<Ref<BuildObject>> gone;
  for (BuildObject* b : scene)
    if (!kept.count(b)) gone.emplace_back(b);
  std::stable_partition(gone.begin(), gone.end(),
                        [](const Ref<BuildObject>& b) { return PassOf(BuildObjectTypeName(b->type)) == 2; });
  for (Ref<BuildObject>& b : gone)
    if (b) ObjectBuilder::Destroy(b.get());

  for (const Item& it : items) {
    if (!it.kept) continue;
    if (it.pass == 1 && it.again) {
      // As the record puts a body: the root where the record says, with its number.
      it.kept->transform()->SetPosition(it.loose.at);
      it.kept->indx = it.loose.indx;
    }
    // A built connector carries no number until the next step numbers the scene; a kept one must
    // not answer for a body's number meanwhile.
    if (it.pass == 2) it.kept->indx = 0;
  }

  LoadReport report;
  std::map<BuildObjectType, int> built;
  for (int pass = 1; pass <= 2; ++pass)
    for (const Item& it : items) {
      if (it.pass != pass) continue;
      if (!it.kept) {
        BuildItem(builder, it.type, it.piece, report, built);
        continue;
      }
      if (it.again && it.pass == 2) {
        // The same two bodies, moved in depth or renumbered only: placed again as a read-back
        // record would place it, on the same joint.
        const Loose l = it.loose.ok ? it.loose : LooseOf(it.type, nullptr, it.record);
        if (Joint* joint = it.kept->GetComponent<Joint>(); joint && l.ok) joint->Replace(l.at);
      }
      ++built[it.type];
      ++report.built;
    }
  // A kept connector that joins nothing and would join two bodies now is built again, as the
  // rebuild would join it. Bodies stand still while these are asked, so one sync serves all.
  if (!unjoined.empty()) {
    Physics2D::SyncTransforms();
    std::vector<std::pair<Ref<BuildObject>, std::string_view>> rejudged;
    {
      PhysicsWorld::ManualSync once(PhysicsWorld::Current());
      for (const Item* it : unjoined) {
        Joint* joint = it->kept->GetComponent<Joint>();
        SceneObject *from = nullptr, *to = nullptr;
        if (joint->CanConnect(Vector2(it->kept->transform()->position()), from, to) &&
            from->GetComponent<Highlight>() && to->GetComponent<Highlight>())
          rejudged.emplace_back(it->kept, it->piece);
      }
    }
    for (auto& [connector, piece] : rejudged) {
      if (connector) ObjectBuilder::Destroy(connector.get());
      builder->Build(std::string(piece));
    }
  }
  LogLeftOut(report);
  return report;
}

std::string SolutionStorage::BackupKey(const std::string& key) { return key + ".backup"; }

SolutionStorage::LoadReport SolutionStorage::LoadStored(const std::string& key, const PartLimits* limits) {
  LoadReport report;
  // A value of another type reads as no text: it is kept aside like damaged text.
  const bool text = !PreferenceStore::HasKey(key) || PreferenceStore::IsString(key);
  if (text) {
    const std::string data = PreferenceStore::GetString(key);
    if (data.size() > kMaxText || CountItems(data) > kMaxParts) report.tooBig = true;
    else report = String2Solution(data, limits);
    if (report.whole()) return report;
  }
  // The next run stores what was built over the key: the player's value must survive that.
  PreferenceStore::CopyValue(key, BackupKey(key));
  PreferenceStore::Save();
  Log::Warn("SolutionStorage: the machine stored under '%s' was not built whole; kept under '%s'", key.c_str(),
            BackupKey(key).c_str());
  const bool damaged = report.unreadable > 0 || report.malformed > 0;
  const std::string& why = !text || (damaged && report.built == 0) ? kUnreadable
                           : report.tooBig                         ? kTooBig
                           : damaged                               ? kPartlyUnreadable
                                                                   : kOverLimit;
  Messages::Error(why);
  return report;
}

bool SolutionStorage::IsReadable(std::string_view data) {
  bool ok = true;
  size_t item = 0;
  ForEachItem(data, [&](std::string_view kind, std::string_view record, std::string_view) {
    ++item;
    if (!ok || PassOf(kind) == 0 || record.empty()) return;
    const std::optional<BuildObjectType> type = ParseBuildObjectType(kind);
    std::string why;
    // A kind without a record (pen) is skipped when built, whatever it carries.
    if (type) WithRecordComponent(*type, [&]<class C>() { ok = Reads<C>(record, &why); });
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
