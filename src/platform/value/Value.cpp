/*
 * Carries script-style values behind one handle type and converts, compares and copies them. A
 * Value holds a kind tag and either a plain payload or a pointer to a block of text, items or
 * members, so its setters are const: they change the block, not the handle. Member access runs
 * from Value through ObjectData to position(), which scans the list while it is short and asks a
 * hash index past kIndexThreshold. That index stores positions, so a change to the member list has
 * to be followed by appended() or reindex(). Accessors used on the wrong kind give an empty result
 * or do nothing.
 */
#include "platform/value/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <unordered_map>

#include "platform/util/Trace.h"
#include "platform/value/Blocks.h"
#include "platform/value/TextNumber.h"

namespace platform {

namespace {
// The three statics below let accessors return a reference even when there is nothing to refer to.
// Being local to their functions, they are built on first use, whatever the order of static
// initialisation.
const std::string& emptyText() {
  static const std::string s;
  return s;
}
const std::vector<Value>& emptyItems() {
  static const std::vector<Value> v;
  return v;
}
const MemberList& emptyMembers() {
  static const MemberList v;
  return v;
}

}  // namespace

// ---------------- Key ----------------

const std::string& Key::emptyText() { return platform::emptyText(); }

std::ostream& operator<<(std::ostream& out, const Key& k) { return out << k.str(); }

namespace {
// A block from the parser's chunks goes back there; any other was allocated on its own.
template <class T>
void destroyBlock(T* b, std::uint16_t mark) noexcept {
  // The mark is passed by value, so it is still readable after the destructor has ended the block
  // that held it.
  if (mark) {
    b->~T();
    BlockChunks::give(b, mark);
  } else {
    delete b;
  }
}
}  // namespace

void TextData::destroy(TextData* t) noexcept { destroyBlock(t, t->mark_); }
void ArrayData::destroy(ArrayData* a) noexcept { destroyBlock(a, a->mark_); }
void ObjectData::destroy(ObjectData* o) noexcept { destroyBlock(o, o->mark_); }

// ---------------- MemberList ----------------

MemberList::~MemberList() {
  clear();
  releaseStorage();
}

// Frees only the raw storage. The members must already be destroyed or moved out, and size_ is
// left as it was. Resetting mark_ matters because the next block may come from operator new and
// must not be given to BlockChunks.
void MemberList::releaseStorage() noexcept {
  if (!data_) return;
  if (mark_) BlockChunks::give(data_, mark_);
  else ::operator delete(static_cast<void*>(data_));
  data_ = nullptr;
  cap_ = 0;
  mark_ = 0;
}

// Grows to exactly n places, never shrinks, and moves every member, so pointers to members go
// stale. The old block is released before data_ is overwritten, since releaseStorage() reads data_
// and mark_; it also leaves mark_ at 0, which fits the new block.
void MemberList::reserve(std::size_t n) {
  if (n <= cap_) return;
  auto* grown = static_cast<Member*>(::operator new(n * sizeof(Member)));
  for (std::uint32_t i = 0; i < size_; ++i) {
    new (grown + i) Member(std::move(data_[i]));
    data_[i].~Member();
  }
  releaseStorage();
  data_ = grown;
  cap_ = static_cast<std::uint32_t>(n);
}

// Takes over raw storage with room for n members without looking at what the list held before, so
// the list must have no storage of its own yet. A mark of 0 means the block will be freed with
// operator delete.
void MemberList::adopt(void* block, std::uint16_t mark, std::size_t n) noexcept {
  data_ = static_cast<Member*>(block);
  cap_ = static_cast<std::uint32_t>(n);
  mark_ = mark;
}

// Closes the gap by moving later members down one place, which keeps their order, then destroys
// the emptied last one. Needs i < size_.
void MemberList::erase(std::size_t i) {
  for (std::size_t j = i; j + 1 < size_; ++j) data_[j] = std::move(data_[j + 1]);
  data_[--size_].~Member();
}

// Keeps the storage and its capacity for reuse.
void MemberList::clear() noexcept {
  for (std::uint32_t i = 0; i < size_; ++i) data_[i].~Member();
  size_ = 0;
}

// ---------------- ObjectData ----------------

// Open addressing over member positions (+1, 0 = free), at most half full.
class ObjectData::Index {
 public:
  explicit Index(const MemberList& members) { rebuild(members); }

