#pragma once
// JSON text <-> Value. Member order is kept exactly as in the text.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace platform::json {

struct ParseResult {
  bool ok = false;
  Value value;        // undefined when !ok
  std::string error;  // why, for the trace
};

// Nesting of this many levels or more is refused (outside input must not exhaust the stack).
inline constexpr std::size_t kDefaultMaxDepth = 256;

// Writing stops at this depth; deeper parts, and a value that contains itself, are written as null.
inline constexpr std::size_t kMaxWriteDepth = 512;

// A text whose value tree would take more than this is refused, counted while the tree is built
// (setting "json.memory_budget", bytes; read once a tree passes 1 MiB, so it is at least that).
inline constexpr std::size_t kDefaultMemoryBudget = 256u * 1024u * 1024u;
std::size_t memoryBudget();

// The parser's buffers are given back after a document that made them grow past this.
inline constexpr std::size_t kKeepParserCapacity = 1024u * 1024u;

// A leading byte-order mark is skipped; integers beyond 64 bits are read as reals.
// Numbers beyond the range of a double and lone surrogate escapes refuse the whole text.
ParseResult parse(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);
// With an explicit budget in bytes (0: the setting).
ParseResult parse(std::string_view text, std::size_t maxDepth, std::size_t memoryBudget);
// Spare capacity a text needs past its end to be parsed where it lies, without a copy.
inline constexpr std::size_t kParseRoom = 64;
// As parse, reading the text in place when its spare capacity holds kParseRoom bytes.
ParseResult parseHeld(const std::string& text);
// Undefined on error (with a trace on the given channel).
Value parseOrUndefined(std::string_view text, std::string_view traceChannel = "json");

// JSON.stringify: undefined members are skipped, undefined in arrays and non-finite numbers are null,
// non-ASCII text is written as it stands (malformed UTF-8 as U+FFFD).
std::string stringify(const Value& v);

}  // namespace platform::json
