#include "upsift/reader.h"

#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"

namespace upsift {

namespace {

// The characters of |s| above code 32, in order.
std::string visible(const std::string& s) {
  std::string out;
  for (char c : s)
    if (static_cast<unsigned char>(c) > 32) out += c;
  return out;
}

// True when the last component of |namepart| is a name of its own: the
// host takes "/" for a separator too, and an empty last component, "." or
// ".." would reach a file through its folder's entry, so that the name part
// written to the upload list and matched against the catalog would not be
// the file's name.
bool ownname(const std::string& namepart) {
  size_t slash = namepart.find_last_of('/');
  std::string last = slash == std::string::npos ? namepart : namepart.substr(slash + 1);
  return !last.empty() && last != "." && last != "..";
}

bool tryfile(const std::string& dir, dos::Folder& folder, const std::string& name,
             std::string& dirpart) {
  dirpart = dir;
  return folder.hasfile(name);
}

// Reads and classifies the next line; false at the end of the push list.
bool nextline(PushReader& r) {
  std::string_view seen;
  if (!r.in.nextview(seen)) return false;
  r.line.assign(seen);
  r.kind = classify(r.line, r.held);
  return true;
}

// Looks up the file line waiting in the reader; tells the user when it is
// refused. Gives the new node, or nothing.
std::optional<Node> takefile(PushReader& r) {
  if (r.in.wascut()) {
    dos::print("Line too long in PUSH.LST, skipped: " + r.line + "\n");
    return std::nullopt;
  }
  std::string name, dir;
  Found found = findfile(r.line, r.dirs, r.folders, name, dir);
  if (found == Found::toolong)
    dos::print("Name too long in PUSH.LST, skipped: " + r.line + "\n");
  if (found != Found::yes) return std::nullopt;
  return makenode(name, dir, r.held);
}

}  // namespace

Kind classify(std::string& line, std::optional<std::string>& held) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return Kind::other;
  size_t i = 0;
  while (i < colon && static_cast<unsigned char>(line[i]) <= 32) ++i;
  unsigned char c = text::upchar(static_cast<unsigned char>(line[i]));
  line.erase(0, colon + 1);  // the text after the colon, in place
  if (c == 'F') {
    text::upstring(line);
    line = visible(line);
    return Kind::file;
  }
  if (c == 'P' || c == 'N') held = line;
  return c == 'D' ? Kind::description : Kind::other;
}

Found findfile(const std::string& nametext, const Dirs& dirs, std::string& namepart,
               std::string& dirpart) {
  Folders folders(dirs);
  return findfile(nametext, dirs, folders, namepart, dirpart);
}

Found findfile(const std::string& nametext, const Dirs& dirs, Folders& folders,
               std::string& namepart, std::string& dirpart) {
  int slash = text::lastpos(nametext, '\\');
  namepart = nametext.substr(static_cast<size_t>(slash + 1));
  dirpart = nametext.substr(0, static_cast<size_t>(slash + 1));
  if (namepart.size() > kNameLimit || dirpart.size() > kDirLimit) return Found::toolong;
  if (!ownname(namepart)) return Found::no;
  if (slash >= 0) return dos::isfile(nametext) ? Found::yes : Found::no;
  if (tryfile(dirs.up, folders.up, namepart, dirpart) ||
      tryfile(dirs.down, folders.down, namepart, dirpart))
    return Found::yes;
  return Found::no;
}

void readdesc(PushReader& r, Node& node) {
  for (;;) {
    if (!nextline(r)) {
      r.kind = Kind::other;
      return;
    }
    if (r.kind != Kind::description) return;
    node.desc.push_back(r.line);
  }
}

bool readpushlist(PushReader& r, UploadSet& set) {
  bool any = false;
  for (;;) {
    if (r.kind != Kind::file && !nextline(r)) return any;
    if (r.kind != Kind::file) continue;
    r.kind = Kind::other;
    std::optional<Node> node = takefile(r);
    if (!node) continue;
    Node* stored = set.add(std::move(*node));
    any = true;
    if (stored) readdesc(r, *stored);
  }
}

}  // namespace upsift
