/*
 * Builds and recognises five-digit message ids, and tells which pairs of mod and act are socket
 * requests. The named ids come from the header's macro list, while the request kinds come from
 * kSocketActs, which isSocketRequest() searches and socketRequestKinds() expands, so the two
 * cannot disagree.
 */
#include "core/net/NetRecvEvent.h"

#include <algorithm>
#include <cctype>

namespace core::net {

const std::vector<std::pair<const char*, const char*>>& NetRecvEvent::all() {
  // The same macro list that declares the constants fills this table, with #name turning each
  // identifier into text, so a new entry shows up in both.
  static const std::vector<std::pair<const char*, const char*>> list = {
#define JH_X(name, value) {#name, value},
      JH_NET_RECV_EVENTS(JH_X)
#undef JH_X
  };
  return list;
}

std::string NetRecvEvent::messageId(int mod, int act) {
  // The range check keeps each computed character a digit. For mod 4 and act 12 the digits are 0,
  // 4 and 0, 1, 2, giving "04012".
  if (mod < 0 || mod > 99 || act < 0 || act > 999) return {};
  std::string id(5, '0');
  id[0] = static_cast<char>('0' + mod / 10);
  id[1] = static_cast<char>('0' + mod % 10);
  id[2] = static_cast<char>('0' + act / 100);
  id[3] = static_cast<char>('0' + act / 10 % 10);
  id[4] = static_cast<char>('0' + act % 10);
  return id;
}

bool NetRecvEvent::isServerId(std::string_view key) {
  // The size is tested first, so key[0] is never read from an empty view. The cast to unsigned
  // char is needed because isdigit is undefined for negative values.
  return key.size() == 5 && key[0] == '0' &&
         std::all_of(key.begin(), key.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

namespace {
struct ActRange {
  int mod, first, last;
};
// Acts in use per mod, as inclusive ranges.
constexpr ActRange kSocketActs[] = {
    {2, 1, 2},   {2, 6, 6},   {2, 8, 8},   {3, 2, 22},  {3, 30, 31}, {3, 40, 40}, {4, 1, 2},   {4, 4, 6},
    {4, 8, 20},  {4, 23, 23}, {4, 25, 25}, {4, 28, 30}, {4, 32, 44}, {4, 46, 49}, {4, 61, 70}, {4, 75, 76},
    {4, 90, 91}, {4, 93, 100}, {4, 102, 102}, {5, 1, 1}, {6, 2, 18}, {6, 20, 20}, {6, 29, 30}, {6, 32, 34},
    {6, 50, 52}, {6, 54, 56}, {6, 58, 80}, {6, 82, 83}, {6, 85, 88}, {7, 1, 4},  {7, 30, 34}, {7, 50, 51},
};
}  // namespace

// Both ends of a range count: {4, 1, 2} and {4, 4, 6} accept acts 1, 2, 4, 5 and 6 of mod 4 but
// not 3.
bool NetRecvEvent::isSocketRequest(int mod, int act) {
  return std::any_of(std::begin(kSocketActs), std::end(kSocketActs),
                     [&](const ActRange& r) { return r.mod == mod && act >= r.first && act <= r.last; });
}

// Expanded once, on the first call, in table order: {2, 1, 2} yields (2, 1) and (2, 2).
const std::vector<std::pair<int, int>>& NetRecvEvent::socketRequestKinds() {
  static const std::vector<std::pair<int, int>> kinds = [] {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : kSocketActs)
      for (int a = r.first; a <= r.last; ++a) out.emplace_back(r.mod, a);
    return out;
  }();
  return kinds;
}

}  // namespace core::net
