/*
 * Packs and unpacks the records that stub and bridge exchange, recognises a call's files by name,
 * and converts line ends between DOS and host text. The two converters carry their carriage-return
 * state from call to call, so a text may be cut anywhere.
 */
#include "bridge/channel.h"

namespace bridge {

std::string record(char kind, const std::string& data) {
  std::string r;
  r += kind;
  // Low byte first: 1024 bytes give 00 04. The field holds 16 bits, so data must stay below 65536
  // bytes.
  r += static_cast<char>(data.size() & 0xFF);
  r += static_cast<char>((data.size() >> 8) & 0xFF);
  return r + data;
}

std::string records(char kind, const std::string& data) {
  std::string r;
  for (size_t i = 0; i < data.size(); i += kRecordMost) r += record(kind, data.substr(i, kRecordMost));
  return r;
}

std::vector<Record> parse(const std::string& bytes, size_t& taken) {
  std::vector<Record> found;
  taken = 0;
  while (bytes.size() - taken >= 3) {
    // Without the unsigned casts, a length byte from 0x80 up would sign-extend where char is
    // signed.
    size_t length = static_cast<unsigned char>(bytes[taken + 1]) |
                    static_cast<size_t>(static_cast<unsigned char>(bytes[taken + 2])) << 8;
    if (bytes.size() - taken - 3 < length) break;
    found.push_back({bytes[taken], bytes.substr(taken + 3, length)});
    taken += 3 + length;
  }
  return found;
}

bool callfile(const std::string& name, const std::string& ext, std::string& id) {
  // The size test comes first, so that name[8] exists.
  if (name.size() != 9 + ext.size() || name[8] != '.' || name.compare(9, ext.size(), ext) != 0)
    return false;
  for (size_t i = 0; i < 8; ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  id = name.substr(0, 8);
  return true;
}

std::string DosLines::convert(const std::string& piece) {
  std::string out;
  out.reserve(piece.size() + piece.size() / 16);
  for (char c : piece) {
    if (c == '\n' && !aftercr_) out += '\r';
    out += c;
    aftercr_ = c == '\r';
  }
  return out;
}

std::string HostLines::convert(const std::string& piece) {
  std::string out;
  for (char c : piece) {
    if (ended_) break;
    if (pendingcr_) {
      pendingcr_ = false;
      // A held CR is dropped only before a line feed: CR CR LF becomes CR LF.
      if (c != '\n') out += '\r';
    }
    if (c == '\x1a') {
      ended_ = true;
    } else if (c == '\r') {
      pendingcr_ = true;
    } else {
      out += c;
    }
  }
  return out;
}

std::string HostLines::finish() {
  bool cr = pendingcr_ && !ended_;
  pendingcr_ = false;
  return cr ? "\r" : "";
}

}  // namespace bridge
