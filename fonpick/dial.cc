#include "fonpick/dial.h"

#include <memory>

#include "dos/file.h"

namespace fonpick {

namespace {

const char kDialFile[] = "DIAL.STR";
const char kLogon[] = "LOGON";

// True when |script| is "VOICE" in any mix of upper and lower case.
bool isvoice(const std::string& script) {
  const std::string voice = "VOICE";
  if (script.size() != voice.size()) return false;
  for (size_t i = 0; i < voice.size(); ++i) {
    char c = script[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != voice[i]) return false;
  }
  return true;
}

std::string numberline(const std::vector<int>& numbers) {
  std::string line;
  for (int k : numbers) line += std::to_string(k) + " ";
  return line;
}

}  // namespace

std::string dialtext(const Selection& sel, const Codes& codes) {
  // The default is set before the voice test, so an entry without a script gets the entry numbers.
  std::string script = sel.script.empty() ? kLogon : sel.script;
  std::string out = sel.name + "\n";
  out += std::to_string(sel.numbers.size()) + "\n";
  // Built from a count and a byte, so a setting of zero still takes its place in the line.
  out += std::string(1, sel.setting) + "\n";
  out += script + "\n";
  if (isvoice(script))
    out += expandnum(sel.number, codes) + "\n";
  else
    out += numberline(sel.numbers);
  // Ends the fifth line of a plain entry, but adds the empty sixth line of a voice entry.
  return out + "\n";
}

Outcome writedial(const Selection& sel, const Codes& codes) {
  // Written whole beside the old dial file and put in its place, with its
  // mode: a run that fails or is stopped leaves the old one.
  std::unique_ptr<dos::File> f;
  dos::Status created = dos::File::open(kDialFile, dos::Mode::whole, true, &f);
  if (!f) return {Failure::dialcreate, kDialFile, "", created};
  f->write(dialtext(sel, codes));
  dos::Status closed = f->close();
  if (!closed.ok()) return {Failure::dialwrite, kDialFile, "", closed};
  return Outcome();
}

}  // namespace fonpick
