#include "persistence/FileHelper.h"

#include <fstream>

#include "persistence/LevelFiles.h"
#include "platform/log/Log.h"
#include "platform/store/DataPaths.h"

namespace cw {

namespace {
std::string PathOf(const std::string& fileName) { return DataPaths::DataDir() + "/" + fileName + ".gdt"; }
}  // namespace

void FileHelper::SaveFile(const std::string& fileName, const std::string& fileData) {
  std::string error;
  if (!LevelFiles::WriteAtomic(PathOf(fileName), fileData + "\n", &error)) Log::Warn("FileHelper: %s", error.c_str());
}

std::string FileHelper::LoadFile(const std::string& fileName) {
  std::ifstream in(PathOf(fileName), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  return line;
}

}  // namespace cw
