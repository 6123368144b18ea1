// Text lines as the upload list builder reads them from every input file:
// in pieces of at most 159 characters, each ending at its first zero byte,
// with the trailing blanks and control characters cut.
#ifndef OMBRIX_UPSIFT_LINES_H_
#define OMBRIX_UPSIFT_LINES_H_

#include <string>

#include "dos/file.h"

namespace upsift {

// The most characters one read takes; the line end counts among them, and
// the rest of a longer line arrives as a line of its own.
constexpr size_t kLineLimit = 159;

// Reads the lines of one open text file.
class LineReader {
 public:
  explicit LineReader(dos::File& file) : file_(file) {}

  // The next line: at most kLineLimit characters, cut at a zero byte, then
  // trimmed with text::trimend(). False at the end of the file.
  bool readline(std::string& line);

  // True when the line last read may have been cut short: it filled the
  // limit, and the next piece of the same line holds a character above code
  // 32 or fills the limit too. A line that fills the limit and then ends,
  // or ends after a few more blanks, is not cut.
  bool wascut() const { return cut_; }

 private:
  bool nextpiece(std::string& piece);

  dos::File& file_;
  std::string piece_;  // the piece being made a line, kept for its room
  std::string ahead_;  // the next piece, read to learn whether one was cut
  bool haveahead_ = false;
  bool cut_ = false;
};

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_LINES_H_
