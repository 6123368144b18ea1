#include "bench/scenario.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "bench/names.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Where each kind of name comes from in the universe; the ranges never
// overlap, so a name means one thing only.
const uint64_t kPushFirst = 0, kPushFiles = 10000;
const uint64_t kWishFirst = 10000, kWishes = 10000;
const uint64_t kMissingFirst = 20000, kMissing = 100;
const uint64_t kRequestFirst = 20200;
const uint64_t kLogFirst = 30000, kLogLines = 100000;
const uint64_t kCatalogFirst = 200000;
const uint64_t kListingFirst = 3200000;
const uint64_t kCaptureFirst = 6200000;
const uint64_t kPageRecords = 50;
const int kFonEntries = 255;

// One entry of a list with the lines that belong to it; |name| orders it.
struct Record {
  std::string name;
  std::vector<std::string> lines;
};
using Records = std::vector<Record>;

bool pushincatalog(uint64_t i) { return mix(i ^ 0xCA7) % 5 == 0; }
bool wishincatalog(uint64_t j) { return mix(j ^ 0xCA7) % 5 == 0; }
bool downloaded(uint64_t j) { return mix(j ^ 0xD0D0) % 10 < 3; }

bool isarchive(const std::string& ext, bool withdnsift) {
  return ext == "ZIP" || ext == "ARC" || ext == "LZH" || ext == "ZOO" ||
         (withdnsift && (ext == "ARJ" || ext == "EXE"));
}

std::string number(uint64_t n, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*llu", width, static_cast<unsigned long long>(n));
  return buf;
}

std::string pad(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string date(Rng& rng) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%02u", static_cast<unsigned>(1 + rng.below(12)),
                static_cast<unsigned>(1 + rng.below(28)), static_cast<unsigned>(rng.below(10) + 88));
  return buf;
}

// A listing line: the name in a 12-column field, a blank, the size, the
// date and a description.
std::string entryline(const std::string& name, Rng& rng) {
  return pad(name, 12) + " " + number(1 + rng.below(999999), 7) + " " + date(rng) + "  " +
         words(rng, 6);
}

// A further line of a description, beyond column 30.
std::string continuation(Rng& rng) { return std::string(31, ' ') + words(rng, 5); }

// An entry and its continuation lines (none for most entries).
Record listed(const std::string& name, Rng& rng) {
  Record r{name, {entryline(name, rng)}};
  uint64_t roll = rng.below(10);
  for (uint64_t k = roll < 7 ? 0 : roll < 9 ? 1 : 2; k > 0; --k) r.lines.push_back(continuation(rng));
  return r;
}

size_t count(const Records& recs) {
  size_t n = 0;
  for (const Record& r : recs) n += r.lines.size();
  return n;
}

void arrange(Records& recs, const Scenario& s, Rng& rng) {
  if (s.shuffled)
    shuffle(recs, rng);
  else
    std::stable_sort(recs.begin(), recs.end(),
                     [](const Record& a, const Record& b) { return a.name < b.name; });
}

// The lines as a DOS text file: each ends in CR LF. At most |most| lines.
std::string dostext(const std::vector<std::string>& lines, size_t most = SIZE_MAX) {
  std::string out;
  for (size_t k = 0; k < lines.size() && k < most; ++k) out += lines[k] + "\r\n";
  return out;
}

std::vector<std::string> flatten(const Records& recs) {
  std::vector<std::string> lines;
  for (const Record& r : recs) lines.insert(lines.end(), r.lines.begin(), r.lines.end());
  return lines;
}

bool writefile(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  if (!f) std::cerr << "ombrixgen: cannot write " << path.string() << "\n";
  return static_cast<bool>(f);
}

// A BBS file listing of |n| lines as a caller sees it on screen: pages of
// entries, each with a header before it and a prompt after it; some
// entries end with an "Uploaded by" line.
std::string listing(uint64_t first, uint64_t n, const Scenario& s, Rng& rng) {
  Records recs;
  size_t lines = 0;
  for (uint64_t i = first; lines < n; ++i) {
    recs.push_back(listed(filename(i), rng));
    if (rng.below(20) == 0)
      recs.back().lines.push_back(std::string(31, ' ') + "Uploaded by: " + words(rng, 1));
    lines += recs.back().lines.size();
    if (recs.size() % kPageRecords == 0) lines += 4;
  }
  arrange(recs, s, rng);
  std::vector<std::string> out;
  for (size_t k = 0; k < recs.size(); ++k) {
    if (k % kPageRecords == 0) {
      out.push_back("");
      out.push_back("Filename      Size    Date      Description");
      out.push_back("------------ ------- --------  ---------------------------------");
    }
    out.insert(out.end(), recs[k].lines.begin(), recs[k].lines.end());
    if (k % kPageRecords == kPageRecords - 1) out.push_back("More [Y,n,=]? ");
  }
  return dostext(out, n);
}

