/*
 * Builds the listing's file name from the command-line words and hands over its text piece by
 * piece, trimmed of trailing blanks and control bytes.
 */
#include "mklist/listing.h"

#include <algorithm>

namespace mklist {

std::string upcase(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string listingname(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (joined.size() + word.size() > kJoinLimit) break;
    joined += word;
  }
  std::string name;
  for (char c : upcase(joined))
    if (c != ' ' && name.size() < kNameLimit) name += c;
  return name;
}

void cutend(std::string& line) {
  while (line.size() > 1 && static_cast<unsigned char>(line.back()) <= 32)
    line.pop_back();
}

bool readline(dos::File& file, std::string& line) {
  if (!file.readline(line, kLineLimit)) return false;
  // Without a zero byte find() gives npos, and erase(npos) would throw; min() turns that into
  // erasing nothing.
  line.erase(std::min(line.find('\0'), line.size()));
  cutend(line);
  return true;
}

}  // namespace mklist
