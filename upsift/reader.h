// The push list reader.
//
// A push list line's kind is set by its first colon and by the first
// character above code 32 before it, folded: F a file line, D a description
// line, P or N an attached-text line, anything else (or no such character,
// or no colon) an other line. The description lines of a file follow its
// file line directly; an attached text goes to the next file that is found.
#ifndef OMBRIX_UPSIFT_READER_H_
#define OMBRIX_UPSIFT_READER_H_

#include <optional>
#include <string>

#include "dos/find.h"
#include "upsift/config.h"
#include "upsift/lines.h"
#include "upsift/node.h"
#include "upsift/uploadset.h"

namespace upsift {

enum class Kind { other, file, description };

// Classifies |line| and rewrites it to the line's content: for a file line
// the characters after the colon above code 32, folded to upper case; for
// any other line with a colon the text after it, unchanged. An
// attached-text line also replaces |held| with its text.
Kind classify(std::string& line, std::optional<std::string>& held);

enum class Found { yes, no, toolong };

// Looks up the file that the file line's content |nametext| names: with a
// directory part only there, else in the upload directory, then in the
// download directory. Only plain files count. Fills |namepart| and
// |dirpart| (the directory, ending in a backslash). A name part over
// kNameLimit or a directory part over kDirLimit characters is refused as
// too long, without a look-up. A name part that is not the file's own name
// (its last component, after any "/", empty, "." or "..") names no file.
Found findfile(const std::string& nametext, const Dirs& dirs, std::string& namepart,
               std::string& dirpart);

// The upload and the download directory, each read once for a whole push
// list.
struct Folders {
  explicit Folders(const Dirs& d) : up(d.up), down(d.down) {}
  dos::Folder up, down;
};

// The same, looking in |folders| (made from |dirs|).
Found findfile(const std::string& nametext, const Dirs& dirs, Folders& folders,
               std::string& namepart, std::string& dirpart);

// The reader's state for one pass over the open push list.
struct PushReader {
  PushReader(LineReader& input, const Dirs& d) : in(input), dirs(d), folders(d) {}

  LineReader& in;
  const Dirs& dirs;
  Folders folders;
  std::string line;                  // the line last read, as classified
  Kind kind = Kind::other;           // the kind of the line waiting in |line|
  std::optional<std::string> held;   // the attached text for the next file
};

// Reads the description lines that follow |node|'s file line into it; the
// first line of another kind is left waiting in the reader.
void readdesc(PushReader& reader, Node& node);

// Reads the whole push list into |set|. False when it names no file that
// was found. A file line that is too long, or that was cut at the line
// limit, is skipped with a message.
bool readpushlist(PushReader& reader, UploadSet& set);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_READER_H_
