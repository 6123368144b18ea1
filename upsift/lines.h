// Text lines as the upload list builder reads them from every input file:
// in pieces of at most 159 characters, each ending at its first zero byte,
// with the trailing blanks and control characters cut.
#ifndef OMBRIX_UPSIFT_LINES_H_
#define OMBRIX_UPSIFT_LINES_H_

#include <string>
#include <string_view>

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

  // The same line, seen where it stands: a plain line (see
  // dos::plainlines) in the file's read buffer, with no copy; any other
  // through readline(). Good until the next call. A plain line is whole,
  // never cut.
  bool nextview(std::string_view& line);

  // True when the line last read may have been cut short: it filled the
  // limit, and the next piece of the same line holds a character above code
  // 32 or fills the limit too. A line that fills the limit and then ends,
  // or ends after a few more blanks, is not cut.
  bool wascut() const { return cut_; }

 private:
  static constexpr size_t kAtOnce = 256;  // plain lines sought at once

  bool nextpiece(std::string& piece);
  // Takes the plain lines that nextview() gave from the file's buffer and
  // forgets the ones it found but did not give yet.
  void settle();

  dos::File& file_;
  std::string_view block_;  // the read buffer that ends_ is in
  size_t ends_[kAtOnce];    // where each plain line found in it ends
  size_t found_ = 0;        // how many were found
  size_t given_ = 0;        // how many nextview() gave
  std::string text_;        // the line nextview() read with readline()
  std::string piece_;  // the piece being made a line, kept for its room
  std::string ahead_;  // the next piece, read to learn whether one was cut
  bool haveahead_ = false;
  bool cut_ = false;
};

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_LINES_H_
