/*
 * Builds the listing's name from the command-line words and hands doline() its lines already cut
 * and trimmed.
 */
#include "mklist/listing.h"

#include "shared/text.h"

namespace mklist {

std::string listingname(const std::vector<std::string>& words) {
  std::string joined = text::joinwords(words, kJoinLimit);
  text::upascii(joined);
  std::string name;
  for (char c : joined)
    if (c != ' ' && name.size() < kNameLimit) name += c;
  return name;
}

bool readline(dos::File& file, std::string& line) {
  if (!file.readline(line, kLineLimit)) return false;
  // Cut first, so that blanks before the zero byte are trimmed too.
  text::cutzero(line);
  text::trimend(line);
  return true;
}

}  // namespace mklist