// The catalog: the push files and wishes that the board lists (some in
// another archive form, some wishes twice), two request files' names, and
// other files up to |n| lines.
std::string catalog(const Scenario& s, Rng& rng) {
  Records recs;
  for (uint64_t i = kPushFirst; i < kPushFirst + kPushFiles; ++i) {
    if (!pushincatalog(i)) continue;
    bool other = isarchive(extension(i), false) && mix(i) % 4 == 0;
    recs.push_back(listed(other ? otherform(i) : filename(i), rng));
  }
  for (uint64_t j = kWishFirst; j < kWishFirst + kWishes; ++j) {
    if (!wishincatalog(j)) continue;
    recs.push_back(listed(filename(j), rng));
    if (isarchive(extension(j), true) && mix(j) % 8 == 0) recs.push_back(listed(otherform(j), rng));
  }
  recs.push_back(listed(filename(kRequestFirst), rng));
  recs.push_back(listed(filename(kRequestFirst + 2), rng));
  size_t lines = count(recs);
  for (uint64_t i = kCatalogFirst; lines < s.lines; ++i) {
    recs.push_back(listed(filename(i), rng));
    while (lines + recs.back().lines.size() > s.lines) recs.back().lines.pop_back();
    lines += recs.back().lines.size();
  }
  arrange(recs, s, rng);
  return dostext(flatten(recs));
}

// The push list and its files: most in UP, some in DOWN, some in both.
bool pushlist(const fs::path& dir, const Scenario& s, Rng& rng) {
  Records recs;
  for (uint64_t i = kPushFirst; i < kPushFirst + kPushFiles; ++i) {
    std::string name = filename(i);
    uint64_t where = mix(i ^ 0xF11E) % 10;
    if (where < 6 || where == 9) writefile(dir / "UP" / name, "");
    if (where >= 6) writefile(dir / "DOWN" / name, "");
    recs.push_back({name, {"F:" + name}});
    uint64_t roll = rng.below(10);
    if (roll < 6) recs.back().lines.push_back("D:" + words(rng, 7));
    if (roll == 0) recs.back().lines.push_back("D:" + words(rng, 7));
  }
  for (uint64_t i = kMissingFirst; i < kMissingFirst + kMissing; ++i)
    recs.push_back({filename(i), {"F:" + filename(i), "D:" + words(rng, 4)}});
  arrange(recs, s, rng);
  std::vector<std::string> lines = {"; files to send to every board", ""};
  std::vector<std::string> files = flatten(recs);
  lines.insert(lines.end(), files.begin(), files.end());
  return writefile(dir / "PUSH.LST", dostext(lines));
}

// The wish list: names alone or as listing lines, and a comment line now
// and then.
std::string wishlist(const Scenario& s, Rng& rng) {
  Records recs;
  for (uint64_t j = kWishFirst; j < kWishFirst + kWishes; ++j) {
    std::string name = filename(j);
    recs.push_back({name, {rng.below(10) < 6 ? name : entryline(name, rng)}});
  }
  arrange(recs, s, rng);
  std::vector<std::string> lines;
  for (size_t k = 0; k < recs.size(); ++k) {
    if (k % 1000 == 0) lines.push_back("; wanted files, all boards");
    lines.push_back(recs[k].lines[0]);
  }
  return dostext(lines);
}

// The download log: the downloaded wishes (some in another archive form),
// one request file's name, and other files up to 10^5 lines.
std::string downloadlog(const Scenario& s, Rng& rng) {
  Records recs;
  auto logged = [&rng](const std::string& name) {
    return Record{name, {pad(name, 12) + " " + date(rng) + " BENCH"}};
  };
  for (uint64_t j = kWishFirst; j < kWishFirst + kWishes; ++j) {
    if (!downloaded(j)) continue;
    bool other = isarchive(extension(j), true) && mix(j) % 4 == 1;
    recs.push_back(logged(other ? otherform(j) : filename(j)));
  }
  recs.push_back(logged(filename(kRequestFirst + 1)));
  for (uint64_t i = kLogFirst; recs.size() < kLogLines; ++i) recs.push_back(logged(filename(i)));
  arrange(recs, s, rng);
  return dostext(flatten(recs));
}

