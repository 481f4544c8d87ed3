/*
 * Converts saved build records between their Base64 text and readable JSON, and levels between the
 * editor's form and the pack's. Run picks the command from the first argument. Decode splits
 * solution text into items and items into kind and record, then reads the bytes into a tree that
 * RecordJson describes; Encode walks the same layers back. LevelCommand handles pack, unpack and
 * frame, checking the input before LevelPack works on it. Failures travel up as RecordError values
 * carrying their place and become a message on the error stream with exit code 2. Nothing is kept
 * between calls.
 */
#include "RecordsTool.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <iostream>
#include <iterator>

#include "LevelPack.h"
#include "build/BuildObjectType.h"
#include "build/Layers.h"
#include "persistence/Base64.h"
#include "persistence/LevelFiles.h"
#include "platform/log/Quote.h"
#include "platform/store/OutputFile.h"
#include "persistence/NrbfReader.h"
#include "persistence/RecordSchemas.h"
#include "persistence/RecordText.h"

namespace cw {

namespace {

using Json = RecordsTool::Json;

// Printed to standard output for help and to the error stream for a wrong call. The number ranges
// quoted here are enforced in LevelCommand, so a change to one needs the other.
constexpr const char* kUsage =
    "usage: cogwork-records decode [--as item|solution|lvl|cloud] [FILE]\n"
    "       cogwork-records encode [FILE]\n"
    "       cogwork-records pack FILE.lvl [OUT.json] [--knob K] [--longest L]\n"
    "       cogwork-records unpack FILE.json [OUT.lvl]\n"
    "       cogwork-records frame [--margin M] [FILE.json]\n"
    "       cogwork-records schema\n"
    "\n"
    "decode  prints an item (kind,Base64), a solution string (items each ending with ':'),\n"
    "        a .lvl file or a cloud record as JSON; the form is told by the text unless --as.\n"
    "        A .lvl's layout and machine are shown decoded too (\"decoded\"), for reading.\n"
    "encode  turns that JSON back into the text (written as is, no line break added).\n"
    "pack    turns a level made in the level editor into a pack level (assets/Levels/LevelN.json):\n"
    "        its layout, the tools its machine uses, the machine as the reference solution and an\n"
    "        opening framing clear of the controls; --knob holds the motor knob (-1 to 1) in the check,\n"
    "        --longest caps the level's blocks (longestBlock), which the editor does not keep.\n"
    "unpack  turns a pack level into a .lvl the level editor opens; pieces it has no kind for (ramps,\n"
    "        hints, the back panel) and which fixed pieces are ground or walls ride in the file's icon\n"
    "        text, and pack puts them back.\n"
    "frame   prints the opening framing of a pack level's layout and reference solution.\n"
    "schema  prints the kinds of build objects and the record classes (members in stream order)\n"
    "        as JSON, for tools that write records (the level kit).\n"
    "FILE    defaults to standard input; '-' is standard input too. OUT defaults to standard\n"
    "        output; an existing OUT is replaced whole or not at all.\n"
    "Bad input: a message naming the place, exit code 2.\n";

// "item 2 (bolt), record text character 20: ..."
RecordError Placed(const std::string& where, const RecordError& e, const char* what = nullptr) {
  // With no `what` the error's own words follow the place directly, as Decode wants when the place
  // is already the form ("lvl, ...").
  return RecordError::Plain(where + ", " + (what ? std::string(what) + " " : std::string()) + e.Describe());
}

// Untrusted text in a message: short and printable.
std::string Shown(std::string_view s) {
  // Every byte outside printable ASCII becomes '?', so control characters can't disturb a
  // terminal. The cut comes after 40 bytes: a 41-byte text shows its first 40 and "...", while one
  // of exactly 40 is shown whole.
  std::string out;
  for (size_t i = 0; i < s.size() && i < 40; ++i) out += (s[i] >= 0x20 && s[i] < 0x7f) ? s[i] : '?';
  return s.size() > 40 ? out + "..." : out;
}

// An underscore passes as well as letters and digits; an empty name doesn't. Neither ',' nor ':'
// can pass, which keeps a kind name from being mistaken for a separator in item or solution text.
bool IsKindName(std::string_view k) {
  if (k.empty()) return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char holds for bytes
  // above 0x7f on many platforms.
  for (char c : k)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// A record text read as a tree, with the JSON that gives it back.
RecordResult<Json> RecordJsonOf(std::string_view text, std::string_view rootClass, const std::string& where) {
  // The decoded bytes are kept beside the tree because Describe compares against them to choose
  // between plain and exact JSON. Each layer that fails names itself, so a bad Base64 character
  // and a badly formed record read differently in the message.
  auto bytes = Base64::Decode(text);
  if (!bytes) return Placed(where, bytes.error(), "record text");
  auto record = NrbfReader::Read(*bytes, rootClass);
  if (!record) return Placed(where, record.error(), "record");
  return RecordJson::Describe(*record, *bytes);
}

// Splits at the first ',' and checks the name before the record is touched. "bolt," is a valid
// item with a null record, and ItemText turns that null back into "bolt,".
RecordResult<Json> ItemJson(std::string_view piece, const std::string& where) {
  const size_t comma = piece.find(',');
  if (comma == std::string_view::npos) return RecordError::Plain(where + ": no ',' after the kind name");
  const std::string_view kind = piece.substr(0, comma);
  const std::string_view text = piece.substr(comma + 1);
  if (!IsKindName(kind))
    return RecordError::Plain(where + ": kind name \"" + Shown(kind) + "\" is not letters and digits");
  // From here on messages can carry the kind name as it is, since IsKindName has limited its
  // characters.
  const std::string named = where + " (" + std::string(kind) + ")";
  // Position is counted from 0 within this item, not within the whole solution. For "bolt,AB,C"
  // the first comma is at 4 and the second is at 2 in the remaining text, so the message says 4 +
  // 1 + 2 = 7.
  if (text.find(',') != std::string_view::npos)
    return RecordError::Plain(named + ": a second ',' at character " + std::to_string(comma + 1 + text.find(',')));
  Json j = Json::object();
  j["kind"] = std::string(kind);
  if (text.empty()) {
    j["record"] = nullptr;  // an object without a record component
    return j;
  }
  auto record = RecordJsonOf(text, {}, named);
  if (!record) return record.error();
  j["record"] = std::move(*record);
  return j;
}

// Each pass takes the text up to the next ':' and steps over it. For "a,:b,:" the items are cut at
// 2 and 5, and start ends at 6, the text's size, which stops the loop. Empty text gives an empty
// item list, not an error. Items are counted from 1 in messages, characters from 0.
RecordResult<Json> SolutionJson(std::string_view text) {
  Json items = Json::array();
  size_t start = 0;
  int n = 1;
  while (start < text.size()) {
    const size_t end = text.find(':', start);
    const std::string where = "item " + std::to_string(n);
    if (end == std::string_view::npos)
      return RecordError::Plain(where + " (from character " + std::to_string(start) + "): no ':' after it; every item of a solution ends with ':'");
    // A leading ':' or two in a row land here, because the separator is found right where the item
    // should begin.
    if (end == start) return RecordError::Plain(where + " (character " + std::to_string(start) + ") is empty");
    auto item = ItemJson(text.substr(start, end - start), where);
    if (!item) return item.error();
    items.push_back(std::move(*item));
    start = end + 1;
    ++n;
  }
  Json j = Json::object();
  j["form"] = "solution";
  j["items"] = std::move(items);
  return j;
}

// Builds "kind,Base64" without the closing ':', which Encode adds for solutions only. The record
// must be present even when there is none, as an explicit null, so a forgotten record isn't
// silently written as an empty one.
RecordResult<std::string> ItemText(const Json& item, const std::string& path) {
  if (!item.is_object()) return RecordError::Plain("JSON " + path + ": expected {\"kind\", \"record\"}");
  // Unknown keys are refused so that a misspelt field can't vanish unnoticed. "form" is let
  // through because Decode puts it in the same object as kind and record when it prints a single
  // item.
  for (const auto& [key, _] : item.items())
    if (key != "kind" && key != "record" && key != "form")
      return RecordError::Plain("JSON " + path + "." + key + ": not a field of an item");
  // The same name rule as in decoding: a kind holding ',' or ':' would produce text that splits in
  // the wrong place when read back.
  if (!item.contains("kind") || !item["kind"].is_string() || !IsKindName(item["kind"].get<std::string>()))
    return RecordError::Plain("JSON " + path + ".kind: expected a kind name of letters and digits");
  std::string text = item["kind"].get<std::string>() + ",";
  if (!item.contains("record")) return RecordError::Plain("JSON " + path + ".record: missing (null for no record)");
  if (item["record"].is_null()) return text;
  auto record = RecordJson::FromJson(item["record"], path + ".record");
  if (!record) return record.error();
  auto body = RecordText::Write(*record);
  if (!body) return RecordError::Plain("JSON " + path + ".record: " + body.error().Describe());
  return text + *body;
}

// Expects json["form"] to be a string already, which Encode has checked. Only "record" is used, so
// other keys, such as the "decoded" view of a level, have no effect on the text.
RecordResult<std::string> WholeRecordText(const Json& json, std::string_view cls) {
  if (!json.contains("record")) return RecordError::Plain("JSON record: missing");
  auto record = RecordJson::FromJson(json["record"], "record");
  if (!record) return record.error();
  // A well-formed record of another class would encode without trouble but under the wrong form,
  // so a "cloud" holding a CustomLevel is stopped here.
  if (record->className != cls)
    return RecordError::Plain("JSON record.class: a " + std::string(json["form"].get<std::string>()) + " holds " +
                              std::string(cls) + ", not " + record->className);
  auto text = RecordText::Write(*record);
  if (!text) return RecordError::Plain("JSON record: " + text.error().Describe());
  return std::move(*text);
}

// On failure the message has already gone to `err`, so callers only return their exit code. An
// empty name and "-" both mean the given input stream.
bool ReadAll(const std::string& file, std::istream& in, std::string& out, std::ostream& err) {
  if (file.empty() || file == "-") {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }
  // An ifstream opens a folder happily and then reads nothing from it.
  std::string why;
  if (!OutputFile::IsReadableFile(file, &why)) {
    err << "cogwork-records: cannot read " << Quote::Text(file) << ": it " << why << "\n";
    return false;
  }
  // Binary mode keeps the bytes as they are in the file, with no line-end translation on platforms
  // that do it.
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    err << "cogwork-records: cannot read " << Quote::Text(file) << "\n";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

// Writes the whole text or nothing: a good file already there stays until the new one is whole.
bool WriteOut(const std::string& file, const std::string& text, std::ostream& out, std::ostream& err) {
  if (file.empty() || file == "-") {
    out << text;
    return true;
  }
  std::string why;
  const std::string target = OutputFile::Resolve(file, &why);
  // An empty path is how Resolve reports a refusal; the reason is then in `why` and nothing has
  // been written.
  if (target.empty()) {
    err << "cogwork-records: cannot write " << Quote::Text(file) << ": it " << why << "\n";
    return false;
  }
  if (!LevelFiles::WriteAtomic(target, text, &why)) {
    err << "cogwork-records: " << Quote::Text(why) << "\n";
    return false;
  }
  return true;
}

// A pack level's JSON as the parser sees it; nothing (with the message said) when it is not JSON.
std::optional<Json> ParseJson(const std::string& input, const std::string& file, std::ostream& err) {
  // The parser throws on malformed text; catching it here lets the level commands treat bad JSON
  // like their other errors.
  try {
    return Json::parse(input);
  } catch (const Json::exception& e) {
    err << "cogwork-records: " << Quote::Text(file.empty() ? std::string("-") : file) << ": not JSON: " << e.what()
        << "\n";
    return std::nullopt;
  }
}

void SayNotes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& n : notes) err << "cogwork-records: note: " << n << "\n";
}

// Works in three stages: options and file names, reading, then one branch per command. `usage` is
// Run's own function, which prints the help and returns 2, so wrong calls end the same way in both
// places. Starts at argument 1 since 0 is the command.
int LevelCommand(const std::string& command, const std::vector<std::string>& args, std::istream& in,
                 std::ostream& out, std::ostream& err, const std::function<int(const std::string&)>& usage) {
  std::vector<std::string> files;
  std::optional<double> knob, longest;
  double margin = 1.0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option counts only with its own command: `unpack --knob 0` fails this test and falls
    // through to the unknown option branch. A lone "-" passes as a file name.
    if (((a == "--knob" || a == "--longest") && command == "pack") || (a == "--margin" && command == "frame")) {
      if (i + 1 >= args.size()) return usage(a + " needs a number");
      // Taking the next argument here, unseen by the option test, is what lets a negative value
      // such as `--knob -1` through.
      const std::string& v = args[++i];
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it can't use, so "0.5x" leaves `end` on the 'x' and is
      // refused. An empty argument would leave `end` on the terminator and needs its own test.
      // isfinite is needed for "nan", which would slip past the range checks because every
      // comparison with it is false.
      const bool ok = !v.empty() && end && *end == 0 && std::isfinite(d);
      if (a == "--knob") {
        if (!ok || d < -1 || d > 1) return usage("--knob " + Quote::Text(v) + ": a number from -1 to 1 expected");
        knob = d;
      } else if (a == "--longest") {
        if (!ok || d < 0.1 || d > 1000) return usage("--longest " + Quote::Text(v) + ": a length from 0.1 to 1000 expected");
        longest = d;
      } else {
        if (!ok || d < 0 || d > 20) return usage("--margin " + Quote::Text(v) + ": a number from 0 to 20 expected");
        margin = d;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return usage("unknown option " + Quote::Text(a));
    } else {
      files.push_back(a);
    }
  }
  // frame writes its result to standard output only, so it has no place for a second file. The
  // other two take an input and an optional output, and must name the input, with "-" for standard
  // input.
  const size_t most = command == "frame" ? 1 : 2;
  if (files.size() > most) return usage("too many files for " + command);
  if (command != "frame" && files.empty()) return usage(command + " needs an input file");
  const std::string file = files.empty() ? "" : files[0];
  const std::string target = files.size() > 1 ? files[1] : "";
  std::string input;
  if (!ReadAll(file, in, input, err)) return 2;
  const std::string named = Quote::Text(file.empty() ? std::string("-") : file);
  std::vector<std::string> notes;

  if (command == "pack") {
    if (input.size() > LevelFiles::kMaxFileSize) {
      err << "cogwork-records: " << named << ": too large to be a level file\n";
      return 2;
    }
    while (!input.empty() && (input.back() == '\n' || input.back() == '\r')) input.pop_back();
    auto level = CustomLevel::FromText(input);
    if (!level) {
      err << "cogwork-records: " << named << ": not a level file: " << level.error().Describe() << "\n";
      return 2;
    }
    auto json = LevelPack::FromCustomLevel(*level, knob, &notes);
    if (!json) {
      err << "cogwork-records: " << named << ": " << json.error().Describe() << "\n";
      return 2;
    }
    if (longest) {
      // Beside the tools, where a level file has it.
      Json kept = Json::object();
      // The JSON type keeps keys in the order they were added, so a plain assignment would put a
      // new key last. The object is copied key by key instead, giving "tools" directly followed by
      // "longestBlock".
      for (auto& [k, v] : json->items()) {
        kept[k] = v;
        if (k == "tools") kept["longestBlock"] = *longest;
      }
      *json = std::move(kept);
    }
    // Notes go to the error stream, apart from the JSON, which may be on its way to standard
    // output.
    SayNotes(notes, err);
    return WriteOut(target, LevelPack::Dump(*json), out, err) ? 0 : 2;
  }
  std::optional<Json> json = ParseJson(input, file, err);
  if (!json) return 2;
  std::string why;
  // GameLevel takes the ordinary JSON type while this tool holds the ordered one, so the level is
  // written out and parsed again. The last argument turns exceptions off.
  const nlohmann::json plain = nlohmann::json::parse(json->dump(), nullptr, false);
  // Frame and ToCustomLevel both rely on a level that passed this check; keep it ahead of them.
  if (!GameLevel::FromJson(plain, &why)) {
    err << "cogwork-records: " << named << ": not a pack level: " << why << "\n";
    return 2;
  }
  if (command == "frame") {
    const LevelPack::Framing f =
        LevelPack::Frame((*json)["levelShapes"], json->value("solution", std::string()), margin);
    Json j = Json::object();
    j["cameraPosition"] = {f.x, f.y, -50};
    j["cameraSize"] = f.size;
    out << j.dump() << "\n";
    return 0;
  }
  auto level = LevelPack::ToCustomLevel(*json, &notes);
  if (!level) {
    err << "cogwork-records: " << named << ": " << level.error().Describe() << "\n";
    return 2;
  }
  auto text = level->ToText();
  if (!text) {
    err << "cogwork-records: " << named << ": " << text.error().Describe() << "\n";
    return 2;
  }
  SayNotes(notes, err);
  return WriteOut(target, *text, out, err) ? 0 : 2;
}

// The binary type must be tested first: strings and arrays are settled by it, and only the
// remaining members are told apart by their primitive type. For "Array" the element class is given
// separately by Schema. A primitive beyond the three named shows as "?".
const char* TypeName(const RecordSchemas::Member& m) {
  if (m.binaryType == NrbfBinaryType::String) return "String";
  if (m.binaryType == NrbfBinaryType::Class) return "Array";
  switch (m.primitiveType) {
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Boolean: return "Boolean";
    default: return "?";
  }
}

// Skipped breaks out to the shared return, so a value outside the enum also gets a name. Having no
// default lets a compiler that checks switches point out a newly added pass.
const char* PassName(KindPass p) {
  switch (p) {
    case KindPass::Bodies: return "bodies";
    case KindPass::Connectors: return "connectors";
    case KindPass::Skipped: break;
  }
  return "skipped";
}

}  // namespace

Json RecordsTool::Schema() {
  Json kinds = Json::array();
  for (const KindRow& k : kinds::kTable) {
    Json j = Json::object();
    j["name"] = std::string(k.name);
    j["value"] = static_cast<int>(k.type);
    // Null marks a kind whose table row names no record class, matching the null record such an
    // item can carry.
    j["record"] = k.recordClass.empty() ? Json(nullptr) : Json(std::string(k.recordClass));
    j["pass"] = PassName(k.pass);
    j["playerPart"] = IsPlayerPart(k.type);
    kinds.push_back(std::move(j));
  }
  Json classes = Json::array();
  for (const RecordSchemas::Class& c : RecordSchemas::Game().classes()) {
    Json members = Json::array();
    for (const RecordSchemas::Member& m : c.members) {
      // A brace list of pairs that start with a string becomes a JSON object, not an array of
      // arrays.
      Json j{{"name", m.name}, {"type", TypeName(m)}};
      // The comma joins both assignments under the one condition, so "element" and "maxLength"
      // appear together and only on arrays.
      if (m.IsArray()) j["element"] = std::string(m.ElementClass()), j["maxLength"] = m.maxLength;
      members.push_back(std::move(j));
    }
    classes.push_back(Json{{"name", c.name}, {"library", c.library}, {"members", std::move(members)}});
  }
  Json j = Json::object();
  j["layers"] = Json{{"BuildObjectUp", Layers::BuildObjectUp}, {"BuildObjectDown", Layers::BuildObjectDown}};
  j["kinds"] = std::move(kinds);
  j["classes"] = std::move(classes);
  return j;
}

RecordResult<Json> RecordsTool::Decode(std::string_view text, std::string_view as) {
  // A saved text file may end with a line break; the records themselves never hold one.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string form(as);
  if (form.empty()) {
    // Neither ':' nor ',' belongs to the Base64 alphabet, so they tell the forms apart. ':' has to
    // be looked for first, because a solution's items hold commas too. "bolt," is an item,
    // "bolt,:" a solution of one item, and empty text a solution with none.
    if (text.find(':') != std::string_view::npos || text.empty())
      form = "solution";
    else if (text.find(',') != std::string_view::npos)
      form = "item";
    else
      form = "record";  // a level file or a cloud record: the class tells
  }
  if (form == "solution") return SolutionJson(text);
  if (form == "item") {
    if (text.find(':') != std::string_view::npos)
      return RecordError::Plain("item: holds ':' at character " + std::to_string(text.find(':')) +
                                " (a solution string? leave out --as item)");
    auto item = ItemJson(text, "item");
    if (!item) return item.error();
    Json j = Json::object();
    j["form"] = "item";
    for (auto& [k, v] : item->items()) j[k] = v;
    return j;
  }
  if (form == "lvl" || form == "cloud" || form == "record") {
    // An undecided "record" has no class to ask for yet. Its class name, known once it is read,
    // settles the form further down.
    const std::string_view cls = form == "lvl" ? "CustomLevel" : form == "cloud" ? "LevelsSerialize" : "";
    auto bytes = Base64::Decode(text);
    if (!bytes) return Placed(form == "record" ? "record text" : form, bytes.error());
    auto record = NrbfReader::Read(*bytes, cls);
    if (!record) return Placed(form == "record" ? "record text" : form, record.error());
    if (form == "record") {
      if (record->className == "CustomLevel")
        form = "lvl";
      else if (record->className == "LevelsSerialize")
        form = "cloud";
      else
        return RecordError::Plain("a bare " + record->className + " record: give it with its kind, as an item \"kind,Base64\"");
    }
    Json j = Json::object();
    j["form"] = form;
    j["record"] = RecordJson::Describe(*record, *bytes);
    if (form == "lvl") {
      // The layout and the machine are solution strings inside the record: shown decoded as
      // well, for reading (encode takes the record).
      auto level = CustomLevel::FromText(text);
      if (!level) return Placed("lvl", level.error());
      Json decoded = Json::object();
      // The first pair spells out its type so that the list's element type can be deduced; the
      // second then converts to it. The pointers avoid copying the two strings.
      for (const auto& [key, part] : {std::pair<const char*, const std::string*>{"level", &level->level},
                                      {"solution", &level->solution}}) {
        // One malformed item in either string fails the whole decode, even though the record
        // itself was read without error.
        auto items = SolutionJson(*part);
        if (!items) return Placed(std::string("lvl ") + key, items.error());
        decoded[key] = (*items)["items"];
      }
      j["decoded"] = std::move(decoded);
    }
    return j;
  }
  return RecordError::Plain("unknown form \"" + Shown(form) + "\" (item, solution, lvl or cloud)");
}

// Undoes Decode by the "form" key, which must be present; it isn't guessed from the other fields.
RecordResult<std::string> RecordsTool::Encode(const Json& json) {
  if (!json.is_object() || !json.contains("form") || !json["form"].is_string())
    return RecordError::Plain("JSON form: expected \"item\", \"solution\", \"lvl\" or \"cloud\"");
  const std::string form = json["form"].get<std::string>();
  if (form == "item") return ItemText(json, "(item)");
  if (form == "solution") {
    if (!json.contains("items") || !json["items"].is_array())
      return RecordError::Plain("JSON items: expected an array of items");
    std::string text;
    const Json& items = json["items"];
    for (size_t i = 0; i < items.size(); ++i) {
      auto item = ItemText(items[i], "items[" + std::to_string(i) + "]");
      if (!item) return item.error();
      // Every item gets its ':', the last one included, since SolutionJson refuses an item without
      // one. An empty array gives empty text.
      text += *item;
      text += ':';
    }
    return text;
  }
  if (form == "lvl") return WholeRecordText(json, "CustomLevel");
  if (form == "cloud") return WholeRecordText(json, "LevelsSerialize");
  return RecordError::Plain("JSON form: \"" + Shown(form) + "\" is not item, solution, lvl or cloud");
}

int RecordsTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // Returns the exit code so that callers can report and leave in one statement. With an empty
  // reason only the help text is printed.
  const auto usage = [&](const std::string& why) {
    if (!why.empty()) err << "cogwork-records: " << why << "\n";
    err << kUsage;
    return 2;
  };
  if (args.empty()) return usage("");
  const std::string& command = args[0];
  if (command == "-h" || command == "--help") {
    out << kUsage;
    return 0;
  }
  if (command == "pack" || command == "unpack" || command == "frame") return LevelCommand(command, args, in, out, err, usage);
  if (command == "schema") {
    if (args.size() > 1) return usage("schema takes no arguments");
    out << Schema().dump(2) << "\n";
    return 0;
  }
  if (command != "decode" && command != "encode") return usage("unknown command \"" + command + "\"");
  std::string as, file;
  bool haveFile = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--as" && command == "decode") {
      if (i + 1 >= args.size()) return usage("--as needs item, solution, lvl or cloud");
      as = args[++i];
      // Decode also accepts "record" as a form, its own name for text whose class must decide, so
      // the option is held to the four public names here.
      if (as != "item" && as != "solution" && as != "lvl" && as != "cloud")
        return usage("--as " + as + ": expected item, solution, lvl or cloud");
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return usage("unknown option " + args[i]);
    } else if (haveFile) {
      // A separate flag is used because the name itself may be empty: an empty argument still
      // counts as the one input file and reads standard input.
      return usage("more than one input file");
    } else {
      file = args[i];
      haveFile = true;
    }
  }
  std::string input;
  if (!ReadAll(file, in, input, err)) return 2;

  if (command == "decode") {
    auto json = Decode(input, as);
    if (!json) {
      err << "cogwork-records: " << json.error().Describe() << "\n";
      return 2;
    }
    // JSON strings must be UTF-8, and by default dump throws on bytes that aren't. The replace
    // handler prints a replacement character instead, so odd text in a record can't end the
    // program.
    out << json->dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
  }
  // The JSON parser reports by exception; it ends here, with its line and column.
  Json json;
  try {
    json = Json::parse(input);
  } catch (const Json::exception& e) {
    err << "cogwork-records: JSON: " << e.what() << "\n";
    return 2;
  }
  auto text = Encode(json);
  if (!text) {
    err << "cogwork-records: " << text.error().Describe() << "\n";
    return 2;
  }
  out << *text;
  return 0;
}

}  // namespace cw
