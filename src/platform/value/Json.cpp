#include "platform/value/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/formats/Utf8.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::json {

namespace {

constexpr std::size_t kInternTextMax = 4;  // "0", "12", "500": repeated in every table
// The budget setting is read once a tree passes this; a smaller budget acts as this.
constexpr std::size_t kBudgetFloor = 1024u * 1024u;

// What the allocator hands out for a request of n bytes (glibc: 8 bytes of header, 16-byte steps).
constexpr std::size_t allocated(std::size_t n) { return (n + 8 + 15) & ~std::size_t(15); }

std::size_t textBytes(std::size_t len) {
  std::size_t b = allocated(sizeof(TextData));
  if (len > kInternTextMax) b += allocated(len + 1);
  return b;
}

// Up to 8 bytes as one word, by overlapping loads (no byte loop).
std::uint64_t loadShort(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return (std::uint64_t(hi) << 32) | lo;
  }
  if (n == 0) return 0;
  return (std::uint64_t(static_cast<unsigned char>(p[0])) << 16) |
         (std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8) | static_cast<unsigned char>(p[n - 1]);
}

std::uint32_t hashText(std::string_view s) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
  const char* p = s.data();
  std::size_t n = s.size();
  while (n > 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    p += 8;
    n -= 8;
  }
  h = (h ^ loadShort(p, n)) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Names and short texts of one document, so each is held once however many rows repeat it.
// Kept per thread between parses; entries of earlier parses are recognised by their generation.
struct InternTable {
  struct Entry {
    TextData* text = nullptr;
    std::uint32_t hash = 0;
    std::uint32_t gen = 0;
    std::uint32_t stamp = 0;  // the object that last took this name
    std::uint32_t pos = 0;    // its position there
  };
  std::vector<Entry> slots;
  std::vector<std::uint32_t> live;  // slots filled in this parse
  std::uint32_t gen = 0;
  std::vector<std::uint32_t> targets;  // member positions of objects with repeated names
  // Slot of the name last seen at each (object depth, position): rows of one table repeat their
  // names in order, so most names are found without hashing. Checked before use, never trusted.
  std::vector<std::vector<std::uint32_t>> shapes;

  void begin() {
    if (++gen == 0) {
      for (auto& e : slots) e.gen = 0;
      gen = 1;
    }
    live.clear();
    targets.clear();
  }
  void grow() {
    std::vector<Entry> old = std::move(slots);
    slots.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
    const std::size_t mask = slots.size() - 1;
    std::vector<std::uint32_t> moved;
    moved.reserve(live.size());
    for (std::uint32_t i : live) {
      std::size_t j = old[i].hash & mask;
      while (slots[j].gen == gen) j = (j + 1) & mask;
      slots[j] = old[i];
      moved.push_back(static_cast<std::uint32_t>(j));
    }
    live = std::move(moved);
  }
  // After the table's own hold on this parse's texts was dropped; large tables are given back.
  void end() {
    for (std::uint32_t i : live) {
      slots[i].text = nullptr;
      slots[i].gen = 0;
    }
    live.clear();
    if (slots.size() > 4096) {
      std::vector<Entry>().swap(slots);
      std::vector<std::uint32_t>().swap(live);
    }
    if (targets.capacity() > 4096) std::vector<std::uint32_t>().swap(targets);
    if (shapes.size() > 64) std::vector<std::vector<std::uint32_t>>().swap(shapes);
  }
};

InternTable& internTable() {
  thread_local InternTable table;
  return table;
}

}  // namespace

