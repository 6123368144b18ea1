#include "upsift/lines.h"

#include "shared/text.h"

namespace upsift {

void trimline(std::string& line) {
  while (line.size() > 1 && static_cast<unsigned char>(line.back()) <= 32)
    line.pop_back();
}

bool LineReader::nextpiece(std::string& piece) {
  if (!haveahead_) return file_.readline(piece, kLineLimit);
  piece.swap(ahead_);
  haveahead_ = false;
  return true;
}

bool LineReader::readline(std::string& line) {
  std::string piece;
  cut_ = false;
  if (!nextpiece(piece)) return false;
  if (piece.size() == kLineLimit && piece.back() != '\n') {
    haveahead_ = file_.readline(ahead_, kLineLimit);
    cut_ = haveahead_ && ahead_ != "\n";
  }
  line = text::cstr(piece);
  trimline(line);
  return true;
}

}  // namespace upsift
