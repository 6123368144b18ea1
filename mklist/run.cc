#include "mklist/run.h"

#include "dos/console.h"
#include "dos/file.h"
#include "mklist/entry.h"
#include "mklist/listing.h"
#include "shared/usage.h"

namespace mklist {

namespace {

// How much push-list text gathers before it is written.
constexpr size_t kOutBlock = 1 << 16;

// Writes the push-list lines of every line of |file|, gathered in one
// buffer and written a block at a time.
void convert(dos::File& file) {
  State state;
  std::string line;
  std::string out;
  out.reserve(kOutBlock + 2 * kLineLimit);
  while (readline(file, line)) {
    doline(state, line, out);
    if (out.size() < kOutBlock) continue;
    dos::printtext(out);
    out.clear();
  }
  dos::printtext(out);
}

}  // namespace

std::string usagetext(const std::string& self) {
  return usage::line(self, "[BBSname] > outputfile\n") + "or     " + self +
         " [BBSname] >> outputfile";
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    dos::eprint(usagetext(args.empty() ? std::string() : args[0]));
    return -1;
  }
  std::string listing = listingname({args.begin() + 1, args.end()});
  dos::eprint("\nMaking push list from " + listing + ".\n");
  auto file = dos::File::open(listing, dos::Mode::read, true);
  if (!file) {
    dos::eprint("Couldn't find " + listing + "!\n");
    return -1;
  }
  convert(*file);
  file->close();
  // A push list that did not reach its file is lost: no success then.
  if (!dos::flushout()) {
    dos::eprint("Couldn't write the push list!\n");
    return -1;
  }
  return 1;
}

}  // namespace mklist