// Builds a Value straight from the parser's document: names and short texts are shared, each
// container is allocated once at its final size, and what the tree costs is counted as it grows.
class TreeBuilder {
 public:
  // budget 0: read the setting, and only once the tree passes kBudgetFloor, so small messages
  // never consult the settings.
  TreeBuilder(InternTable& table, std::size_t budget)
      : table_(table), budget_(budget), check_(budget ? budget : kBudgetFloor) {
    table_.begin();
  }
  ~TreeBuilder() {
    for (std::uint32_t i : table_.live) table_.slots[i].text->release();
    table_.end();
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  Value build(simdjson::dom::element root) { return convert(root); }
  bool over() const { return over_; }
  std::size_t used() const { return used_; }
  std::size_t budget() const { return budget_ ? budget_ : memoryBudget(); }

 private:
  using Entry = InternTable::Entry;

  bool charge(std::size_t bytes) {
    used_ += bytes;
    if (used_ > check_) {
      if (budget_ == 0) check_ = budget_ = std::max(memoryBudget(), kBudgetFloor);
      if (used_ > check_) over_ = true;
    }
    return !over_;
  }

  // A fresh block is seen by this thread only, so counting its holders needs no atomic step.
  static TextData* hold(TextData* t) {
    t->refs_.store(t->refs_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return t;
  }

  Entry* intern(std::string_view s) {
    if ((table_.live.size() + 1) * 2 > table_.slots.size()) table_.grow();
    const std::uint32_t h = hashText(s);
    const std::size_t mask = table_.slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Entry& e = table_.slots[i];
      if (e.gen != table_.gen) {
        if (!charge(textBytes(s.size()))) return nullptr;
        e = Entry{new TextData(std::string(s)), h, table_.gen, 0, 0};
        table_.live.push_back(static_cast<std::uint32_t>(i));
        return &e;
      }
      if (e.hash == h && std::string_view(e.text->text) == s) return &e;
    }
  }

  Entry* name(std::size_t depth, std::size_t i, std::string_view key) {
    constexpr std::size_t kShapeWidth = 64;
    if (i >= kShapeWidth) return intern(key);
    auto& shapes = table_.shapes;
    if (shapes.size() <= depth) shapes.resize(depth + 1);
    auto& shape = shapes[depth];
    if (shape.size() <= i) shape.resize(kShapeWidth, 0xFFFFFFFFu);
    const std::uint32_t slot = shape[i];
    if (slot < table_.slots.size()) {
      Entry& e = table_.slots[slot];
      if (e.gen == table_.gen && std::string_view(e.text->text) == key) return &e;
    }
    Entry* e = intern(key);
    if (e) shape[i] = static_cast<std::uint32_t>(e - table_.slots.data());
    return e;
  }

  Value text(std::string_view s) {
    if (s.size() <= kInternTextMax) {
      Entry* e = intern(s);
      return e ? Value(hold(e->text), Value::Adopt{}) : Value();
    }
    if (!charge(textBytes(s.size()))) return Value();
    return Value(new TextData(std::string(s)), Value::Adopt{});
  }

  static std::size_t countOf(std::size_t saturated, auto container) {
    // The document saturates counts at 2^24 - 1; past that, count by walking.
    if (saturated < 0xFFFFFF) return saturated;
    std::size_t n = 0;
    for (auto it = container.begin(); it != container.end(); ++it) ++n;
    return n;
  }

  Value array(simdjson::dom::array arr) {
    const std::size_t n = countOf(arr.size(), arr);
    if (!charge(allocated(sizeof(ArrayData)) + (n ? allocated(n * sizeof(Value)) : 0))) return Value();
    Value out(new ArrayData, Value::Adopt{});
    auto& items = out.arr_->items;
    items.reserve(n);
    for (simdjson::dom::element child : arr) {
      items.push_back(convert(child));
      if (over_) return Value();
    }
    return out;
  }

  Value object(simdjson::dom::object obj) {
    const std::size_t n = countOf(obj.size(), obj);
    if (!charge(allocated(sizeof(ObjectData)) + (n ? allocated(n * sizeof(Member)) : 0))) return Value();
    Value out(new ObjectData, Value::Adopt{});
    auto& members = out.obj_->members_;
    members.reserve(n);
    // Names first, so a repeated name is found by its stamp before nested objects reuse the entries.
    const std::uint32_t id = ++stamp_;
    auto& targets = table_.targets;
    const std::size_t base = targets.size();
    bool repeated = false;
    std::size_t i = 0;
    for (simdjson::dom::key_value_pair field : obj) {
      Entry* e = name(depth_, i, field.key);
      if (!e) return Value();
      if (e->stamp == id) {
        if (!repeated) {
          repeated = true;
          for (std::size_t k = 0; k < i; ++k) targets.push_back(static_cast<std::uint32_t>(k));
        }
        targets.push_back(e->pos);
      } else {
        e->stamp = id;
        e->pos = static_cast<std::uint32_t>(members.size());
        if (repeated) targets.push_back(e->pos);
        members.emplace_back(Key(hold(e->text), Key::Adopt{}), Value());
      }
      ++i;
    }
    // Then the values; a repeated name keeps its first place and takes the last value.
    i = 0;
    ++depth_;
    for (simdjson::dom::key_value_pair field : obj) {
      Value v = convert(field.value);
      if (over_) {
        --depth_;
        targets.resize(base);
        return Value();
      }
      members[repeated ? targets[base + i] : i].second = std::move(v);
      ++i;
    }
    --depth_;
    targets.resize(base);
    if (members.size() > ObjectData::kIndexThreshold) {
      out.obj_->reindex();
      if (!charge(out.obj_->indexBytes())) return Value();
    }
    return out;
  }

  Value convert(simdjson::dom::element el) {
    using T = simdjson::dom::element_type;
    switch (el.type()) {
      case T::ARRAY: return array(el.get_array().value_unsafe());
      case T::OBJECT: return object(el.get_object().value_unsafe());
      case T::INT64: return Value(static_cast<double>(el.get_int64().value_unsafe()));
      case T::UINT64: return Value(static_cast<double>(el.get_uint64().value_unsafe()));
      case T::DOUBLE: return Value(el.get_double().value_unsafe());
      case T::STRING: return text(el.get_string().value_unsafe());
      case T::BOOL: return Value(el.get_bool().value_unsafe());
      case T::NULL_VALUE: return Value::null();
    }
    return Value();
  }

  InternTable& table_;
  std::size_t budget_;
  std::size_t check_;
  std::size_t used_ = 0;
  std::uint32_t stamp_ = 0;
  std::size_t depth_ = 0;  // objects entered
  bool over_ = false;
};

namespace {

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

ParseResult parseOnce(simdjson::dom::parser& parser, std::string_view text, bool retryLong, std::size_t budget) {
  ParseResult result;
  simdjson::dom::element root;
  auto err = parser.parse(text.data(), text.size(), true).get(root);
  if (err == simdjson::NUMBER_ERROR && retryLong) {
    std::string widened = widenLongIntegers(text);
    if (!widened.empty()) return parseOnce(parser, widened, false, budget);
  }
  if (err) {
    result.error = simdjson::error_message(err);
    return result;
  }
  TreeBuilder builder(internTable(), budget);
  Value value = builder.build(root);
  if (builder.over()) {
    result.error = concat("value tree passes the memory budget of ", builder.budget(), " bytes");
    JH_TRACE("json", "refused ", text.size(), " bytes of JSON: ", result.error);
    return result;
  }
  result.value = std::move(value);
  result.ok = true;
  return result;
}

// One parser per thread, kept between calls so small messages do not pay for an allocation each.
// After a large document it is replaced, so its buffers (several times the text) are not kept.
struct ReusableParser {
  std::unique_ptr<simdjson::dom::parser> parser;
  std::size_t depth = 0;

