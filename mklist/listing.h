// The listing's name from the command line, and the reading of its lines.
#ifndef OMBRIX_MKLIST_LISTING_H_
#define OMBRIX_MKLIST_LISTING_H_

#include <string>
#include <vector>

#include "dos/file.h"

namespace mklist {

// The most characters that the joined words may hold.
constexpr size_t kJoinLimit = 64;
// The most characters of the listing name that are kept.
constexpr size_t kNameLimit = 13;
// The most characters of a line read at once; a longer line arrives in
// pieces.
constexpr size_t kLineLimit = 159;

// The listing's file name from the words after the program name: joined
// with text::joinwords() within kJoinLimit, upper-cased with
// text::upascii(), blanks removed, cut to kNameLimit characters.
std::string listingname(const std::vector<std::string>& words);

// Reads the next piece of at most kLineLimit characters from |file| into
// |line|, keeps what stands before a zero byte (as the line's text ends
// there), and cuts its end with text::trimend(). An empty line thus stays
// the one line end "\n". False at the end of the file.
bool readline(dos::File& file, std::string& line);

}  // namespace mklist

#endif  // OMBRIX_MKLIST_LISTING_H_
