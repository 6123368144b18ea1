#include "fonpick/run.h"

#include <memory>

#include "dos/console.h"
#include "dos/file.h"
#include "fonpick/codes.h"
#include "fonpick/config.h"
#include "fonpick/number.h"
#include "fonpick/pick.h"
#include "shared/text.h"
#include "shared/usage.h"

namespace fonpick {

namespace {

const size_t kJoinLimit = 25;
const char kFonExt[] = ".FON";

bool isoption(const std::string& word) {
  return word.size() >= 2 && (word[0] == '/' || word[0] == '-') &&
         (word[1] == 'F' || word[1] == 'f');
}

// Reads the phone directory and writes the dial file; the exit status.
int pick(const std::string& fonpath, const std::string& key, long maxbaud,
         const Codes& codes) {
  std::unique_ptr<dos::File> fon;
  dos::Status opened = dos::File::open(fonpath, dos::Mode::read, false, &fon);
  if (!fon) {
    dos::print("Phone directory file " + fonpath + " was not found!\n");
    if (!opened.notfound() && opened.errnum() != EISDIR) dos::eprint(opened.message() + "\n");
    return -2;
  }
  Picker p;
  p.key = key;
  p.level = baudlevel(maxbaud);
  scan(*fon, p);
  // A read that fails is no end of the directory: nothing is written then.
  dos::Status read = fon->close();
  if (!read.ok()) {
    dos::eprint(read.message() + "\n");
    return -1;
  }
  if (p.sel.numbers.empty()) return 0;
  int status = writedial(p.sel, codes);
  return status != 0 ? status : static_cast<int>(p.sel.numbers.size());
}

}  // namespace

Command parsecommand(const std::vector<std::string>& args) {
  Command cmd;
  size_t first = 1;
  if (args.size() > 1 && isoption(args[1])) {
    std::string name = args[1].substr(2);
    cmd.fonpath = name.substr(0, name.find('.')) + kFonExt;
    first = 2;
  }
  if (first < args.size()) cmd.words.assign(args.begin() + static_cast<long>(first), args.end());
  return cmd;
}

std::string usagetext(const std::string&) {
  return usage::line("FONPICK$", "[/Fphonedir] <BBSname>") +
         "        If used, /Fphonedir must be first).";
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    dos::print(usagetext(std::string()));
    return -1;
  }
  Command cmd = parsecommand(args);
  if (cmd.fonpath.size() > kMostFonName + sizeof kFonExt - 1) {
    dos::print("Phone directory name " + cmd.fonpath + " is too long!\n");
    return -2;
  }
  std::string key = text::makekey(cmd.words, kJoinLimit);
  std::optional<long> maxbaud = readmaxbaud();
  if (!maxbaud) return -1;
  Codes codes;
  dos::Status coded = readcodes("TX.LD", codes);
  if (!coded.ok()) {
    dos::eprint(coded.message() + "\n");
    return -1;
  }
  return pick(cmd.fonpath, key, *maxbaud, codes);
}

}  // namespace fonpick