  simdjson::dom::parser* get(std::size_t maxDepth) {
    if (!parser) {
      parser = std::make_unique<simdjson::dom::parser>(simdjson::SIMDJSON_MAXSIZE_BYTES);
      depth = 0;
    }
    if (depth != maxDepth) {
      if (parser->allocate(std::max<std::size_t>(parser->capacity(), 4096), maxDepth) != simdjson::SUCCESS) {
        parser.reset();
        return nullptr;
      }
      depth = maxDepth;
    }
    return parser.get();
  }
  void trim() {
    if (parser && parser->capacity() > kKeepParserCapacity) parser.reset();
  }
};

}  // namespace

std::size_t memoryBudget() {
  const std::int64_t v =
      Settings::instance().getInt("json.memory_budget", static_cast<std::int64_t>(kDefaultMemoryBudget));
  return v > 0 ? static_cast<std::size_t>(v) : kDefaultMemoryBudget;
}

ParseResult parse(std::string_view text, std::size_t maxDepth) { return parse(text, maxDepth, 0); }

ParseResult parse(std::string_view text, std::size_t maxDepth, std::size_t budget) {
  // A leading byte-order mark is tolerated (files saved by some editors carry one).
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  thread_local ReusableParser reusable;
  simdjson::dom::parser* parser = reusable.get(maxDepth);
  if (!parser) {
    ParseResult result;
    result.error = "cannot allocate parser";
    return result;
  }
  ParseResult result = parseOnce(*parser, text, true, budget);
  reusable.trim();
  return result;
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
