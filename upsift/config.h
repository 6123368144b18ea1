// The download and upload directories from Telix's configuration file.
//
// A line holding "downdir=" (found anywhere in it, case as written) gives
// the download directory; the first line after it holding "updir=" gives
// the upload directory. A value is taken at a fixed offset from the start
// of its line, just after the opening quote of `downdir="` or `updir="`,
// cut with strip() and ended with one backslash.
#ifndef OMBRIX_UPSIFT_CONFIG_H_
#define OMBRIX_UPSIFT_CONFIG_H_

#include <string>

#include "dos/file.h"
#include "upsift/failure.h"

namespace upsift {

// The longest directory a file node holds, its final backslash included.
constexpr size_t kDirLimit = 59;

struct Dirs {
  std::string down;  // ends in a backslash
  std::string up;    // ends in a backslash
};

// The directory value of |line| (as read, line end included): its text
// from |offset| on (empty when the line is shorter), cut with strip(), with
// a backslash appended unless it ends in one already.
std::string dirvalue(const std::string& line, size_t offset);

// Reads both directories from the open TELIX.CNF into |dirs|. Fails on a
// key that is missing, a directory longer than kDirLimit with its
// backslash, and a read that fails (before either of those).
Outcome readdirs(dos::File& cnf, Dirs& dirs);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_CONFIG_H_
