#include "LevelPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "build/BuildObjectType.h"
#include "build/ObjectBuilder.h"
#include "persistence/RecordComponents.h"
#include "persistence/SolutionStorage.h"

namespace cw {

namespace {

using Json = LevelPack::Json;
using T = BuildObjectType;

// One item of a solution string, whatever its record class.
struct Item {
  // Fields that a record class lacks keep these defaults, so a circle has rotation 0 and a jet has
  // scale 1.
  T type = T::rectangle;
  std::string kind;
  float x = 0, y = 0, z = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int32_t layer = 0, indx = 0, from = 0, to = 0, id = 0;
  /// A kind the game skips when it builds a string (groups, pens, ...): carried nowhere.
  bool skipped = false;
};

bool IsConnector(T t) {
  const KindRow* k = FindKind(t);
  return k && k->pass == KindPass::Connectors;
}

// Where an item keeps the record member of that name (every class names its members alike).
template <class V>
V* Slot(Item& it, std::string_view member) {
  if constexpr (std::is_same_v<V, float>) {
    const std::pair<std::string_view, float*> slots[] = {{"positionX", &it.x},        {"positionY", &it.y},
                                                         {"positionZ", &it.z},        {"rotation", &it.rotation},
                                                         {"scaleX", &it.scaleX},      {"scaleY", &it.scaleY}};
    for (const auto& [name, at] : slots)
      if (name == member) return at;
  } else if constexpr (std::is_same_v<V, int32_t>) {
    const std::pair<std::string_view, int32_t*> slots[] = {
        {"layer", &it.layer}, {"indx", &it.indx}, {"from", &it.from}, {"to", &it.to}, {"id", &it.id}};
    for (const auto& [name, at] : slots)
      if (name == member) return at;
  }
  return nullptr;
}

// Between a record and an item, member by member, whatever the record's class.
template <class R>
void Exchange(R& r, Item& it, bool toItem) {
  std::apply(
      [&](const auto&... m) {
        auto one = [&](const auto& member) {
          auto& field = r.*member.field;
          if (auto* at = Slot<std::remove_cvref_t<decltype(field)>>(it, member.name)) toItem ? void(*at = field) : void(field = *at);
        };
        (one(m), ...);
      },
      R::kMembers);
}

std::string Where(const char* what, size_t n, const std::string& kind) {
  return std::string(what) + " item " + std::to_string(n) + (kind.empty() ? "" : " (" + kind + ")");
}

// Puts the item's place in front of a record error and passes a good result through, so each
// branch of ReadItem reports failures in the same form.
template <class R>
RecordResult<R> Checked(RecordResult<R> r, const std::string& where) {
  if (!r) return RecordError::Plain(where + ": " + r.error().Describe());
  return r;
}

RecordResult<Item> ReadItem(std::string_view piece, const std::string& where) {
  const size_t comma = piece.find(',');
  if (comma == std::string_view::npos) return RecordError::Plain(where + ": no ',' after the kind name");
  Item it;
  it.kind = std::string(piece.substr(0, comma));
  const std::string_view text = piece.substr(comma + 1);
  const std::string named = where + " (" + it.kind + ")";
  // The game builds a kind only when it is spelt exactly.
  auto type = ParseBuildObjectType(it.kind);
  if (!type || BuildObjectTypeName(*type) != it.kind) return RecordError::Plain(named + ": not a kind of build object");
  it.type = *type;
  const std::string_view cls = SolutionStorage::RecordClassOf(it.type);
  if (cls.empty() || SolutionStorage::PassOf(it.kind) == 0) {
    it.skipped = true;
    return it;
  }
  if (text.empty()) return RecordError::Plain(named + ": no record");
  std::optional<RecordError> bad;
  WithRecordComponent(it.type, [&]<class C>() {
    auto r = Checked(C::Read(text), named);
    if (!r) bad = r.error();
    else Exchange(*r, it, true);
  });
  if (bad) return *bad;
  return it;
}

/// The items of a solution string, in order; the first unreadable one is the error.
RecordResult<std::vector<Item>> ReadItems(std::string_view text, const char* what) {
  std::vector<Item> out;
  size_t start = 0;
  // Every item needs its closing ':', the last one too. In "a,1:b,2:" the pieces are "a,1" and
  // "b,2", and start then equals the length 8, which ends the loop; without the final ':' item 2
  // is an error. An empty string gives an empty list.
  while (start < text.size()) {
    const size_t end = text.find(':', start);
    const std::string where = Where(what, out.size() + 1, "");
    if (end == std::string_view::npos) return RecordError::Plain(where + ": no ':' after it");
    auto item = ReadItem(text.substr(start, end - start), where);
    if (!item) return item.error();
    out.push_back(std::move(*item));
    start = end + 1;
  }
  return out;
}

std::string ItemText(Item it) {
  std::string text;
  WithRecordComponent(it.type, [&]<class C>() {
    RecordOf<C> r;
    Exchange(r, it, false);
    text = r.ToText();
  });
  return it.kind + "," + text + ":";
}

// Floats go through here on their way into the JSON and into the framing, so a machine part and a
// level shape at the same spot yield the same number.
double D(float f) { return RecordJson::Decimal(f); }

// Python's round(v, 2): the decimal nearest the exact double, ties to even.
double Round2(double v) {
  // Going through text rounds the exact binary value: 2.675 is stored slightly below that, so it
  // gives 2.67, where multiplying by 100 first could round it up.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return std::strtod(buf, nullptr);
}

struct Point {
  double x, y;
};

// hw and hh are half extents. Frame needs the corners and not just the centre, both for the bounds
// and for its play button test, where the lower right corner tells whether any of the box is
// covered.
void Corners(std::vector<Point>* pts, double x, double y, double hw, double hh) {
  pts->insert(pts->end(), {{x - hw, y - hh}, {x + hw, y + hh}, {x - hw, y + hh}, {x + hw, y - hh}});
}

// The pack's template sizes, for pieces whose record gives none.
Vector2 TemplateSize(const std::string& prefab) {
  // These are sizes before the shape's own scale, which ToCustomLevel multiplies in: a LooseBox
  // with no size and scale 2 becomes 3 by 3.
  if (prefab == "Ground") return {20, 6};
  if (prefab == "Plank") return {6, 0.6f};
  if (prefab == "Wall") return {1, 6};
  if (prefab == "LooseBox") return {1.5f, 1.5f};
  return {3, 3};  // the zones
}

// The editor's level kinds and the pack pieces they become.
struct Kinship {
  T kind;
  const char* prefab;
};
// This table is read in both directions, so each kind and each prefab may appear in it once; a
// second entry for either would never be found.
constexpr Kinship kKin[] = {{T::sRectangle, "Plank"},  {T::dRectangle, "LooseBox"}, {T::sCircle, "StaticCircle"},
                            {T::dCircle, "LooseBall"}, {T::gCircle, "GreenFigure"}, {T::yRectangle, "EndZone"},
                            {T::rRectangle, "RedZone"}, {T::star, "Star"}};
// Pack pieces the editor builds as one of its kinds, beside those above.
constexpr Kinship kAlso[] = {{T::sRectangle, "Ground"}, {T::sRectangle, "Wall"}};

// Null means the pack has no piece for the kind, which FromCustomLevel turns into a note and
// leaves out.
const char* PrefabOf(T kind) {
  for (const Kinship& k : kKin)
    if (k.kind == kind) return k.prefab;
  return nullptr;
}

// The extra names in kAlso work in this direction only. A Ground becomes an sRectangle, and
// converting that back gives a Plank with its size kept.
std::optional<T> KindOf(const std::string& prefab) {
  for (const Kinship& k : kKin)
    if (prefab == k.prefab) return k.kind;
  for (const Kinship& k : kAlso)
    if (prefab == k.prefab) return k.kind;
  return std::nullopt;
}

// Every name a pack level may use. A name missing here makes ToCustomLevel fail, while one that is
// listed but unknown to KindOf is left out with a note.
const char* const kPackPieces[] = {"Ground",    "Plank",      "Wall",       "Ramp",     "StaticCircle",
                                   "LooseBox",  "LooseBall",  "HelpRectangle", "HelpCircle", "HelpBolt",
                                   "HelpMotor", "HelpFinger", "BackPanel",  "GreenFigure", "EndZone",
                                   "Star",      "RedZone",    "GlassFigure"};

// Decides which layout pieces a connector may hold on to. Zones, stars and figures count as not
// static, so a connector that names one is refused.
bool IsStatic(T t) { return t == T::sRectangle || t == T::sCircle; }

// What the editor cannot hold of a pack level travels in the ".lvl"'s icon text, which the editor
// carries through unchanged: the pieces it has no kind for (back panel, ramps, hints, glass) with
// their places in the layout, and which of its fixed rectangles are ground or walls (they differ
// from planks in look and friction).
constexpr const char* kAside = "packPieces";

struct Aside {
  std::vector<std::pair<size_t, Json>> kept;  // layout index, record
  struct Kind {
    std::string prefab;
    float x, y, w, h;
  };
  std::vector<Kind> kinds;
};

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

// The aside of an icon text; none for any other icon (a player's own, or a damaged one).
std::optional<Aside> ReadAside(const std::string& icon, std::vector<std::string>* notes) {
  if (icon.empty() || icon.front() != '{') return std::nullopt;
  const Json j = Json::parse(icon, nullptr, false);
  if (!j.is_object() || !j.contains(kAside)) return std::nullopt;
  const Json& a = j[kAside];
  auto bad = [notes](const std::string& why) -> std::optional<Aside> {
    if (notes) notes->push_back(std::string("icon: the pack's pieces are damaged (") + why + "); left out");
    return std::nullopt;
  };
  if (!a.is_object() || !a.value("kept", Json::array()).is_array() || !a.value("kinds", Json::array()).is_array())
    return bad("not a list");
  Aside out;
  for (const Json& k : a.value("kept", Json::array())) {
    if (!k.is_object() || !k.contains("at") || !k["at"].is_number_unsigned() || !k.contains("piece") ||
        !k["piece"].is_object())
      return bad("a kept piece without its place");
    const Json& piece = k["piece"];
    const std::string name =
        piece.contains("prefabPath") && piece["prefabPath"].is_string() ? piece["prefabPath"].get<std::string>() : "";
    if (std::find(std::begin(kPackPieces), std::end(kPackPieces), name) == std::end(kPackPieces) || KindOf(name))
      return bad("a kept piece of no such name");
    out.kept.emplace_back(k["at"].get<size_t>(), k["piece"]);
  }
  for (const Json& k : a.value("kinds", Json::array())) {
    if (!k.is_object() || !k.value("prefab", Json()).is_string() || !k.value("at", Json()).is_array() ||
        k["at"].size() != 4 || !std::all_of(k["at"].begin(), k["at"].end(), [](const Json& v) { return v.is_number(); }))
      return bad("a fixed piece without its place");
    const std::string prefab = k["prefab"].get<std::string>();
    if (prefab != "Ground" && prefab != "Wall") return bad("a fixed piece of no such kind");
    out.kinds.push_back({prefab, k["at"][0].get<float>(), k["at"][1].get<float>(), k["at"][2].get<float>(),
                         k["at"][3].get<float>()});
  }
  if (out.kept.size() + out.kinds.size() > GameLevel::kMaxPieces) return bad("too many");
  std::sort(out.kept.begin(), out.kept.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  return out;
}

// The editor's camera frame is a 16:9 box; the custom play screen opens on half its height.
constexpr float kCameraAspect = 16.0f / 9.0f;

// Writes a value on one line with a space after each comma and colon, which the library's own
// compact dump leaves out. Text values are escaped to ASCII, and invalid UTF-8 in them is replaced
// instead of throwing.
void DumpValue(const Json& j, std::string* out) {
  if (j.is_object()) {
    *out += '{';
    bool first = true;
    for (const auto& [k, v] : j.items()) {
      if (!first) *out += ", ";
      first = false;
      *out += Json(k).dump(-1, ' ', true) + ": ";
      DumpValue(v, out);
    }
    *out += '}';
  } else if (j.is_array()) {
    *out += '[';
    for (size_t i = 0; i < j.size(); ++i) {
      if (i) *out += ", ";
      DumpValue(j[i], out);
    }
    *out += ']';
  } else {
    *out += j.dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

}  // namespace

// Finds the camera centre and half height that show the level clear of the screen's controls. It
// collects points of interest, pads their bounding box by margin, takes the smallest view that
// fits, then moves or enlarges that view until the play button covers none of the points or a size
// limit is passed.
LevelPack::Framing LevelPack::Frame(const Json& shapes, const std::string& solution, double margin) {
  std::vector<Point> pts;
  for (const Json& sh : shapes) {
    const std::string name = sh.value("prefabPath", "");
    // A shape without a position counts as standing at the origin.
    const Json& p = sh.contains("position") ? sh["position"] : Json::array({0, 0});
    const double x = p.size() > 0 ? p[0].get<double>() : 0, y = p.size() > 1 ? p[1].get<double>() : 0;
    if (name == "GreenFigure" || name == "GlassFigure" || name == "Star" || name == "HelpBolt" ||
        name == "HelpMotor" || name == "HelpFinger") {
      Corners(&pts, x, y, 1, 1);
    } else if (name == "HelpRectangle") {
      Corners(&pts, x, y, 2.3, 1.3);
    } else if (name == "HelpCircle") {
      Corners(&pts, x, y, 1.9, 1.9);
    } else if (name == "Plank" || name == "StaticCircle" || name == "LooseBall" || name == "LooseBox") {
      // Only the centre counts for these, so a long plank does not widen the view. Ground, Wall,
      // Ramp and BackPanel add no point at all, which keeps the big panel from deciding the frame.
      pts.push_back({x, y});
    } else if (name == "EndZone" || name == "RedZone") {
      double w = 3, h = 3;
      if (sh.contains("size")) w = sh["size"][0].get<double>(), h = sh["size"][1].get<double>();
      Corners(&pts, x, y, w / 2, h / 2);
    }
  }
  bool motors = false;
  // A solution that cannot be read is no error here: it adds no points and no motor, and the frame
  // rests on the shapes alone.
  if (auto items = ReadItems(solution, "solution")) {
    for (const Item& it : *items) {
      if (it.skipped) continue;
      pts.push_back({D(it.x), D(it.y)});
      motors = motors || it.type == T::motor;
    }
  }
  // The bounds below start from pts[0], so there must be at least one point.
  if (pts.empty()) pts.push_back({0, 0});
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const Point& q : pts) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  x0 -= margin, x1 += margin, y0 -= margin, y1 += margin;
  // In half heights of the view: the tools strip on the left, the toolbars at the top, the play
  // button at the bottom right (a column is kept clear for it).
  const double a = 4.0 / 3.0;
  const double left = 0.54, right = 0.1, top = 0.40, button = 0.66;
  const double bottom = motors ? 0.36 : 0.06;  // the motor knob's track along the bottom
  // The box is divided by the part of the view left free, in half heights. Without motors that is
  // 2.03 wide and 1.54 high, so a padded box of 20 by 10 needs max(9.87, 6.49, 6) = 9.87. The
  // floor of 6 keeps a tiny level from filling the screen.
  double sz = std::max({(x1 - x0) / (2 * a - left - right), (y1 - y0) / (2 - top - bottom), 6.0});
  double cx = 0, cy = 0;
  for (;;) {
    // Centres the box in the free area instead of the whole view. At sz 10 without motors the
    // camera goes 2.2 to the left and 1.7 up, since the left strip and the top bars take more room
    // than the opposite edges.
    cx = (x0 + x1) / 2 - (left - right) * sz / 2;
    cy = (y0 + y1) / 2 - (bottom - top) * sz / 2;
    double bx = 0, by = 0;
    auto covered = [&] {
      // bx and by are captured by reference, so each call tests the corner as last computed.
      return std::any_of(pts.begin(), pts.end(), [&](const Point& q) { return q.x > bx && q.y < by; });
    };
    // What the play button would cover is lifted clear of it while the top allows.
    for (;;) {
      // The upper left corner of the area kept for the button. With the camera at 0, 0 and sz 10
      // it is (6.73, -3.4), so a point at (8, -5) is covered; four steps down bring by to -5.4 and
      // free it.
      bx = cx + a * sz - button * sz, by = cy - sz + button * sz;
      if (!covered()) break;
      // Lowering the camera raises the level on screen, so this stops before the padded top would
      // slide under the toolbars.
      if (y1 > cy + sz - top * sz - 0.05 * sz) break;
      cy -= 0.05 * sz;
    }
    // If lifting was not enough, the view grows by 5% and the centre is worked out afresh. Past 40
    // the loop ends even when a point is still covered, so it cannot run on without end.
    if (!covered() || sz > 40) break;
    sz *= 1.05;
  }
  return {Round2(cx), Round2(cy), Round2(sz)};
}

RecordResult<Json> LevelPack::FromCustomLevel(const CustomLevel& level, std::optional<double> knob,
                                              std::vector<std::string>* notes) {
  auto note = [notes](const std::string& s) {
    if (notes) notes->push_back(s);
  };
  // The pack adds its back panel to the layout; the game reads at most kMaxPieces in all.
  if (const size_t n = SolutionStorage::CountItems(level.level); n + 1 > GameLevel::kMaxPieces)
    return RecordError::Plain("level: " + std::to_string(n) + " pieces, at most " +
                              std::to_string(GameLevel::kMaxPieces - 1) + " allowed");
  if (const size_t n = SolutionStorage::CountItems(level.solution); n > SolutionStorage::kMaxParts)
    return RecordError::Plain("solution: " + std::to_string(n) + " parts, at most " +
                              std::to_string(SolutionStorage::kMaxParts) + " allowed");
  auto layout = ReadItems(level.level, "level");
  if (!layout) return layout.error();
  auto machine = ReadItems(level.solution, "solution");
  if (!machine) return machine.error();
  const std::optional<Aside> aside = ReadAside(level.icon, notes);
  if (aside && layout->size() + aside->kept.size() > GameLevel::kMaxPieces)
    return RecordError::Plain("level: " + std::to_string(layout->size() + aside->kept.size()) + " pieces, at most " +
                              std::to_string(GameLevel::kMaxPieces) + " allowed");

  Json shapes = Json::array();
  shapes.push_back(Json{{"prefabPath", "BackPanel"}, {"position", {0, 0}}, {"size", {80, 45}}});
  std::map<int32_t, T> levelKinds;  // the layout's numbers, which the machine's connectors name
  int figures = 0, homes = 0;
  for (size_t i = 0; i < layout->size(); ++i) {
    const Item& it = (*layout)[i];
    const std::string where = Where("level", i + 1, it.kind);
    if (it.skipped) {
      note(where + ": the game does not build this kind; left out");
      continue;
    }
    if (IsPlayerPart(it.type)) return RecordError::Plain(where + ": a part belongs to the machine, not the layout");
    levelKinds[it.indx] = it.type;
    if (it.type == T::camera) continue;  // the pack level gets an opening framing of its own
    const char* prefab = PrefabOf(it.type);
    if (aside && it.type == T::sRectangle) {
      for (const Aside::Kind& k : aside->kinds)
        if (Near(k.x, it.x) && Near(k.y, it.y) && Near(k.w, it.scaleX) && Near(k.h, it.scaleY)) prefab = k.prefab.c_str();
    }
    if (!prefab) {
      note(where + ": the pack has no piece for it; left out");
      continue;
    }
    Json s{{"prefabPath", prefab}, {"position", {D(it.x), D(it.y)}}};
    if (it.rotation != 0) s["rotation"] = D(it.rotation);
    switch (it.type) {
      case T::sCircle:
      case T::dCircle:
        // The editor's circles are 2 across at scale 1, the pack's 1.
        s["scale"] = {D(2 * it.scaleX), D(2 * it.scaleY), 1};
        break;
      case T::sRectangle:
      case T::dRectangle:
      case T::yRectangle:
      case T::rRectangle: s["size"] = {D(it.scaleX), D(it.scaleY)}; break;
      default: break;
    }
    figures += it.type == T::gCircle;
    homes += it.type == T::yRectangle;
    shapes.push_back(std::move(s));
  }
  // The pieces kept aside go back to their places; the back panel keeps its size.
  Json keptPanel;
  if (aside) {
    for (const auto& [at, piece] : aside->kept) {
      if (piece["prefabPath"] == "BackPanel") {
        keptPanel = piece;
        continue;
      }
      shapes.insert(shapes.begin() + std::ptrdiff_t(std::min(at, shapes.size())), piece);
    }
  }
  if (figures == 0) return RecordError::Plain("level: no green figure; a pack level needs one to bring home");
  if (homes == 0) return RecordError::Plain("level: no end zone; a pack level needs one to win");

  // The machine alone is numbered in the pack: its bodies from 1, in order.
  std::map<int32_t, int32_t> renumbered;
  int32_t next = 1;
  for (size_t i = 0; i < machine->size(); ++i) {
    Item& it = (*machine)[i];
    if (it.skipped) continue;
    if (!IsPlayerPart(it.type))
      return RecordError::Plain(Where("solution", i + 1, it.kind) + ": not one of the player's parts");
    if (IsConnector(it.type)) continue;
    renumbered[it.indx] = next;
    it.indx = next++;
  }
  std::string solution;
  std::map<T, int> counts;
  for (size_t i = 0; i < machine->size(); ++i) {
    Item& it = (*machine)[i];
    if (it.skipped) continue;
    ++counts[it.type];
    if (IsConnector(it.type)) {
      const std::string where = Where("solution", i + 1, it.kind);
      bool judged = false;  // an end the game cannot find: the connector joins what lies under it
      for (int32_t* end : {&it.from, &it.to}) {
        if (*end == SolutionStorage::BACKGROUND_INDX) continue;
        if (auto p = renumbered.find(*end); p != renumbered.end()) {
          *end = p->second;
        } else if (auto l = levelKinds.find(*end); l != levelKinds.end()) {
          // Fixed level shapes are not build objects in a pack level; the panel holds as fast.
          if (!IsStatic(l->second))
            return RecordError::Plain(where + " joins a " + BuildObjectTypeName(l->second) +
                                      " of the layout; in a pack level parts join only parts and the fixed world");
          *end = SolutionStorage::BACKGROUND_INDX;
        } else {
          judged = true;
        }
      }
      if (judged) {
        it.from = it.to = SolutionStorage::BACKGROUND_INDX;
        note(where + ": names a body the level does not have; it joins what lies under it");
      }
    }
    solution += ItemText(it);
  }
  if (solution.empty()) note("solution: empty; the level has no reference machine yet (the check cannot win)");

  Json tools = Json::array();
  for (T t : {T::rectangle, T::circle, T::bolt, T::rivet, T::motor, T::jet})
    if (counts[t] > 0) tools.push_back(Json{{"type", BuildObjectTypeName(t)}, {"countObjects", counts[t]}});

  const Framing f = Frame(shapes, solution);
  // The panel behind the level fills every screen's opening view, from 4:3 to 20:9.
  const double w = std::max(80.0, std::nearbyint(2 * (std::fabs(f.x) + f.size * 2.3) + 4));
  const double h = std::max(45.0, std::nearbyint(2 * (std::fabs(f.y) + f.size) + 4));
  shapes[0]["size"] = {int(w), int(h)};
  if (keptPanel.is_object()) {
    // Never smaller than the opening view needs, should the level have grown in the editor.
    Json panel = keptPanel;
    const Json size = panel.value("size", Json::array());
    if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
      panel["size"] = {size[0].get<double>() >= w ? size[0] : Json(int(w)), size[1].get<double>() >= h ? size[1] : Json(int(h))};
    else
      panel["size"] = shapes[0]["size"];
    shapes[0] = std::move(panel);
  }

  Json out = Json::object();
  out["note"] = !level.decription.empty() ? level.decription
                : !level.name.empty()     ? level.name
                                          : std::string("Made in the level editor.");
  if (!level.name.empty()) out["name"] = level.name;
  if (!level.author.empty()) out["author"] = level.author;
  out["cameraPosition"] = {f.x, f.y, -50};
  out["cameraSize"] = f.size;
  out["tools"] = std::move(tools);
  if (knob) out["checkKnob"] = *knob;
  out["solution"] = solution;
  out["levelShapes"] = std::move(shapes);
  // What the game would refuse is no pack level: the one validation the game reads levels with.
  std::string why;
  if (!GameLevel::FromJson(nlohmann::json::parse(out.dump(), nullptr, false), &why))
    return RecordError::Plain("the game would refuse it: " + why);
  return out;
}

RecordResult<CustomLevel> LevelPack::ToCustomLevel(const Json& level, std::vector<std::string>* notes) {
  auto note = [notes](const std::string& s) {
    if (notes) notes->push_back(s);
  };
  std::string why;
  const nlohmann::json plain = nlohmann::json::parse(level.dump(), nullptr, false);
  std::optional<GameLevel> pack = GameLevel::FromJson(plain, &why);
  if (!pack) return RecordError::Plain("not a pack level: " + why);
  if (level.contains("note") && !level["note"].is_string()) return RecordError::Plain("not a pack level: note: a text expected");

  std::vector<Item> layout;
  Json kept = Json::array(), kinds = Json::array();
  for (size_t i = 0; i < pack->levelShapes.size(); ++i) {
    const StaticShape& s = pack->levelShapes[i];
    const std::string where = "levelShapes[" + std::to_string(i) + "] (" + s.prefabPath + ")";
    if (std::find(std::begin(kPackPieces), std::end(kPackPieces), s.prefabPath) == std::end(kPackPieces))
      return RecordError::Plain(where + ": no figure of that name");
    const std::optional<T> kind = KindOf(s.prefabPath);
    if (!kind) {
      // The editor has a panel of its own; the pack's comes back with its size.
      if (s.prefabPath != "BackPanel") note(where + ": the editor has no such piece; kept aside for pack");
      kept.push_back(Json{{"at", i}, {"piece", level["levelShapes"][i]}});
      continue;
    }
    Item it;
    it.type = *kind;
    it.kind = BuildObjectTypeName(*kind);
    it.x = s.position.x, it.y = s.position.y;
    it.layer = ObjectBuilder::GetLayer(*kind);
    switch (*kind) {
      case T::sCircle:
      case T::dCircle:
        it.scaleX = s.scale.x / 2, it.scaleY = s.scale.y / 2;
        break;
      case T::gCircle: break;
      case T::star: it.rotation = s.rotation; break;
      default: {
        const Vector2 size = s.size.value_or(TemplateSize(s.prefabPath));
        it.scaleX = size.x * s.scale.x, it.scaleY = size.y * s.scale.y;
        it.rotation = s.rotation;
      }
    }
    if (*kind == T::sRectangle && s.prefabPath != PrefabOf(T::sRectangle))
      kinds.push_back(Json{{"prefab", s.prefabPath}, {"at", {D(it.x), D(it.y), D(it.scaleX), D(it.scaleY)}}});
    layout.push_back(it);
  }
  // The pack's framing becomes the editor's camera frame, which the level opens on.
  Item camera;
  camera.type = T::camera;
  camera.kind = BuildObjectTypeName(T::camera);
  camera.x = pack->cameraPosition.x, camera.y = pack->cameraPosition.y;
  camera.scaleY = 2 * pack->cameraSize, camera.scaleX = camera.scaleY * kCameraAspect;
  camera.layer = ObjectBuilder::GetLayer(T::camera);
  layout.push_back(camera);

  CustomLevel out;
  const int32_t k = int32_t(layout.size());
  for (int32_t i = 0; i < k; ++i) {
    layout[size_t(i)].indx = i + 1;
    out.level += ItemText(layout[size_t(i)]);
  }
  // The layout takes the numbers from 1 in the editor; the machine's follow them.
  auto machine = ReadItems(pack->solution, "solution");
  if (!machine) return machine.error();
  for (size_t i = 0; i < machine->size(); ++i) {
    Item& it = (*machine)[i];
    if (it.skipped) continue;
    if (!IsPlayerPart(it.type))
      return RecordError::Plain(Where("solution", i + 1, it.kind) + ": not one of the player's parts");
    if (IsConnector(it.type)) {
      if (it.from != SolutionStorage::BACKGROUND_INDX) it.from += k;
      if (it.to != SolutionStorage::BACKGROUND_INDX) it.to += k;
    } else {
      it.indx += k;
    }
    out.solution += ItemText(it);
  }
  if (pack->longestBlock > 0) {
    char most[32];
    std::snprintf(most, sizeof most, "%g", double(pack->longestBlock));
    note(std::string("longestBlock ") + most + ": the editor keeps no such cap; pack gives it back with --longest");
  }
  if (!kept.empty() || !kinds.empty()) out.icon = Json{{kAside, Json{{"kept", kept}, {"kinds", kinds}}}}.dump();
  out.decription = level.value("note", "");
  if (level.contains("name") && level["name"].is_string()) out.name = level["name"].get<std::string>();
  if (level.contains("author") && level["author"].is_string()) out.author = level["author"].get<std::string>();
  return out;
}

// Puts each top-level key on its own line and each entry of levelShapes on a line of its own, so
// changing one shape touches one line of the text. Other values stay on their key's line.
std::string LevelPack::Dump(const Json& level) {
  std::string out = "{\n";
  size_t i = 0;
  for (const auto& [k, v] : level.items()) {
    // i is raised before the comparison, so every key but the last gets a comma.
    const std::string end = ++i < level.size() ? "," : "";
    out += "  " + Json(k).dump(-1, ' ', true) + ": ";
    if (k == "levelShapes" && v.is_array()) {
      out += "[\n";
      for (size_t s = 0; s < v.size(); ++s) {
        out += "    ";
        DumpValue(v[s], &out);
        out += s + 1 < v.size() ? ",\n" : "\n";
      }
      out += "  ]";
    } else {
      DumpValue(v, &out);
    }
    out += end + "\n";
  }
  return out + "}\n";
}

}  // namespace cw
