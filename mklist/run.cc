#include "mklist/run.h"

#include <cstring>
#include <memory>

#include "dos/console.h"
#include "dos/file.h"
#include "mklist/entry.h"
#include "mklist/listing.h"
#include "shared/outcome.h"
#include "shared/usage.h"

namespace mklist {

namespace {

// How much push-list text gathers before it is written.
constexpr size_t kOutBlock = 1 << 18;
const std::string_view kLineEnd = "\r\n";
// The most plain lines sought in the read buffer at once.
constexpr size_t kLinesAtOnce = 256;

// The text of a plain line of |n| bytes at |p|, as readline() makes it:
// the line end and trailing bytes of code 32 or less cut, never the first
// byte; an empty line is the one line end.
std::string_view plaintext(const char* p, size_t n) {
  if (n == 0) return "\n";
  while (n > 1 && static_cast<unsigned char>(p[n - 1]) <= 32) --n;
  return std::string_view(p, n);
}

// The colons of a block of text, found a memchr() at a time: a colon is
// rare in a listing, so most lines are known to hold none without a
// search of their own.
class Colons {
 public:
  explicit Colons(std::string_view bytes) : bytes_(bytes), next_(0) { findfrom(0); }

  // True when bytes [from, to) of the block hold a colon; |from| never
  // goes back from one call to the next.
  bool within(size_t from, size_t to) {
    if (next_ < from) findfrom(from);
    return next_ < to;
  }

 private:
  // The first colon at or after |from|, or the end of the block.
  void findfrom(size_t from) {
    const void* found = std::memchr(bytes_.data() + from, ':', bytes_.size() - from);
    const char* colon = static_cast<const char*>(found);
    next_ = colon ? static_cast<size_t>(colon - bytes_.data()) : bytes_.size();
  }

  std::string_view bytes_;
  size_t next_;
};

// Writes the push-list lines of every line of |file|, gathered in one
// block and written a block at a time. Plain lines are taken from the read
// buffer as they stand; any other line goes through readline().
void convert(dos::File& file) {
  State state;
  std::string line;
  std::unique_ptr<char[]> block(new char[kOutBlock + kLineLimit + kPushRoom]);
  PushOut out{block.get(), kLineEnd};
  // Writes out the block once it holds |least| bytes.
  auto drain = [&](size_t least) {
    size_t n = static_cast<size_t>(out.end - block.get());
    if (n < least || n == 0) return;
    dos::writeout(std::string_view(block.get(), n));
    out.end = block.get();
  };
  size_t ends[kLinesAtOnce];
  for (;;) {
    std::string_view bytes = file.buffered();
    if (bytes.empty()) break;
    size_t n = dos::plainlines(bytes, kLineLimit, ends, kLinesAtOnce);
    if (n == 0) {
      if (!readline(file, line)) break;
      doline(state, line, out);
    }
    Colons colons(bytes.substr(0, n > 0 ? ends[n - 1] : 0));
    for (size_t i = 0, start = 0; i < n; start = ends[i++]) {
      size_t end = ends[i] - 1;  // the line feed
      if (end > start && bytes[end - 1] == '\r') --end;
      doline(state, plaintext(bytes.data() + start, end - start), out, colons.within(start, end));
      drain(kOutBlock);
    }
    if (n > 0) file.take(ends[n - 1]);
    drain(kOutBlock);
  }
  drain(0);
}

enum class Failure {
  none,
  host,       // the listing could not be read to its end
  nolisting,  // the listing |subject| cannot be opened
  pushwrite,  // the push list did not reach standard output whole
};

using Outcome = outcome::Of<Failure>;

// Writes the push list of |listing| to standard output.
Outcome makepushlist(const std::string& listing) {
  std::unique_ptr<dos::File> file;
  dos::Status opened = dos::File::open(listing, dos::Mode::read, true, &file);
  if (!file) return {Failure::nolisting, listing, "", opened};
  convert(*file);
  // A listing that could not be read to its end gave a push list cut short.
  dos::Status read = file->close();
  if (!read.ok()) {
    dos::flushout();
    return Outcome::fromhost(read);
  }
  // A push list that did not reach its file is lost: no success then.
  if (!dos::flushout().ok()) return {Failure::pushwrite};
  return Outcome();
}

// Says on standard error why the run failed, and gives the failure code.
int report(const Outcome& o) {
  switch (o.failure) {
    case Failure::none:
      break;
    case Failure::host:
      dos::eprint(o.host.message() + "\n");
      break;
    case Failure::nolisting:
      dos::eprint("Couldn't find " + o.subject + "!\n");
      // A named listing that is there but cannot be opened says why.
      if (!o.subject.empty() && !o.host.ok() && !o.host.notfound())
        dos::eprint(o.host.message() + "\n");
      break;
    case Failure::pushwrite:
      dos::eprint("Couldn't write the push list!\n");
      break;
  }
  return -1;
}

}  // namespace

std::string usagetext(const std::string& self) {
  return usage::line(self, "[BBSname] > outputfile\n") + "or     " + self +
         " [BBSname] >> outputfile";
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage::refuse(usagetext(usage::self(args)), dos::Stream::err);
  std::string listing = listingname({args.begin() + 1, args.end()});
  dos::eprint("\nMaking push list from " + listing + ".\n");
  Outcome o = makepushlist(listing);
  return o.ok() ? 1 : report(o);
}

}  // namespace mklist
