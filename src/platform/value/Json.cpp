#include "platform/value/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include "platform/formats/Utf8.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Blocks.h"

namespace platform::json {

namespace {

constexpr std::size_t kInternTextMax = 4;  // "0", "12", "500": repeated in every table
// The budget setting is read once a tree passes this; a smaller budget acts as this.
constexpr std::size_t kBudgetFloor = 1024u * 1024u;
// Kept for the whole run by the main thread: names up to this length and texts up to
// kInternTextMax, up to these counts each (at most about 1 MB with the table).
constexpr std::size_t kPinNameMax = 32;
constexpr std::size_t kPinnedNames = 4096;
constexpr std::size_t kPinnedTexts = 4096;

// What the allocator hands out for a request of n bytes (glibc: 8 bytes of header, 16-byte steps).
constexpr std::size_t allocated(std::size_t n) { return (n + 8 + 15) & ~std::size_t(15); }

std::size_t textBytes(std::size_t len) {
  std::size_t b = allocated(sizeof(TextData));
  if (len > kInternTextMax) b += allocated(len + 1);
  return b;
}

// Up to 8 bytes as one word, by overlapping loads (no byte loop).
[[gnu::always_inline]] inline std::uint64_t loadShort(const char* p, std::size_t n) {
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

// Names are short: compared without a call to memcmp.
[[gnu::always_inline]] inline bool sameText(const std::string& t, std::string_view s) {
  const std::size_t n = s.size();
  if (t.size() != n) return false;
  const char* a = t.data();
  const char* b = s.data();
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n > 8) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  return loadShort(a, n) == loadShort(b, n);
}

[[gnu::always_inline]] inline std::uint32_t hashText(std::string_view s) {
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

struct Entry {
  TextData* text = nullptr;
  std::uint32_t hash = 0;
  std::uint32_t gen = 0;
  std::uint32_t stamp = 0;  // the object that last took this name
  std::uint32_t pos = 0;    // its position there
};

// Texts by content, open addressing at most half full. An entry of another generation is free.
struct TextTable {
  std::vector<Entry> slots;
  std::vector<std::uint32_t> live;  // filled slots of this generation
  std::uint32_t gen = 1;

  // The slot holding s, or the free slot where it goes.
  std::size_t probe(std::string_view s, std::uint32_t h) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Entry& e = slots[i];
      if (e.gen != gen || (e.hash == h && sameText(e.text->text, s))) return i;
    }
  }
  bool holds(std::size_t i) const { return slots[i].gen == gen; }
  // Room for one more; slot numbers change when it grows.
  void reserveOne() {
    if ((live.size() + 1) * 2 <= slots.size()) return;
    std::vector<Entry> old = std::move(slots);
    slots.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t& i : live) {
      std::size_t j = old[i].hash & mask;
      while (slots[j].gen == gen) j = (j + 1) & mask;
      slots[j] = old[i];
      i = static_cast<std::uint32_t>(j);
    }
  }
  Entry* put(std::size_t i, TextData* t, std::uint32_t h) {
    slots[i] = Entry{t, h, gen, 0, 0};
    live.push_back(static_cast<std::uint32_t>(i));
    return &slots[i];
  }
};

