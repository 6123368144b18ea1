// The upload list builder's run: upsift$ <BBS name>.
//
// Makes the BBS key from the name, reads the download and upload
// directories from TELIX.CNF, reads the push list PUSH.LST and looks its
// files up, drops every file that the catalog CAT\<key> lists, and writes
// the rest to the upload list <key>.UL. All files are in the current
// directory, which must be the Telix directory.
#ifndef OMBRIX_UPSIFT_RUN_H_
#define OMBRIX_UPSIFT_RUN_H_

#include <string>
#include <vector>

namespace upsift {

// The highest exit status that counts files: on DOS 255 reads as a failure
// and 256 as nothing to upload.
constexpr int kMostStatus = 254;

// Runs the program on its command line (argument 0 first). Gives the number
// of files in the upload list, at most kMostStatus, or -1 on failure after
// printing one message.
int run(const std::vector<std::string>& args);

// The usage text, for the program started as |self|.
std::string usagetext(const std::string& self);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_RUN_H_
