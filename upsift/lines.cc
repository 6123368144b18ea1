#include "upsift/lines.h"

#include "shared/text.h"

namespace upsift {

namespace {

// True when more of the same line follows |piece|.
bool unfinished(const std::string& piece) {
  return piece.size() == kLineLimit && piece.back() != '\n';
}

bool visible(const std::string& piece) {
  for (char c : piece)
    if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}

}  // namespace

bool LineReader::nextpiece(std::string& piece) {
  if (!haveahead_) return file_.readline(piece, kLineLimit);
  piece.swap(ahead_);
  haveahead_ = false;
  return true;
}

void LineReader::settle() {
  if (given_ > 0) file_.take(ends_[given_ - 1]);
  found_ = given_ = 0;
}

bool LineReader::readline(std::string& line) {
  settle();
  if (!nextpiece(piece_)) return false;
  cut_ = false;
  if (unfinished(piece_)) {
    haveahead_ = file_.readline(ahead_, kLineLimit);
    cut_ = haveahead_ && (visible(ahead_) || unfinished(ahead_));
  }
  // A line ends at its first zero byte.
  line.assign(piece_, 0, piece_.find('\0'));
  text::trimend(line);
  return true;
}

bool LineReader::nextview(std::string_view& line) {
  if (given_ == found_ && !haveahead_) {
    settle();
    block_ = file_.buffered();
    if (block_.empty()) return false;  // the end, or a failure: nothing more is read
    found_ = dos::plainlines(block_, kLineLimit, ends_, kAtOnce);
  }
  if (given_ == found_) {
    if (!readline(text_)) return false;
    line = text_;
    return true;
  }
  cut_ = false;
  size_t start = given_ > 0 ? ends_[given_ - 1] : 0;
  size_t end = ends_[given_++] - 1;  // the line feed
  if (end > start && block_[end - 1] == '\r') --end;
  // As trimline() leaves it: an empty line is the one line end.
  if (end == start) {
    line = "\n";
    return true;
  }
  while (end - start > 1 && static_cast<unsigned char>(block_[end - 1]) <= 32) --end;
  line = block_.substr(start, end - start);
  return true;
}

}  // namespace upsift