// Names and short texts, so each is held once however many rows repeat it. The main thread pins
// the first names and short texts it meets for the whole run, so later documents (every reply
// repeats "err" and "data") take them without allocating; the rest are shared for one document.
struct Interning {
  explicit Interning(bool pins) : pins(pins) {}
  const bool pins;
  BlockChunks blocks;  // where this thread's trees are built
  TextTable pinned;  // one generation, never cleared
  std::size_t pinnedNames = 0;
  std::size_t pinnedTexts = 0;
  TextTable doc;  // this document's, cleared by generation
  std::uint32_t stamp = 0;
  std::vector<std::uint32_t> targets;  // member positions of objects with repeated names
  // The entry of the name last seen at each (object depth, position): rows of one table repeat
  // their names in order, so most names are found without hashing. Checked before use, never
  // trusted. kPinnedRef marks an entry of the pinned table.
  std::vector<std::vector<std::uint32_t>> shapes;
  // The same for small objects, holding the text itself: a pinned one (gen 0) stays valid, one of
  // a document only while that document is built.
  static constexpr std::size_t kRowWidth = 32;
  struct NameSlot {
    TextData* text = nullptr;
    std::uint32_t hash = 0;
    std::uint32_t gen = 0;
    // The name's bytes (up to 8, or its first and last 8), so a row is matched without reading
    // the name's own block.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::uint32_t length = ~std::uint32_t(0);
    // The last longer text of this column, shared when the next row repeats it; valid while
    // lastGen is valueGen (the tree still holds it).
    TextData* last = nullptr;
    std::uint64_t lastGen = 0;
    std::uint32_t child = 0;  // the row of the objects under this member, 0: none yet
  };
  // Rows by their place in the document (the root's, then one under each member that holds
  // objects), so that replies whose parts differ at one depth ("data", "synData") each find
  // their own names. Past kMaxRows, objects fall back to the row of their depth.
  using Row = std::array<NameSlot, kRowWidth>;
  std::vector<std::unique_ptr<Row>> placed;
  static constexpr std::uint32_t kMaxRows = 256;
  static constexpr std::uint32_t kNoRow = ~std::uint32_t(0);
  std::uint32_t newRow() {
    if (placed.size() >= kMaxRows) return kNoRow;
    placed.push_back(std::make_unique<Row>());
    return static_cast<std::uint32_t>(placed.size() - 1);
  }
  // Moves on with each document and whenever a repeated name drops a value the tree held.
  std::uint64_t valueGen = 0;
  std::vector<std::vector<NameSlot>> rows;
  // Pinned short texts by their bytes, direct-mapped: most "0" and "12" are found here at once.
  struct Short {
    std::uint64_t key = 0;
    TextData* text = nullptr;
  };
  std::vector<Short> shorts;
  static constexpr std::size_t kShortBits = 13;
  static std::uint64_t shortKey(std::string_view s) {
    std::uint32_t x;
    if (s.size() == 4) std::memcpy(&x, s.data(), 4);
    else x = static_cast<std::uint32_t>(loadShort(s.data(), s.size()));
    return (std::uint64_t(x) << 8) | (s.size() + 1);
  }
  static std::size_t shortSlot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits); }
  // Pinned texts of one to four digits by their number ("01" apart from "1"): the small numbers
  // that fill most columns sit in a few cache lines instead of spread over the map above.
  std::vector<TextData*> digits;
  static constexpr std::size_t kDigitSlots = 1 + 10 + 100 + 1000 + 10000;
  static std::size_t digitSlot(std::string_view s) {
    // Digits of length n start after those of every shorter length.
    static constexpr std::size_t kFirst[] = {0, 0, 10, 110, 1110};
    std::size_t v = 0;
    for (char c : s) {
      const unsigned d = static_cast<unsigned char>(c) - unsigned('0');
      if (d > 9) return kNoDigits;
      v = v * 10 + d;
    }
    return kFirst[s.size()] + v;
  }
  static constexpr std::size_t kNoDigits = ~std::size_t(0);
  static constexpr std::uint32_t kPinnedRef = 1u << 31;
  static constexpr std::uint32_t kNoRef = 0xFFFFFFFFu;

  void begin() {
    if (++doc.gen == 0) {
      for (auto& e : doc.slots) e.gen = 0;
      doc.gen = 1;
      rows.clear();
      placed.clear();
    }
    // A run of ever new shapes starts the rows afresh rather than keep the oldest; the rows by
    // depth point into them too.
    if (placed.size() >= kMaxRows) {
      placed.clear();
      rows.clear();
    }
    if (placed.empty()) newRow();
    ++valueGen;
    doc.live.clear();
    targets.clear();
  }
  // A fresh stamp for an object; stamps outlive documents in the pinned table.
  std::uint32_t nextStamp() {
    if (++stamp == 0) {
      for (auto& e : pinned.slots) e.stamp = 0;
      for (auto& e : doc.slots) e.stamp = 0;
      stamp = 1;
    }
    return stamp;
  }
  Entry* entry(std::uint32_t ref) {
    if (ref == kNoRef) return nullptr;
    TextTable& t = (ref & kPinnedRef) ? pinned : doc;
    const std::size_t i = ref & ~kPinnedRef;
    return i < t.slots.size() && t.holds(i) ? &t.slots[i] : nullptr;
  }
  std::uint32_t refOf(const Entry* e) const {
    const auto at = reinterpret_cast<std::uintptr_t>(e);
    const auto first = reinterpret_cast<std::uintptr_t>(pinned.slots.data());
    if (at >= first && at < first + pinned.slots.size() * sizeof(Entry))
      return static_cast<std::uint32_t>(e - pinned.slots.data()) | kPinnedRef;
    return static_cast<std::uint32_t>(e - doc.slots.data());
  }
  // After the document's own hold on its texts was dropped; large tables are given back.
  void end() {
    for (std::uint32_t i : doc.live) {
      doc.slots[i].text = nullptr;
      doc.slots[i].gen = 0;
    }
    doc.live.clear();
    if (doc.slots.size() > 4096) {
      std::vector<Entry>().swap(doc.slots);
      std::vector<std::uint32_t>().swap(doc.live);
    }
    if (targets.capacity() > 4096) std::vector<std::uint32_t>().swap(targets);
    if (shapes.size() > 64) std::vector<std::vector<std::uint32_t>>().swap(shapes);
    if (rows.size() > 64) std::vector<std::vector<NameSlot>>().swap(rows);
  }
};

