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

bool LineReader::readline(std::string& line) {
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

}  // namespace upsift
