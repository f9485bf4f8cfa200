#include "engines/common/dictionary_file.h"

#include <cstring>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace engines {

bool ReadDictionaryFile(const std::string& path, Dictionary::Volume& volume, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the dictionary file " + path;
    return false;
  }
  Dictionary::Volume read;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    if (equals == std::string::npos || !IsValidKey(key) ||
        !IsValidTranslation(line.substr(equals + 1))) {
      error = path + ", line " + std::to_string(number) + ": not a \"word=translation\" entry";
      return false;
    }
    read[platform::LowerAnsi(key)] = DictionaryEntry{key, line.substr(equals + 1)};
  }
  if (in.bad()) {
    error = "cannot read the dictionary file " + path;
    return false;
  }
  volume = std::move(read);
  return true;
}

bool WriteDictionaryFile(const std::string& path, const Dictionary::Volume& volume,
                         std::string& error) {
  std::string content = "; pronunciation dictionary: one \"word=translation\" a line\r\n";
  for (const auto& [folded, entry] : volume) content += entry.key + "=" + entry.translation + "\r\n";
  if (const int code = platform::ReplaceFile(path, content); code != 0) {
    error = "cannot write the dictionary file " + path + ": " + std::strerror(code);
    return false;
  }
  return true;
}

}  // namespace engines