  // Probes linearly from the hash position until the name or a free slot turns up. The loop has no
  // other end, so it relies on the table never being full.
  std::size_t find(const MemberList& members, std::string_view key) const {
    for (std::size_t i = hashOf(key) & mask_;; i = (i + 1) & mask_) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return npos;
      if (std::string_view(members[slot - 1].first) == key) return slot - 1;
    }
  }
  // Expects the member to be in the list already. That is why a rebuild can return at once: it has
  // placed the new member along with the rest.
  void add(const MemberList& members, std::size_t pos) {
    if ((members.size()) * 2 > slots_.size()) {
      rebuild(members);
      return;
    }
    place(members[pos].first, pos);
  }
  void rebuild(const MemberList& members) {
    // The size stays a power of two so that mask_ can replace a division. With 31 members 31 * 2 +
    // 2 = 64 fits the smallest table; with 32 the sum is 66 and the table becomes 128.
    std::size_t cap = 64;
    while (cap < members.size() * 2 + 2) cap *= 2;
    slots_.assign(cap, 0);
    mask_ = cap - 1;
    for (std::size_t i = 0; i < members.size(); ++i) place(members[i].first, i);
  }
  std::size_t bytes() const { return slots_.capacity() * sizeof(std::uint32_t) + sizeof(*this); }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  static std::size_t hashOf(std::string_view k) { return std::hash<std::string_view>{}(k); }
  // Does not check for an equal name, so callers must place each position only once.
  void place(std::string_view key, std::size_t pos) {
    std::size_t i = hashOf(key) & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = static_cast<std::uint32_t>(pos + 1);
  }
  std::vector<std::uint32_t> slots_;
  std::size_t mask_ = 0;
};

// Defined here, not in the header, because destroying index_ needs the complete Index type.
ObjectData::ObjectData() = default;
ObjectData::~ObjectData() = default;

namespace {
// Lengths first: most names differ there; then the first byte, and the rest only on a match.
inline bool sameName(const std::string& k, std::string_view key) {
  const std::size_t n = key.size();
  // The n == 0 test comes first so that neither k[0] nor key[0] is read for an empty name, and n -
  // 1 cannot wrap.
  return k.size() == n && (n == 0 || (k[0] == key[0] && std::memcmp(k.data() + 1, key.data() + 1, n - 1) == 0));
}

// Handlers read a record's fields mostly in their order, one record at a time: the next search in
// the same object starts just past the member last found. Only a starting point, so an object
// freed and another made at its address costs nothing but a longer search. Per thread, as trees
// are read on more than one.
struct LastFound {
  const ObjectData* object;
  std::size_t next;
};
thread_local LastFound lastFound{nullptr, 0};
}  // namespace

// Gives the member's place or Index::npos. Reading fields a, b, c in list order costs one
// comparison each, as every search starts where the last one ended. The indexed path neither reads
// nor updates lastFound.
std::size_t ObjectData::position(std::string_view key) const {
  if (index_) return index_->find(members_, key);
  // Names are unique, so starting anywhere and wrapping round finds the one match.
  const std::size_t n = members_.size();
  std::size_t start = lastFound.object == this ? lastFound.next : 0;
  // The remembered place may lie past the end: the last member was found, members were removed, or
  // another object now has this address.
  if (start >= n) start = 0;
  for (std::size_t i = start; i < n; ++i)
    if (sameName(members_[i].first.str(), key)) {
      lastFound = {this, i + 1};
      return i;
    }
  for (std::size_t i = 0; i < start; ++i)
    if (sameName(members_[i].first.str(), key)) {
      lastFound = {this, i + 1};
      return i;
    }
  return Index::npos;
}

const Value* ObjectData::find(std::string_view key) const {
  const std::size_t i = position(key);
  return i == Index::npos ? nullptr : &members_[i].second;
}

// The pointer leads into the member storage, so it holds only until the list grows, shrinks or is
// cleared.
Value* ObjectData::find(std::string_view key) {
  const std::size_t i = position(key);
  return i == Index::npos ? nullptr : &members_[i].second;
}

// To be called after each single append. It adds the last member to the index, or builds the index
// when the count first passes kIndexThreshold.
void ObjectData::appended() {
  if (index_) index_->add(members_, members_.size() - 1);
  else if (members_.size() > kIndexThreshold) reindex();
}

// A name already present keeps its place in the order and only its value changes. This lookup is
// what keeps names unique, which position() depends on.
void ObjectData::set(std::string key, Value v) {
  if (Value* existing = find(key)) {
    *existing = std::move(v);
    return;
  }
  members_.emplace_back(Key(std::move(key)), std::move(v));
  appended();
}

void ObjectData::set(const Key& key, Value v) {
  if (Value* existing = find(key)) {
    *existing = std::move(v);
    return;
  }
  members_.emplace_back(key, std::move(v));
  appended();
}

