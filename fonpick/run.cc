/*
 * Makes one pass over Telix's files: the baud limit is read first, then the codes, then the phone
 * directory, and the dial file is written last. Each step gives an Outcome, and the first that is
 * not ok keeps the later steps from running. report() turns that one into a message and a negative
 * status; otherwise the status is the number of entries taken.
 */
#include "fonpick/run.h"

#include <memory>

#include "dos/console.h"
#include "dos/file.h"
#include "fonpick/codes.h"
#include "fonpick/config.h"
#include "fonpick/failure.h"
#include "fonpick/number.h"
#include "fonpick/pick.h"
#include "shared/text.h"
#include "shared/usage.h"

namespace fonpick {

namespace {

// As long as the name field of a directory record, 25 bytes.
const size_t kJoinLimit = 25;
const char kFonExt[] = ".FON";

bool isoption(const std::string& word) {
  return word.size() >= 2 && (word[0] == '/' || word[0] == '-') &&
         (word[1] == 'F' || word[1] == 'f');
}

// Reads the phone directory and writes the dial file; the number of
// entries taken in |*taken|.
Outcome pick(const std::string& fonpath, const std::string& key, long maxbaud,
             const Codes& codes, int* taken) {
  std::unique_ptr<dos::File> fon;
  dos::Status opened = dos::File::open(fonpath, dos::Mode::read, false, &fon);
  if (!fon) return {Failure::nofon, fonpath, "", unlessmissing(opened)};
  Picker p;
  p.key = key;
  p.level = baudlevel(maxbaud);
  // scan() returns nothing, so a failed read shows only in the status of the close.
  scan(*fon, p);
  // A read that fails is no end of the directory: nothing is written then.
  Outcome o = Outcome::fromhost(fon->close());
  if (o.ok() && !p.sel.numbers.empty()) o = writedial(p.sel, codes);
  *taken = static_cast<int>(p.sel.numbers.size());
  return o;
}

// Says why the run failed and gives its exit status. Where the host failed,
// its reason follows on standard error.
int report(const Outcome& o) {
  // Kept by each case that sets no other, a host failure among them.
  int status = -1;
  switch (o.failure) {
    case Failure::none:
    case Failure::host:
      break;
    case Failure::noconfig:
      dos::print("Couldn't find " + o.subject + "!\n");
      dos::print("Telix MUST be configured, and you MUST be in Telix' main\n"
                 "directory to run this program.\n\n");
      break;
    case Failure::nobaud:
      dos::print("Max. baudrate not found in the " + o.subject + " file!\n");
      break;
    case Failure::fonlong:
      dos::print("Phone directory name " + o.subject + " is too long!\n");
      status = -2;
      break;
    case Failure::nofon:
      dos::print("Phone directory file " + o.subject + " was not found!\n");
      status = -2;
      break;
    case Failure::dialcreate:
      dos::print("File " + o.subject + " could not be created!\n");
      status = -3;
      break;
    case Failure::dialwrite:
      dos::print("File " + o.subject + " could not be written!\n");
      status = -3;
      break;
  }
  // Outside the switch, so the host's reason can follow any of the messages; Failure::host has no
  // other text.
  if (!o.host.ok()) dos::eprint(o.host.message() + "\n");
  return status;
}

}  // namespace

Command parsecommand(const std::vector<std::string>& args) {
  Command cmd;
  size_t first = 1;
  if (args.size() > 1 && isoption(args[1])) {
    std::string name = args[1].substr(2);
    // "/FWORK.OLD" gives "WORK.FON"; with no dot, find() gives npos and the whole name is kept.
    cmd.fonpath = name.substr(0, name.find('.')) + kFonExt;
    first = 2;
  }
  // With |args| empty, |first| is 1 and would point past the end without this test.
  if (first < args.size()) cmd.words.assign(args.begin() + static_cast<long>(first), args.end());
  return cmd;
}

std::string usagetext(const std::string&) {
  return usage::line("FONPICK$", "[/Fphonedir] <BBSname>") +
         "        If used, /Fphonedir must be first).";
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage::refuse(usagetext(std::string()));
  Command cmd = parsecommand(args);
  // sizeof counts the closing zero byte, hence the - 1: the longest path let through is 59 + 4 =
  // 63 characters.
  if (cmd.fonpath.size() > kMostFonName + sizeof kFonExt - 1)
    return report({Failure::fonlong, cmd.fonpath});
  std::string key = text::makekey(cmd.words, kJoinLimit);
  long maxbaud = 0;
  Codes codes;
  int taken = 0;
  Outcome o = readmaxbaud(&maxbaud);
  if (o.ok()) o = readcodes("TX.LD", codes);
  if (o.ok()) o = pick(cmd.fonpath, key, maxbaud, codes, &taken);
  // |taken| is set even when the dial file fails, so the outcome decides, not the count.
  return o.ok() ? taken : report(o);
}

}  // namespace fonpick
