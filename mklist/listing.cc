#include "mklist/listing.h"

#include <algorithm>

#include "shared/text.h"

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

bool readline(dos::File& file, std::string& line) {
  if (!file.readline(line, kLineLimit)) return false;
  line.erase(std::min(line.find('\0'), line.size()));
  text::trimend(line);
  return true;
}

}  // namespace mklist