bool ObjectData::remove(std::string_view key) {
  const std::size_t i = position(key);
  if (i == Index::npos) return false;
  members_.erase(i);
  // Erasing shifted every later member down by one, so the positions stored in the index are wrong
  // until it is rebuilt or dropped.
  reindex();
  return true;
}

void ObjectData::reserve(std::size_t n) { members_.reserve(n); }

void ObjectData::clear() {
  members_.clear();
  index_.reset();
}

std::size_t ObjectData::indexBytes() const { return index_ ? index_->bytes() : 0; }

// Brings the index in line with the current list: none up to kIndexThreshold members, otherwise a
// full rebuild that reuses the existing table object.
void ObjectData::reindex() {
  if (members_.size() <= kIndexThreshold) {
    index_.reset();
    return;
  }
  if (index_) index_->rebuild(members_);
  else index_ = std::make_unique<Index>(members_);
}

// ---------------- construction ----------------

Value::Value(const Key& k) : kind_(Kind::String) {
  // Shares the key's text block and counts this handle as a further holder. A key without a block
  // gets a fresh empty text, because String values are read through text_ without a null check.
  if (k.t_) {
    k.t_->retain();
    text_ = k.t_;
  } else {
    text_ = new TextData(std::string());
  }
}

Value Value::array() { return Value(new ArrayData, Adopt{}); }

Value Value::array(std::initializer_list<Value> items) {
  Value v = array();
  v.arrayData()->items.assign(items.begin(), items.end());
  return v;
}

Value Value::object() { return Value(new ObjectData, Adopt{}); }

Value Value::object(std::initializer_list<std::pair<std::string, Value>> members) {
  Value v = object();
  // A name given twice ends up as one member, at the first place with the last value.
  for (const auto& m : members) v.objectData()->set(m.first, m.second);
  return v;
}

// ---------------- conversions ----------------

double textToNumber(std::string_view s) {
  std::int64_t v;
  bool neg;
  // The conversion to double comes before the minus sign, so "-0" gives negative zero, which an
  // integer could not hold.
  if (textnumber::plainDecimal(s, v, neg)) return neg ? -static_cast<double>(v) : static_cast<double>(v);
  return textnumber::general(s);
}

// Zero is tested before the sign, so negative zero is written as "0". Infinity is tested before
// the negative case, which then only has to put "-" before the text of a finite number.
std::string numberToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (d == 0) return "0";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d < 0) return "-" + numberToText(-d);
  // Shortest round-trip digits, then the layout of Number::toString.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  // to_chars writes no terminating zero, so the text ends at res.ptr.
  std::string sci(buf, res.ptr);
  auto epos = sci.find('e');
  std::string mantissa = sci.substr(0, epos);
  int exponent = std::atoi(sci.c_str() + epos + 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int k = static_cast<int>(digits.size());
  // n is where the decimal point falls, counted in digits from the left. For 1234.5 the scientific
  // form is 1.2345e+03, so digits is "12345", k = 5 and n = 4.
  int n = exponent + 1;
  // Whole numbers are padded with zeros: 100 has digits "1" and n = 3, so two zeros follow. From
  // 1e21 on, n is 22 and the exponent form is used.
  if (k <= n && n <= 21) return digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (0 < n && n <= 21) return digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  // Small fractions: 0.001 has n = -2, giving "0." with two zeros and then "1". At 1.5e-7 n is -6,
  // which falls through to "1.5e-7".
  if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  std::string e = (n - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(n - 1));
  if (k == 1) return digits + "e" + e;
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + e;
}

// Converting a double outside the target range to an integer is undefined in C++, so NaN and both
// ends are handled before the cast. The cast itself cuts towards zero: -2.9 gives -2.
int clampToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<int>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

std::int64_t clampToInt64(double d) {
  if (std::isnan(d)) return 0;
  // This literal rounds to 2^63 as a double, the first value that no longer fits, so >= is needed
  // here.
  if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Null: return 0.0;
    case Kind::Bool: return (raw_ != 0) ? 1.0 : 0.0;
    case Kind::Number: return num_;
    case Kind::String: return textToNumber(text_->text);
    // Arrays go through their joined text: an empty array gives 0, one holding 5 gives 5, and one
    // holding 1 and 2 gives "1,2" and so NaN.
    case Kind::Array: return textToNumber(toText());
    case Kind::Object: return std::numeric_limits<double>::quiet_NaN();
  }
  return 0.0;
}

