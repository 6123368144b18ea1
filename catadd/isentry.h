// The file-entry test of the catalog updater: which captured lines go into
// a BBS's catalog.
#ifndef OMBRIX_CATADD_ISENTRY_H_
#define OMBRIX_CATADD_ISENTRY_H_

#include <string_view>

namespace catadd {

// True when |line| (without its line end) is a line of a file listing worth
// keeping: a file entry (after an optional marker, a name of at most 12
// characters with no blank and its first dot among its last four
// characters) or a continuation line (first visible character beyond column
// 30, and no "Uploaded by" anywhere). Bytes compare unsigned; nothing is
// folded.
bool isentry(std::string_view line);

}  // namespace catadd

#endif  // OMBRIX_CATADD_ISENTRY_H_
