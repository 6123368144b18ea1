#include "upsift/run.h"

#include <algorithm>
#include <memory>

#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"
#include "shared/usage.h"
#include "upsift/catalog.h"
#include "upsift/config.h"
#include "upsift/lines.h"
#include "upsift/reader.h"
#include "upsift/uploadset.h"

namespace upsift {

namespace {

const size_t kNameLength = 64;  // the most characters of the joined BBS name
const char kPushList[] = "PUSH.LST";

const char kNoConfig[] =
    "\nThe Telix configuration file TELIX.CNF was not found.\n"
    "You MUST have configured Telix, and the Telix directory\n"
    "MUST be the current directory. Please try again. \n\n";
const char kChecking[] =
    "\n\n\n\n\n\nChecking pushlist command file for files\n"
    "already uploaded. Please wait a sec...\n";

// What the run keeps from one phase to the next.
struct State {
  std::string key;     // the BBS key
  std::string ulname;  // the upload list's name
  Dirs dirs;
  UploadSet set;
};

int fail(const std::string& message) {
  dos::print(message);
  return -1;
}

std::unique_ptr<dos::File> openread(const std::string& name) {
  std::unique_ptr<dos::File> f;
  dos::File::open(name, dos::Mode::read, true, &f);
  return f;
}

// Reads the two directories; "" or the message.
std::string configure(State& st) {
  std::unique_ptr<dos::File> cnf = openread("TELIX.CNF");
  if (!cnf) return kNoConfig;
  dos::print(kChecking);
  return readdirs(*cnf, st.dirs);
}

// Fills the upload set from the push list; "" or the message.
std::string readpush(State& st) {
  std::unique_ptr<dos::File> push = openread(kPushList);
  if (!push) return std::string("Couldn't find ") + kPushList + "!\n";
  LineReader lines(*push);
  PushReader reader(lines, st.dirs);
  if (!readpushlist(reader, st.set))
    return std::string("Error in ") + kPushList + "? No files Found to Upload!\n";
  return "";
}

// Marks what the catalog lists and writes the upload list; the count or -1.
int writeout(State& st) {
  std::string catpath = "CAT\\" + st.key;
  std::unique_ptr<dos::File> cat = openread(catpath);
  if (!cat) return fail("Couldn't find " + catpath + "!\n");
  std::unique_ptr<dos::File> ul;
  dos::File::open(st.ulname, dos::Mode::create, true, &ul);
  if (!ul) return fail("Couldn't create " + st.ulname + "!\n");
  LineReader lines(*cat);
  markcatalogued(lines, st.set);
  int count = 0;
  ul->write(writelist(st.set, count));
  if (!ul->close().ok()) return fail("\nCouldn't write " + st.ulname + "!\n");
  return std::min(count, kMostStatus);
}

}  // namespace

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return fail(usagetext(args.empty() ? std::string() : args[0]));
  State st;
  st.key = text::makekey(std::vector<std::string>(args.begin() + 1, args.end()), kNameLength);
  st.ulname = st.key + ".UL";
  std::string error = configure(st);
  if (error.empty()) error = readpush(st);
  if (!error.empty()) return fail(error);
  dos::print("\nChecking BBS list file " + st.key + ".\n");
  return writeout(st);
}

}  // namespace upsift
