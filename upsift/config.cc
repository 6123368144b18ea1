#include "upsift/config.h"

#include "shared/text.h"
#include "upsift/lines.h"

namespace upsift {

namespace {

// Reads lines until one holds |key|; false at the end of the file.
bool findkey(dos::File& cnf, const std::string& key, std::string& line) {
  while (cnf.readline(line, kLineLimit)) {
    text::cutzero(line);
    if (text::strpos(line, key) >= 0) return true;
  }
  return false;
}

// Reads the directory |what| ("Download" or "Upload") names.
Outcome readone(dos::File& cnf, const std::string& key, const std::string& what,
                std::string& dir) {
  std::string line;
  if (!findkey(cnf, key, line)) return {Failure::nodir, what};
  // The value starts after the key and its opening quote.
  dir = dirvalue(line, key.size() + 1);
  if (dir.size() > kDirLimit) return {Failure::dirlong, what};
  return Outcome();
}

}  // namespace

std::string dirvalue(const std::string& line, size_t offset) {
  std::string value = offset < line.size() ? line.substr(offset) : "";
  int last = text::strip(value);
  if (last < 0 || value[static_cast<size_t>(last)] != '\\') value += '\\';
  return value;
}

Outcome readdirs(dos::File& cnf, Dirs& dirs) {
  Outcome o = readone(cnf, "downdir=", "Download", dirs.down);
  if (o.ok()) o = readone(cnf, "updir=", "Upload", dirs.up);
  return cnf.status().ok() ? o : Outcome::fromhost(cnf.status());
}

}  // namespace upsift
