/*
 * Collects the run's state as JSON from built-in fields and registered providers, and writes it to
 * a file. Providers are called anew for each Build, so the result shows the moment of the call.
 */
#include "app/StateWriter.h"

#include <fstream>
#include <map>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace cw {

namespace {
// Created on first use, so a provider can be registered at any point of startup. Adding a key
// again replaces its provider.
std::map<std::string, StateWriter::Provider>& Providers() {
  static std::map<std::string, StateWriter::Provider> p;
  return p;
}
}  // namespace

void StateWriter::AddProvider(const std::string& key, Provider p) { Providers()[key] = std::move(p); }

nlohmann::json StateWriter::Build() {
  nlohmann::json j;
  Scene* s = SceneManager::Current();
  j["scene"] = s ? s->name() : "";
  j["frame"] = Time::frameCount;
  j["time"] = Time::time;
  for (auto& [k, p] : Providers()) {
    nlohmann::json v = p();
    // Runs after the built-in fields, so a provider keyed "scene", "frame" or "time" would
    // overwrite them.
    if (!v.is_null()) j[k] = std::move(v);
  }
  return j;
}

bool StateWriter::WriteFile(const std::string& path) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    Log::Error("cannot write state file %s", path.c_str());
    return false;
  }
  f << Build().dump(2) << "\n";
  return static_cast<bool>(f);
}

}  // namespace cw
