/*
 * Walks the directory record by record and takes the entries that pass the baud and name checks,
 * asking first when the key is short. The key is state shared by the whole scan: each take
 * replaces it, so later entries are matched against the name last taken, not the one asked for.
 */
#include "fonpick/pick.h"

#include "dos/console.h"
#include "shared/text.h"

namespace fonpick {

namespace {

const size_t kAskBelow = 5;  // keys shorter than this are asked about
const size_t kMostLetters = 25;

}  // namespace

bool ask(int k, const std::string& name) {
  dos::print("\n\n" + std::to_string(k) + " " + cutname(name) + "  ...OK (N)? ");
  int c = dos::readchar();
  if (c < 0) return false;
  // Kept before |c| is overwritten below; the rest of the line must go, or it would answer the
  // next question.
  unsigned char answer = text::upchar(static_cast<unsigned char>(c));
  while (c != '\n' && c >= 0) c = dos::readchar();
  return answer == 'Y';
}

void consider(Picker& p, int k, const Entry& e) {
  if (e.baud > p.level || !matchname(e.name, p.key)) return;
  if (p.key.size() < kAskBelow && !ask(k, e.name)) return;
  take(p, k, e);
}

void take(Picker& p, int k, const Entry& e) {
  p.sel.number = e.number;
  p.sel.name = cutname(e.name);
  p.key = text::letters(p.sel.name, kMostLetters);
  p.sel.numbers.push_back(k);
  p.sel.setting = e.setting;
  p.sel.script = e.script;
}

void scan(dos::File& fon, Picker& p) {
  std::string header, record;
  if (!readblock(fon, kHeaderSize, header)) return;
  int count = entrycount(header);
  for (int k = 1; k <= count && p.sel.numbers.size() < kMostTaken; ++k) {
    if (!readblock(fon, kRecordSize, record)) return;
    consider(p, k, parseentry(record));
  }
}

}  // namespace fonpick
