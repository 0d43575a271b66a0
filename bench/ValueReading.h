#pragma once
// What the parse benchmarks pair with a parse: every value of a tree read once, and the least a
// document read in place would cost (the parser's tape and used string buffer copied into one block).
#include <simdjson.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/value/Value.h"

namespace benchvalues {

// Every member and element visited once, every text read; returns a figure that depends on all of it.
inline std::size_t readEveryMember(const platform::Value& v) {
  std::size_t n = 1;
  if (v.isObject()) {
    for (const auto& m : v.members()) n += m.first.size() + readEveryMember(m.second);
  } else if (v.isArray()) {
    for (const auto& item : v.items()) n += readEveryMember(item);
  } else if (v.isString()) {
    n += v.asString().size();
  }
  return n;
}

// The parser's document copied into block (a count word, the tape, the strings); returns its bytes.
inline std::size_t copyTape(const simdjson::dom::parser& dom, std::unique_ptr<std::uint64_t[]>& block) {
  const std::uint64_t* tape = dom.doc.tape.get();
  const std::size_t words = static_cast<std::size_t>(tape[0] & 0x00FFFFFFFFFFFFFFull);
  std::size_t strings = 0;
  for (std::size_t i = 0; i < words; ++i) {
    const char type = static_cast<char>(tape[i] >> 56);
    if (type == 'l' || type == 'u' || type == 'd') ++i;  // the number's own word follows
    if (type != '"') continue;
    const std::size_t at = static_cast<std::size_t>(tape[i] & 0x00FFFFFFFFFFFFFFull);
    std::uint32_t len;
    std::memcpy(&len, dom.doc.string_buf.get() + at, 4);
    strings = std::max(strings, at + 4 + len + 1);
  }
  block.reset(new std::uint64_t[words + (strings + 7) / 8 + 1]);
  block[0] = 1;  // its count
  std::memcpy(block.get() + 1, tape, words * 8);
  std::memcpy(block.get() + 1 + words, dom.doc.string_buf.get(), strings);
  return words * 8 + strings;
}

}  // namespace benchvalues