// Most texts read as integers are plain digits: read those without a double and three calls.
// Fewer than 16 digits, so 64 bits never clamp and 32 bits clamp as the double would.
int Value::toInt() const {
  std::int64_t v;
  bool neg;
  if (kind_ == Kind::String && textnumber::plainDecimal(text_->text, v, neg)) {
    if (neg) v = -v;
    return v > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : v < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                 : static_cast<int>(v);
  }
  return clampToInt(toNumber());
}

std::int64_t Value::toInt64() const {
  std::int64_t v;
  bool neg;
  if (kind_ == Kind::String && textnumber::plainDecimal(text_->text, v, neg)) return neg ? -v : v;
  return clampToInt64(toNumber());
}

// Unlike toInt64, reports a value that does not fit instead of clamping it. NaN and both
// infinities give nullopt, while -2^63 itself is accepted because it fits. A fraction is still cut
// off.
std::optional<std::int64_t> Value::toInt64InRange() const {
  std::int64_t v;
  bool neg;
  if (kind_ == Kind::String && textnumber::plainDecimal(text_->text, v, neg)) return neg ? -v : v;
  const double d = toNumber();
  if (std::isnan(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

std::string Value::toText() const {
  switch (kind()) {
    // A field the server left out reads as no text, wherever a text is built from a record.
    case Kind::Undefined: return {};
    case Kind::Null: return "null";
    case Kind::Bool: return (raw_ != 0) ? "true" : "false";
    case Kind::Number: return numberToText(num_);
    case Kind::String: return text_->text;
    case Kind::Array: {
      // An array that contains itself joins as empty text at the inner occurrence, as
      // script engines do, instead of recursing without end.
      static std::vector<const ArrayData*> joining;  // one thread runs everything
      const ArrayData* self = arrayData();
      for (const ArrayData* a : joining)
        if (a == self) return {};
      // Arrays now being joined form a stack, and each is popped when its text is done. An array
      // that merely occurs twice side by side is therefore written out both times.
      joining.push_back(self);
      std::string out;
      const auto& items = self->items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        // Null and undefined items leave their place empty but keep the comma: 1, null, "a"
        // becomes "1,,a".
        if (!items[i].isNullish()) out += items[i].toText();
      }
      joining.pop_back();
      return out;
    }
    case Kind::Object: return "[object Object]";
  }
  return {};
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return false;
    case Kind::Bool: return (raw_ != 0);
    case Kind::Number: {
      double d = num_;
      return d != 0 && !std::isnan(d);
    }
    // Only the empty text is false, so "0" and "false" count as true, and so do empty arrays and
    // objects.
    case Kind::String: return !text_->text.empty();
    case Kind::Array:
    case Kind::Object: return true;
  }
  return false;
}

bool Value::asBool(bool def) const { return isBool() ? (raw_ != 0) : def; }
double Value::asNumber(double def) const { return isNumber() ? num_ : def; }
// No conversion takes place: a number gives the empty text, not its digits. The reference points
// into the text block and must not outlive it.
const std::string& Value::asString() const {
  return isString() ? text_->text : emptyText();
}

// ---------------- objects ----------------

Value Value::get(std::string_view key) const {
  if (auto* o = objectData())
    if (const Value* v = o->find(key)) return *v;
  return Value();
}

bool Value::has(std::string_view key) const {
  auto* o = objectData();
  return o && o->find(key) != nullptr;
}

void Value::set(std::string key, Value v) const {
  if (auto* o = objectData()) {
    o->set(std::move(key), std::move(v));
  } else {
    JH_TRACE("value", "set of member '", key, "' on a non-object ignored");
  }
}

void Value::set(const Key& key, Value v) const {
  if (auto* o = objectData()) {
    o->set(key, std::move(v));
  } else {
    JH_TRACE("value", "set of member '", key, "' on a non-object ignored");
  }
}

bool Value::remove(std::string_view key) const {
  auto* o = objectData();
  return o && o->remove(key);
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  if (auto* o = objectData()) {
    out.reserve(o->size());
    for (const auto& m : o->members()) out.push_back(m.first.str());
  }
  return out;
}

const MemberList& Value::members() const {
  auto* o = objectData();
  return o ? o->members() : emptyMembers();
}

// ---------------- arrays ----------------

Value Value::at(std::size_t i) const {
  if (auto* a = arrayData())
    if (i < a->items.size()) return a->items[i];
  return Value();
}

void Value::push(Value v) const {
  if (auto* a = arrayData()) a->items.push_back(std::move(v));
  else JH_TRACE("value", "push on a non-array ignored");
}

void Value::setAt(std::size_t i, Value v) const {
  auto* a = arrayData();
  if (!a) return;
  // Writing past the end fills the gap with undefined: setAt(5) on two items leaves six, with 2 to
  // 4 undefined.
  if (i >= a->items.size()) a->items.resize(i + 1);
  a->items[i] = std::move(v);
}

void Value::removeAt(std::size_t i) const {
  auto* a = arrayData();
  if (a && i < a->items.size()) a->items.erase(a->items.begin() + static_cast<std::ptrdiff_t>(i));
}

void Value::insertAt(std::size_t i, Value v) const {
  auto* a = arrayData();
  if (!a) return;
  // A place past the end is pulled back to the end, so the value is appended and no gap appears.
  if (i > a->items.size()) i = a->items.size();
  a->items.insert(a->items.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
}

const std::vector<Value>& Value::items() const {
  auto* a = arrayData();
  return a ? a->items : emptyItems();
}

// Gives direct access to the live items, or null when this is not an array. Changes show through
// every handle on the same block.
std::vector<Value>* Value::mutableItems() const {
  auto* a = arrayData();
  return a ? &a->items : nullptr;
}

std::size_t Value::size() const {
  if (auto* a = arrayData()) return a->items.size();
  if (auto* o = objectData()) return o->size();
  // Text is measured in bytes, so a non-ASCII character in UTF-8 counts more than once.
  if (isString()) return asString().size();
  return 0;
}

// ---------------- equality and copies ----------------

bool Value::sameRef(const Value& o) const {
  if (auto* a = arrayData()) return a == o.arrayData();
  if (auto* ob = objectData()) return ob == o.objectData();
  return false;
}

bool Value::strictEquals(const Value& o) const {
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return true;
    case Kind::Bool: return (raw_ != 0) == (o.raw_ != 0);
    // Follows double comparison: NaN differs from itself, and 0 equals -0.
    case Kind::Number: return num_ == o.num_;
    case Kind::String: return asString() == o.asString();
    case Kind::Array:
    case Kind::Object: return sameRef(o);
  }
  return false;
}

bool Value::looseEquals(const Value& o) const {
  if (kind() == o.kind()) return strictEquals(o);
  if (isNullish() && o.isNullish()) return true;
  // With the two nullish values already matched to each other, null is not equal to 0, false or
  // "".
  if (isNullish() || o.isNullish()) return false;
  // Each recursive step turns a bool into a number or a container into text, so the recursion
  // ends. For true against "1", true becomes 1, then "1" is read as 1 and they match.
  if (isBool()) return Value(toNumber()).looseEquals(o);
  if (o.isBool()) return looseEquals(Value(o.toNumber()));
  if ((isNumber() && o.isString()) || (isString() && o.isNumber())) return toNumber() == o.toNumber();
  // An object or array against a primitive compares by its text form.
  if ((isArray() || isObject()) && !(o.isArray() || o.isObject())) return Value(toText()).looseEquals(o);
  if ((o.isArray() || o.isObject()) && !(isArray() || isObject())) return looseEquals(Value(o.toText()));
  // Reached by an array against an object, which are never equal.
  return false;
}

// GCC 12 sees the count of a text in the handle's union as a zero-sized region here (a false
// warning about the atomic increment).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
namespace {
// Copies each array and object once, so shared parts stay shared and cycles stay cycles.
Value cloneWith(const Value& v, std::unordered_map<const void*, Value>& copies) {
  if (auto* a = v.arrayData()) {
    if (auto it = copies.find(a); it != copies.end()) return it->second;
    Value out = Value::array();
    // The copy is recorded before its items are visited. An array that contains itself then finds
    // its own unfinished copy here instead of recursing for ever.
    copies.emplace(a, out);
    auto& dst = out.arrayData()->items;
    dst.reserve(a->items.size());
    for (const auto& item : a->items) dst.push_back(cloneWith(item, copies));
    return out;
  }
  if (auto* ob = v.objectData()) {
    if (auto it = copies.find(ob); it != copies.end()) return it->second;
    Value out = Value::object();
    copies.emplace(ob, out);
    // The copy shares the name blocks.
    auto* dst = out.objectData();
    dst->reserve(ob->size());
    // Passing the Key itself, not its text, selects the overload that can reuse the name.
    for (const auto& m : ob->members()) dst->set(m.first, cloneWith(m.second, copies));
    return out;
  }
  return v;
}
}  // namespace

Value Value::clone() const {
  // The map lives for one call, so shared parts are matched within one clone and two clones do not
  // share their arrays or objects.
  std::unordered_map<const void*, Value> copies;
  return cloneWith(*this, copies);
}
#pragma GCC diagnostic pop

}  // namespace platform
