/*
 * Sorts the files left by an interrupted run into classes by comparing three trees path by path:
 * before, after a whole run, and now. The map from outcomes() can be narrowed by written(),
 * checked against the allowed classes by unexpected(), and summed over many runs in a Tally. An
 * absent file is kept apart from an empty one throughout.
 */
#include "testkit/outcome.h"

namespace testkit {

namespace {

// Gives no value for an absent path and "" for an empty file, so that comparing two results also
// compares whether the file exists.
std::optional<std::string> at(const Files& files, const std::string& path) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

}  // namespace

const char* outcomename(Outcome outcome) {
  switch (outcome) {
    case Outcome::old: return "old";
    case Outcome::fresh: return "fresh";
    case Outcome::tail: return "tail";
    case Outcome::emptied: return "emptied";
    case Outcome::leftover: return "leftover";
    case Outcome::broken: return "broken";
  }
  return "";
}

std::map<std::string, Outcome> outcomes(const Files& before, const Files& whole,
                                        const Files& got,
                                        const std::set<std::string>& appends,
                                        const std::set<std::string>& empties) {
  std::set<std::string> paths;
  for (const Files* tree : {&before, &whole, &got})
    for (const auto& kv : *tree) paths.insert(kv.first);
  std::map<std::string, Outcome> out;
  for (const std::string& path : paths) {
    std::optional<std::string> was = at(before, path), done = at(whole, path),
                               now = at(got, path);
    Outcome o = Outcome::broken;
    // The first match wins. A file that a whole run leaves unchanged is therefore old, never
    // fresh.
    if (now == was) {
      o = Outcome::old;
    } else if (now == done) {
      // This also covers a file that a whole run deletes and that is already gone.
      o = Outcome::fresh;
    } else if (empties.count(path) && now == std::string()) {
      // Tested before the tail, since an empty file would also pass as the first part of an append
      // to a file that was absent.
      o = Outcome::emptied;
    } else if (!was && !done) {
      // The file must exist now: had it been absent from all three trees, it would have matched as
      // old.
      o = Outcome::leftover;
    } else if (appends.count(path) && now && done) {
      // With "ab" before and "abcd" after a whole run, "abc" is a tail, but "a" has lost old bytes
      // and stays broken. A file absent before counts as empty, so any shorter first part will do.
      const std::string start = was.value_or("");
      if (now->compare(0, start.size(), start) == 0 && now->size() < done->size() &&
          done->compare(0, now->size(), *now) == 0)
        o = Outcome::tail;
    }
    out[path] = o;
  }
  return out;
}

std::map<std::string, Outcome> written(const std::map<std::string, Outcome>& outcomes,
                                       const Files& before, const Files& whole) {
  std::map<std::string, Outcome> out;
  // The second test lets in paths that are absent from both trees, which the first finds equal.
  for (const auto& kv : outcomes)
    if (at(before, kv.first) != at(whole, kv.first) || !at(before, kv.first)) out.insert(kv);
  return out;
}

std::string unexpected(const std::map<std::string, Outcome>& outcomes,
                       const std::set<Outcome>& allowed) {
  std::string out;
  for (const auto& kv : outcomes)
    if (!allowed.count(kv.second)) out += kv.first + ": " + outcomename(kv.second) + "\n";
  return out;
}

// Counts files, not runs: the caller reports each run through run().
void Tally::add(const std::map<std::string, Outcome>& outcomes) {
  for (const auto& kv : outcomes) ++counts_[kv.second];
}

std::string Tally::summary() const {
  std::string out = std::to_string(runs_) + " runs;";
  const char* sep = " ";
  // Spelled out so that classes with a count of zero are listed too, in a fixed order.
  for (Outcome o : {Outcome::old, Outcome::fresh, Outcome::tail, Outcome::emptied,
                    Outcome::leftover, Outcome::broken}) {
    auto it = counts_.find(o);
    out += sep + std::string(outcomename(o)) + " " +
           std::to_string(it == counts_.end() ? 0 : it->second);
    sep = ", ";
  }
  return out;
}

}  // namespace testkit
