// dnsift$, the download list builder. Started with the BBS name in the
// Telix directory, it gathers the wanted names from WISH.LST and from the
// companion program's request files, drops those that DOWNLOAD shows
// (rewriting WISH.LST and deleting the request files they came from), and
// writes the first CAT\<key> line of every wanted name left into <key>.DL.
//
// Exit code: the number of lines in <key>.DL, at most 254 (on DOS 255 would
// read as a failure and 256 as nothing to download); 0 also when every
// wanted file was downloaded; -1 on a failure, after one line of message in
// most cases.
#ifndef OMBRIX_DNSIFT_RUN_H_
#define OMBRIX_DNSIFT_RUN_H_

#include <string>
#include <vector>

namespace dnsift {

// The BBS key from the words of the BBS name: joined while they keep within
// 64 characters, folded, cut at the first "D:", then the first 8 letters.
std::string bbskey(const std::vector<std::string>& words);

// The whole run; |args| is the command line, argument 0 first.
int run(const std::vector<std::string>& args);

// The usage text, for the program started as |self|.
std::string usagetext(const std::string& self);

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_RUN_H_