// The companion program's files: its directory, its board list and five
// request files for list BLIST.
bool companion(const fs::path& dir, const std::string& dosdir, Rng& rng) {
  fs::create_directories(dir / "KOVANT" / "BLIST");
  bool ok = writefile(dir / "KOVANT.DIR", dosdir + "\\KOVANT\r\n") &&
            writefile(dir / "KOVANT" / "KOVANT.BBS",
                      "; boards and their lists\r\nNordic Star = NSTAR\r\nBench BBS = BLIST\r\n");
  const uint64_t asked[] = {kWishFirst + 1, kRequestFirst, kRequestFirst + 1, kRequestFirst + 2,
                            kRequestFirst + 3};
  for (int k = 0; k < 5; ++k) {
    std::string body = "[Request]\r\nBoard=Bench BBS\r\nFileName=" + filename(asked[k]) +
                       "\r\nSize=" + std::to_string(1 + rng.below(99999)) + "\r\n";
    ok = writefile(dir / "KOVANT" / "BLIST" / ("BLIST.D0" + std::to_string(k + 1)), body) && ok;
  }
  return ok;
}

void field(std::string& record, size_t at, const std::string& text) {
  record.replace(at, text.size(), text);
}

// The phone directory: a 64-byte header with the count at offset 6 and
// 86-byte records; one entry in twenty is a line of Bench BBS.
std::string phonedirectory(Rng& rng) {
  std::string fon(64, '\0');
  field(fon, 0, "OMBRIX");
  fon[6] = static_cast<char>(kFonEntries);
  for (int k = 1; k <= kFonEntries; ++k) {
    std::string rec(86, '\0');
    field(rec, 0, k % 20 == 7 ? "Bench BBS line " + std::to_string(k) : "Board " + std::to_string(k));
    field(rec, 25, "555 " + number(1000 + rng.below(9000), 4) + " " + number(rng.below(100), 2));
    rec[42] = static_cast<char>(rng.below(12));
    field(rec, 46, k % 3 ? "BENCH" : "LOGON");
    rec[67] = static_cast<char>('0' + rng.below(3));
    fon += rec;
  }
  return fon;
}

std::string telixcnf(const std::string& dosdir) {
  return "baud=38400\r\nport=1\r\ndowndir=\"" + dosdir + "\\DOWN\\\"\r\nupdir=\"" + dosdir +
         "\\UP\"\r\neditor=\"EDIT\"\r\n";
}

}  // namespace

std::string dosname(const std::string& dir) {
  std::string name = fs::path(dir).lexically_normal().filename().string();
  if (name.empty()) name = fs::path(dir).lexically_normal().parent_path().filename().string();
  if (name.empty() || name.size() > 8) return "";
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "";
  return name;
}

bool generate(const Scenario& s) {
  fs::path dir(s.dir);
  std::string dosdir = "C:\\" + dosname(s.dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
  for (const char* sub : {"UP", "DOWN", "LOG", "CAT"}) fs::create_directories(dir / sub, ec);
  if (ec) {
    std::cerr << "ombrixgen: cannot make " << s.dir << ": " << ec.message() << "\n";
    return false;
  }
  // Each file draws from its own stream, so that one file's size does not
  // change another's bytes.
  uint64_t seed = mix(s.seed);
  Rng capture(seed + 1), cat(seed + 2), push(seed + 3), wish(seed + 4), log(seed + 5),
      list(seed + 6), fon(seed + 7), req(seed + 8);
  return writefile(dir / "TELIX.CNF", telixcnf(dosdir)) &&
         writefile(dir / "LOG" / "TEMP.OMX", listing(kCaptureFirst, s.lines, s, capture)) &&
         writefile(dir / "BENCH.LST", listing(kListingFirst, s.lines, s, list)) &&
         writefile(dir / "CAT" / "BENCH", catalog(s, cat)) && pushlist(dir, s, push) &&
         writefile(dir / "WISH.LST", wishlist(s, wish)) &&
         writefile(dir / "DOWNLOAD", downloadlog(s, log)) && companion(dir, dosdir, req) &&
         writefile(dir / "TELIX.FON", phonedirectory(fon));
}

}  // namespace bench
