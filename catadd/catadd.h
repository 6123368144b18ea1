// The catalog updater: appends the capture of a call, LOG\TEMP.OMX, to the
// BBS's log LOG\<key> and its file-listing lines to the BBS's catalog
// CAT\<key>.
#ifndef OMBRIX_CATADD_CATADD_H_
#define OMBRIX_CATADD_CATADD_H_

#include <string>
#include <vector>

namespace catadd {

// Runs the program on its command line (argument 0 first). Gives 0 when the
// run completed, -1 on every failure. Standard output gets nothing but the
// usage text; each failure is told in one line on standard error.
int run(const std::vector<std::string>& args);

// The usage text, for the program started as |self|.
std::string usagetext(const std::string& self);

// True when |key| (folded) can name a file below LOG and CAT: no path
// separator or drive colon, not "." or "..", at most 61 characters (the
// 66-byte path buffers), and not the capture file's own name.
bool safekey(const std::string& key);

}  // namespace catadd

#endif  // OMBRIX_CATADD_CATADD_H_
