#include "platform/value/Json.h"

#include <simdjson.h>

#include <algorithm>

#include <cmath>

#include "platform/formats/Utf8.h"
#include "platform/util/Trace.h"

namespace platform::json {

namespace {

Value convert(simdjson::dom::element el) {
  using T = simdjson::dom::element_type;
  switch (el.type()) {
    case T::ARRAY: {
      Value arr = Value::array();
      auto* items = arr.mutableItems();
      for (auto child : el.get_array()) items->push_back(convert(child));
      return arr;
    }
    case T::OBJECT: {
      Value obj = Value::object();
      auto* data = obj.objectData();
      for (auto field : el.get_object()) data->set(std::string(field.key), convert(field.value));
      return obj;
    }
    case T::INT64: return Value(static_cast<double>(int64_t(el)));
    case T::UINT64: return Value(static_cast<double>(uint64_t(el)));
    case T::DOUBLE: return Value(double(el));
    case T::STRING: return Value(std::string_view(el));
    case T::BOOL: return Value(bool(el));
    case T::NULL_VALUE: return Value::null();
  }
  return Value();
}

void writeString(std::string& out, std::string_view raw) {
  static const char* hex = "0123456789abcdef";
  // The text we write must parse again: malformed UTF-8 becomes U+FFFD.
  std::string repaired;
  std::string_view s = raw;
  if (!utf8::isValid(raw)) {
    repaired = utf8::encode(utf8::decode(raw));
    s = repaired;
  }
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Containers being written, to refuse a value that contains itself.
using Path = std::vector<const void*>;

bool enter(Path& path, const void* container) {
  for (const void* p : path)
    if (p == container) return false;
  if (path.size() >= kMaxWriteDepth) return false;
  path.push_back(container);
  return true;
}

void write(std::string& out, const Value& v, Path& path) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; return;
    case Value::Kind::Number: {
      double d = v.asNumber();
      out += std::isfinite(d) ? numberToText(d) : "null";
      return;
    }
    case Value::Kind::String: writeString(out, v.asString()); return;
    case Value::Kind::Array: {
      if (!enter(path, v.arrayData())) {
        JH_TRACE("json", "array nested in itself or too deep; written as null");
        out += "null";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : v.items()) {
        if (!first) out += ',';
        first = false;
        write(out, item, path);
      }
      out += ']';
      path.pop_back();
      return;
    }
    case Value::Kind::Object: {
      if (!enter(path, v.objectData())) {
        JH_TRACE("json", "object nested in itself or too deep; written as null");
        out += "null";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, member] : v.members()) {
        if (member.isUndefined()) continue;
        if (!first) out += ',';
        first = false;
        writeString(out, key);
        out += ':';
        write(out, member, path);
      }
      out += '}';
      path.pop_back();
      return;
    }
  }
}

// Integers too long for 64 bits are valid JSON (and what we write for doubles of 2^64 and
// more); the parser refuses them, so they are re-read as reals by giving them a fraction.
// Returns "" when the text has no such integer.
std::string widenLongIntegers(std::string_view text) {
  std::string out;
  bool changed = false, inString = false;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      auto digits = [&](std::size_t k) {
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        return k;
      };
      std::size_t j = i + (c == '-' ? 1 : 0);
      const std::size_t digitsFrom = j;
      j = digits(j);
      const std::size_t intDigits = j - digitsFrom;
      bool plainInteger = true;
      // The whole number token: a fraction's or an exponent's digits are never an integer of their own.
      if (j < text.size() && text[j] == '.') {
        plainInteger = false;
        j = digits(j + 1);
      }
      if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        plainInteger = false;
        ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        j = digits(j);
      }
      out.append(text.substr(i, j - i));
      // Past 19 digits nothing fits; at 19 a negative may lie below the 64-bit minimum. Numbers
      // are held as doubles, so a real loses nothing here.
      if (plainInteger && (intDigits > 19 || (intDigits == 19 && c == '-'))) {
        out += ".0";
        changed = true;
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return changed ? out : std::string();
}

ParseResult parseOnce(simdjson::dom::parser& parser, std::string_view text, bool retryLong) {
  ParseResult result;
  simdjson::dom::element root;
  auto err = parser.parse(text.data(), text.size(), true).get(root);
  if (err == simdjson::NUMBER_ERROR && retryLong) {
    std::string widened = widenLongIntegers(text);
    if (!widened.empty()) return parseOnce(parser, widened, false);
  }
  if (err) {
    result.error = simdjson::error_message(err);
    return result;
  }
  result.value = convert(root);
  result.ok = true;
  return result;
}

}  // namespace

// One parser per thread, kept between calls: its buffers grow to the largest text seen, so small
// messages do not pay for an allocation each.
simdjson::dom::parser* reusableParser(std::size_t maxDepth) {
  thread_local simdjson::dom::parser parser(simdjson::SIMDJSON_MAXSIZE_BYTES);
  thread_local std::size_t depth = 0;
  if (depth != maxDepth) {
    if (parser.allocate(std::max<std::size_t>(parser.capacity(), 4096), maxDepth) != simdjson::SUCCESS) {
      depth = 0;
      return nullptr;
    }
    depth = maxDepth;
  }
  return &parser;
}

ParseResult parse(std::string_view text, std::size_t maxDepth) {
  // A leading byte-order mark is tolerated (files saved by some editors carry one).
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  simdjson::dom::parser* parser = reusableParser(maxDepth);
  if (!parser) {
    ParseResult result;
    result.error = "cannot allocate parser";
    return result;
  }
  return parseOnce(*parser, text, true);
}

Value parseOrUndefined(std::string_view text, std::string_view traceChannel) {
  auto r = parse(text);
  if (!r.ok) JH_TRACE(traceChannel, "JSON refused: ", r.error, " (", text.size(), " bytes)");
  return r.value;
}

std::string stringify(const Value& v) {
  std::string out;
  Path path;
  write(out, v, path);
  return out;
}

}  // namespace platform::json