const std::thread::id kMainThread = std::this_thread::get_id();

Interning& interning() {
  if (std::this_thread::get_id() == kMainThread) {
    // Never destroyed: trees anywhere may hold its pinned texts until the very end.
    static Interning* const main = new Interning(true);
    return *main;
  }
  thread_local Interning other(false);
  return other;
}

}  // namespace

// Builds a Value straight from the parser's document: names and short texts are shared, each
// container is allocated once at its final size, and what the tree costs is counted as it grows.
class TreeBuilder {
 public:
  // budget 0: read the setting, and only once the tree passes kBudgetFloor, so small messages
  // never consult the settings.
  TreeBuilder(Interning& table, std::size_t budget)
      : table_(table), budget_(budget), check_(budget ? budget : kBudgetFloor) {
    table_.begin();
    table_.blocks.rewindIfIdle();
    if (table_.pins) {
      if (table_.digits.empty()) table_.digits.resize(Interning::kDigitSlots);
      digits_ = table_.digits.data();
    }
  }
  ~TreeBuilder() {
    for (std::uint32_t i : table_.doc.live) table_.doc.slots[i].text->release();
    table_.end();
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  Value build(simdjson::dom::element root) { return convert(root, 0); }
  bool over() const { return over_; }
  std::size_t used() const { return used_; }
  std::size_t budget() const { return budget_ ? budget_ : memoryBudget(); }

 private:
  bool charge(std::size_t bytes) {
    used_ += bytes;
    if (used_ > check_) {
      if (budget_ == 0) check_ = budget_ = std::max(memoryBudget(), kBudgetFloor);
      if (used_ > check_) over_ = true;
    }
    return !over_;
  }

  // A block of this document is seen by this thread only, so counting its holders needs no
  // atomic step; a pinned one is not counted at all.
  static TextData* hold(TextData* t) {
    const std::uint32_t refs = t->refs_.load(std::memory_order_relaxed);
    if (!(refs & TextData::kPinned)) t->refs_.store(refs + 1, std::memory_order_relaxed);
    return t;
  }

  Entry* intern(std::string_view s, bool isName) {
    const std::uint32_t h = hashText(s);
    if (table_.pins) {
      TextTable& p = table_.pinned;
      std::size_t& count = isName ? table_.pinnedNames : table_.pinnedTexts;
      const bool room = count < (isName ? kPinnedNames : kPinnedTexts) && s.size() <= kPinNameMax;
      if (room) p.reserveOne();
      // A short text missed by the direct map is not pinned, unless the map lost it to another.
      if (!p.slots.empty() && (isName || room)) {
        const std::size_t i = p.probe(s, h);
        if (p.holds(i)) return &p.slots[i];
        if (room) {
          if (!charge(textBytes(s.size()))) return nullptr;
          ++count;
          return p.put(i, new TextData(std::string(s), TextData::Pin{}), h);
        }
      }
    }
    TextTable& d = table_.doc;
    d.reserveOne();
    const std::size_t i = d.probe(s, h);
    if (d.holds(i)) return &d.slots[i];
    if (!charge(textBytes(s.size()))) return nullptr;
    return d.put(i, make<TextData>(std::string(s)), h);
  }

  Entry* name(std::size_t depth, std::size_t i, std::string_view key) {
    constexpr std::size_t kShapeWidth = 64;
    if (i >= kShapeWidth) return intern(key, true);
    auto& shapes = table_.shapes;
    if (shapes.size() <= depth) shapes.resize(depth + 1);
    auto& shape = shapes[depth];
    if (shape.size() <= i) shape.resize(kShapeWidth, Interning::kNoRef);
    if (Entry* e = table_.entry(shape[i]); e && sameText(e->text->text, key)) return e;
    Entry* e = intern(key, true);
    if (e) shape[i] = table_.refOf(e);
    return e;
  }

  Value text(std::string_view s) {
    if (s.size() <= kInternTextMax) {
      if (!table_.pins) {
        Entry* e = intern(s, false);
        return e ? Value(hold(e->text), Value::Adopt{}) : Value();
      }
      const std::size_t digit = s.empty() ? Interning::kNoDigits : Interning::digitSlot(s);
      if (digit != Interning::kNoDigits) {
        Entry* e = intern(s, false);
        if (!e) return Value();
        if (e->text->pinned()) digits_[digit] = e->text;
        return Value(hold(e->text), Value::Adopt{});
      }
      const std::uint64_t key = Interning::shortKey(s);
      auto& shorts = table_.shorts;
      if (shorts.empty()) shorts.resize(std::size_t(1) << Interning::kShortBits);
      auto& slot = shorts[Interning::shortSlot(key)];
      if (slot.key == key) return Value(slot.text, Value::Adopt{});
      Entry* e = intern(s, false);
      if (!e) return Value();
      if (e->text->pinned()) slot = {key, e->text};
      return Value(hold(e->text), Value::Adopt{});
    }
    if (!charge(textBytes(s.size()))) return Value();
    return Value(make<TextData>(std::string(s)), Value::Adopt{});
  }

  static std::size_t countOf(std::size_t saturated, auto container) {
    // The document saturates counts at 2^24 - 1; past that, count by walking.
    if (saturated < 0xFFFFFF) return saturated;
    std::size_t n = 0;
    for (auto it = container.begin(); it != container.end(); ++it) ++n;
    return n;
  }

  Value array(simdjson::dom::array arr, std::uint32_t row) {
    const std::size_t n = countOf(arr.size(), arr);
    if (!charge(allocated(sizeof(ArrayData)) + (n ? allocated(n * sizeof(Value)) : 0))) return Value();
    Value out(make<ArrayData>(), Value::Adopt{});
    auto& items = out.arr_->items;
    items.reserve(n);
    for (simdjson::dom::element child : arr) {
      items.push_back(convert(child, row));
      if (over_) return Value();
    }
    return out;
  }

  Value object(simdjson::dom::object obj, std::uint32_t row) {
    const std::size_t n = countOf(obj.size(), obj);
    if (!charge(allocated(sizeof(ObjectData)) + (n ? allocated(n * sizeof(Member)) : 0))) return Value();
    Value out(make<ObjectData>(), Value::Adopt{});
    MemberList& members = out.obj_->members_;
    if (n * sizeof(Member) <= BlockChunks::kMaxBlock) {
      if (n) {
        std::uint16_t mark = 0;
        void* block = table_.blocks.take(n * sizeof(Member), mark);
        members.adopt(block, mark, n);
      }
    } else {
      members.reserve(n);
    }
    if (n <= kOnePassMax) {
      if (!smallObject(obj, members, row)) return Value();
      return out;
    }
    // Names first, so a repeated name is found by its stamp before nested objects reuse the entries.
    const std::uint32_t id = table_.nextStamp();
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
      Value v = convert(field.value, Interning::kNoRow);
      if (over_) {
        --depth_;
        targets.resize(base);
        return Value();
      }
      members[repeated ? targets[base + i] : i].second = std::move(v);
      // The value a repeated name replaces may hold texts the columns remember.
      if (repeated) ++table_.valueGen;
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

  // The name at position i of an object at this depth, by the row cache first.
  // The row cache of names for objects at this depth. Its storage stays put while nested objects
  // add depths (moving a vector keeps its buffer).
  Interning::NameSlot* rowSlots(std::size_t depth) {
    auto& rows = table_.rows;
    if (rows.size() <= depth) rows.resize(depth + 1);
    auto& row = rows[depth];
    if (row.empty()) row.resize(Interning::kRowWidth);
    return row.data();
  }

  // The name at a position of the row, by the cache first.
  const Interning::NameSlot* rowName(Interning::NameSlot& slot, std::string_view key) {
    const std::size_t n = key.size();
    std::uint64_t head, tail = 0;
    if (n <= 8) {
      head = loadShort(key.data(), n);
    } else {
      std::memcpy(&head, key.data(), 8);
      std::memcpy(&tail, key.data() + n - 8, 8);
    }
    if (slot.length == n && slot.head == head && slot.tail == tail && (slot.gen == 0 || slot.gen == table_.doc.gen) &&
        (n <= 16 || sameText(slot.text->text, key)))
      return &slot;
    Entry* e = intern(key, true);
    if (!e) return nullptr;
    // The rows under this place and the column's last text stay: both are checked before use.
    slot.text = e->text;
    slot.hash = e->hash;
    slot.gen = e->text->pinned() ? 0 : table_.doc.gen;
    slot.head = head;
    slot.tail = tail;
    slot.length = static_cast<std::uint32_t>(n);
    return &slot;
  }

  // Small objects in one pass: a repeated name is found among the members already taken,
  // looked for only when a 64-bit filter of the names' hashes says it may be there.
  static constexpr std::size_t kOnePassMax = Interning::kRowWidth;
  bool smallObject(simdjson::dom::object obj, MemberList& members, std::uint32_t place) {
    Interning::NameSlot* const row =
        place < table_.placed.size() ? table_.placed[place]->data() : rowSlots(depth_);
    ++depth_;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (simdjson::dom::key_value_pair field : obj) {
      const Interning::NameSlot* slot = rowName(row[i++], field.key);
      if (!slot) break;
      // Nested objects may take the slot over: keep what it says.
      TextData* const t = slot->text;
      const bool pinned = slot->gen == 0;
      const std::uint64_t bit = std::uint64_t(1) << (slot->hash & 63);
      Value* repeated = nullptr;
      if (seen & bit) {
        for (Member& m : members)
          if (m.first.t_ == t) {
            repeated = &m.second;
            break;
          }
      }
      seen |= bit;
      if (repeated) {
        Value v = column(row[i - 1], field.value);
        if (over_) break;
        *repeated = std::move(v);
        ++table_.valueGen;
      } else {
        members.emplace_back(Key(pinned ? t : hold(t), Key::Adopt{}), column(row[i - 1], field.value));
        if (over_) break;
      }
    }
    --depth_;
    return !over_;
  }

  // A member's value; a longer text the row above has at the same place is shared.
  Value column(Interning::NameSlot& slot, simdjson::dom::element el) {
    using T = simdjson::dom::element_type;
    const T type = el.type();
    if (type == T::OBJECT || type == T::ARRAY) {
      if (slot.child == 0) {
        const std::uint32_t r = table_.newRow();
        if (r == Interning::kNoRow) return convert(el, r);
        slot.child = r;
      }
      return convert(el, slot.child);
    }
    if (type != T::STRING) return convert(el, Interning::kNoRow);
    const std::string_view s = el.get_string().value_unsafe();
    if (s.size() <= kInternTextMax) return string(s);
    if (slot.lastGen == table_.valueGen && sameText(slot.last->text, s)) return Value(hold(slot.last), Value::Adopt{});
    Value v = text(s);
    if (v.isString()) {
      slot.last = v.text_;
      slot.lastGen = table_.valueGen;
    }
    return v;
  }

  // row: where the names of an object here are looked for first (kNoRow: by depth).
  Value convert(simdjson::dom::element el, std::uint32_t row) {
    using T = simdjson::dom::element_type;
    switch (el.type()) {
      case T::ARRAY: return array(el.get_array().value_unsafe(), row);
      case T::OBJECT: return object(el.get_object().value_unsafe(), row);
      case T::INT64: return Value(static_cast<double>(el.get_int64().value_unsafe()));
      case T::UINT64: return Value(static_cast<double>(el.get_uint64().value_unsafe()));
      case T::DOUBLE: return Value(el.get_double().value_unsafe());
      case T::STRING: return string(el.get_string().value_unsafe());
      case T::BOOL: return Value(el.get_bool().value_unsafe());
      case T::NULL_VALUE: return Value::null();
    }
    return Value();
  }

  Value string(std::string_view s) {
    // Most texts of a table are small numbers the run already keeps.
    if (digits_ && s.size() - 1 < kInternTextMax) {
      const std::size_t slot = Interning::digitSlot(s);
      if (slot != Interning::kNoDigits && digits_[slot]) return Value(digits_[slot], Value::Adopt{});
    }
    return text(s);
  }

  // A tree's blocks come from its chunks, in the order they are built.
  template <class T, class... A>
  T* make(A&&... args) {
    static_assert(sizeof(T) % 8 == 0 && sizeof(T) <= BlockChunks::kMaxBlock && alignof(T) <= 8);
    std::uint16_t mark = 0;
    T* block = new (table_.blocks.take(sizeof(T), mark)) T(std::forward<A>(args)...);
    block->mark_ = mark;
    return block;
  }

  Interning& table_;
  TextData** digits_ = nullptr;  // the pinned digit texts, on the main thread
  std::size_t budget_;
  std::size_t check_;
  std::size_t used_ = 0;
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

static_assert(kParseRoom >= simdjson::SIMDJSON_PADDING);

// inPlace: the bytes past the text's end are readable up to kParseRoom (their content is never used).
ParseResult parseOnce(simdjson::dom::parser& parser, std::string_view text, bool retryLong, std::size_t budget,
                      bool inPlace = false) {
  ParseResult result;
  simdjson::dom::element root;
  auto err = parser.parse(text.data(), text.size(), !inPlace).get(root);
  if (err == simdjson::NUMBER_ERROR && retryLong) {
    std::string widened = widenLongIntegers(text);
    if (!widened.empty()) return parseOnce(parser, widened, false, budget);
  }
  if (err) {
    result.error = simdjson::error_message(err);
    return result;
  }
  TreeBuilder builder(interning(), budget);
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

namespace {

ParseResult parseWith(std::string_view text, std::size_t maxDepth, std::size_t budget, bool inPlace) {
  // A leading byte-order mark is tolerated (files saved by some editors carry one).
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  thread_local ReusableParser reusable;
  simdjson::dom::parser* parser = reusable.get(maxDepth);
  if (!parser) {
    ParseResult result;
    result.error = "cannot allocate parser";
    return result;
  }
  ParseResult result = parseOnce(*parser, text, true, budget, inPlace);
  reusable.trim();
  return result;
}

}  // namespace

ParseResult parse(std::string_view text, std::size_t maxDepth, std::size_t budget) {
  return parseWith(text, maxDepth, budget, false);
}

ParseResult parseHeld(const std::string& text) {
  // Whatever lies in the spare capacity is only read past, never taken for text.
  return parseWith(text, kDefaultMaxDepth, 0, text.capacity() - text.size() >= kParseRoom);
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
