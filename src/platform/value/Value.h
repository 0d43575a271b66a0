#pragma once
// The dynamic value of decoded bodies, stored records and bus arguments.
// Arrays and objects are shared by reference: copying a Value copies the handle,
// so a widget and a screen that hold one record see one object. Use clone() for a copy.
//
// A Value is 16 bytes: numbers, booleans, null and undefined live in it; texts, arrays and
// objects are counted blocks it points at. Member names are texts too, so the rows of one
// parsed table share each name.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Value;
class MemberList;
class ArrayData;
class ObjectData;

namespace json {
class TreeBuilder;
}

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};

// Drops one hold; true when it was the last. A count of one is ours alone (no one else can take
// another hold), so the common case of a block with one holder needs no atomic step.
inline bool lastHolder(std::atomic<std::uint32_t>& refs) noexcept {
  return refs.load(std::memory_order_acquire) == 1 || refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

// An immutable text with its reference count: one allocation for texts that fit the string's own
// buffer, two for longer ones.
// A pinned block (names and short texts the parser keeps for the whole run) is never counted
// nor freed: copying or dropping a handle to it touches nothing but the flag.
class TextData {
 public:
  explicit TextData(std::string s) : text(std::move(s)) {}
  const std::string text;

 private:
  friend class Value;
  friend class Key;
  friend class json::TreeBuilder;
  static constexpr std::uint32_t kPinned = 1u << 31;
  struct Pin {};
  TextData(std::string s, Pin) : text(std::move(s)), refs_(kPinned) {}
  // Set at construction and never changed, so a relaxed read is enough.
  bool pinned() const { return (refs_.load(std::memory_order_relaxed) & kPinned) != 0; }
  void retain() {
    if (!pinned()) refs_.fetch_add(1, std::memory_order_relaxed);
  }
  void release() {
    if (!pinned() && lastHolder(refs_)) destroy(this);
  }
  // Out of line, so that dropping a handle stays small enough to inline.
  static void destroy(TextData* t) noexcept;
  std::atomic<std::uint32_t> refs_{1};
  std::uint16_t mark_ = 0;  // its place in the parser's chunk; 0: allocated on its own
};

// A member name: a shared text that reads as a std::string.
class Key {
 public:
  Key() noexcept : t_(nullptr) {}
  explicit Key(std::string s) : t_(new TextData(std::move(s))) {}
  explicit Key(std::string_view s) : t_(new TextData(std::string(s))) {}
  explicit Key(const char* s) : t_(new TextData(std::string(s))) {}
  Key(const Key& o) noexcept : t_(o.t_) {
    if (t_) t_->retain();
  }
  Key(Key&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
  Key& operator=(const Key& o) noexcept {
    if (o.t_) o.t_->retain();
    if (t_) t_->release();
    t_ = o.t_;
    return *this;
  }
  Key& operator=(Key&& o) noexcept {
    std::swap(t_, o.t_);
    return *this;
  }
  ~Key() {
    if (t_) t_->release();
  }

  // A key left empty by a move reads as the empty text.
  const std::string& str() const { return t_ ? t_->text : emptyText(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  const char* data() const { return str().data(); }
  const char* c_str() const { return str().c_str(); }
  bool sameText(const Key& o) const { return t_ == o.t_; }

  friend bool operator==(const Key& a, const Key& b) { return a.t_ == b.t_ || a.str() == b.str(); }
  friend bool operator==(const Key& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend std::strong_ordering operator<=>(const Key& a, const Key& b) { return a.str().compare(b.str()) <=> 0; }
  friend std::strong_ordering operator<=>(const Key& a, std::string_view b) {
    return std::string_view(a.str()).compare(b) <=> 0;
  }
  friend std::ostream& operator<<(std::ostream& out, const Key& k);

 private:
  friend class Value;
  friend class json::TreeBuilder;
  struct Adopt {};
  Key(TextData* t, Adopt) : t_(t) {}
  static const std::string& emptyText();
  TextData* t_;
};

using Member = std::pair<Key, Value>;

class Value {
 public:
  enum class Kind : std::uint8_t { Undefined, Null, Bool, Number, String, Array, Object };

  Value() noexcept : num_(0), kind_(Kind::Undefined) {}
  Value(Null) noexcept : num_(0), kind_(Kind::Null) {}
  Value(std::nullptr_t) noexcept : num_(0), kind_(Kind::Null) {}
  Value(bool b) noexcept : raw_(b ? 1 : 0), kind_(Kind::Bool) {}
  Value(int n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(unsigned n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(long n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(unsigned long n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(long long n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(unsigned long long n) noexcept : num_(static_cast<double>(n)), kind_(Kind::Number) {}
  Value(double d) noexcept : num_(d), kind_(Kind::Number) {}
  Value(const char* s) : text_(new TextData(std::string(s))), kind_(Kind::String) {}
  Value(std::string s) : text_(new TextData(std::move(s))), kind_(Kind::String) {}
  Value(std::string_view s) : text_(new TextData(std::string(s))), kind_(Kind::String) {}
  // The member name as a text, sharing its block.
  explicit Value(const Key& k);

  Value(const Value& o) noexcept : raw_(o.raw_), kind_(o.kind_) { retain(); }
  Value(Value&& o) noexcept : raw_(o.raw_), kind_(o.kind_) { o.kind_ = Kind::Undefined; }
  Value& operator=(const Value& o) noexcept {
    if (this != &o) {
      Value copy(o);
      swap(copy);
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      Value moved(std::move(o));
      swap(moved);
    }
    return *this;
  }
  ~Value() { release(); }
  void swap(Value& o) noexcept {
    std::swap(raw_, o.raw_);
    std::swap(kind_, o.kind_);
  }

  static Value null() { return Value(Null{}); }
  static Value array();
  static Value array(std::initializer_list<Value> items);
  static Value object();
  static Value object(std::initializer_list<std::pair<std::string, Value>> members);

  Kind kind() const { return kind_; }
  bool isUndefined() const { return kind_ == Kind::Undefined; }
  bool isNull() const { return kind_ == Kind::Null; }
  // null or undefined: what the game's code treats as "absent".
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  // ---- Loose conversions (one place for the game's rules) ----
  // ECMAScript ToNumber: " 12 " -> 12, "0x1A" -> 26, "" -> 0, "12a" -> NaN, null -> 0, undefined -> NaN.
  double toNumber() const;
  // ToNumber, then NaN -> 0, clamp into 32 bits, truncate toward zero.
  int toInt() const;
  // Same clamp into 64 bits (ids and large currency counts).
  std::int64_t toInt64() const;
  // ToNumber truncated toward zero when it fits in 64 bits; none for NaN and for values outside
  // [-2^63, 2^63), which a caller treats as a missing number.
  std::optional<std::int64_t> toInt64InRange() const;
  // ECMAScript ToString: 1 -> "1", 0.5 -> "0.5", 1e21 -> "1e+21", null -> "null", arrays joined by ",";
  // but undefined (a missing field) -> "", so that no text built from a record shows "undefined".
  std::string toText() const;
  bool truthy() const;
  explicit operator bool() const { return truthy(); }

  // Raw accessors; a wrong kind gives the default.
  bool asBool(bool def = false) const;
  double asNumber(double def = 0) const;
  const std::string& asString() const;  // empty text when not a string

  // ---- Objects ----
  // Reading a missing member, or a member of a non-object, gives undefined.
  Value get(std::string_view key) const;
  Value operator[](std::string_view key) const { return get(key); }
  Value operator[](const char* key) const { return get(key); }
  bool has(std::string_view key) const;
  // Setting a member on a non-object does nothing (and traces).
  void set(std::string key, Value v) const;
  void set(const Key& key, Value v) const;
  bool remove(std::string_view key) const;
  std::vector<std::string> keys() const;
  // Members in order; empty for a non-object.
  const MemberList& members() const;

  // ---- Arrays ----
  Value at(std::size_t i) const;
  Value operator[](std::size_t i) const { return at(i); }
  Value operator[](int i) const { return i < 0 ? Value() : at(static_cast<std::size_t>(i)); }
  void push(Value v) const;
  // Writing past the end pads with undefined, as the game's arrays do.
  void setAt(std::size_t i, Value v) const;
  void removeAt(std::size_t i) const;
  void insertAt(std::size_t i, Value v) const;
  const std::vector<Value>& items() const;
  std::vector<Value>* mutableItems() const;

  // Elements of an array or members of an object; text length in code units otherwise 0.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // Identity for arrays and objects, value for the rest (===).
  bool strictEquals(const Value& o) const;
  // ECMAScript == ("0" == 0, null == undefined, true == 1).
  bool looseEquals(const Value& o) const;
  // Deep copy of arrays and objects; parts shared within the value stay shared in the copy,
  // and a value that contains itself gives a copy that contains itself.
  Value clone() const;
  // True when both handles name the same array or object.
  bool sameRef(const Value& o) const;

  ObjectData* objectData() const { return kind_ == Kind::Object ? obj_ : nullptr; }
  ArrayData* arrayData() const { return kind_ == Kind::Array ? arr_ : nullptr; }

 private:
  friend class json::TreeBuilder;
  struct Adopt {};
  Value(TextData* t, Adopt) noexcept : text_(t), kind_(Kind::String) {}
  Value(ArrayData* a, Adopt) noexcept : arr_(a), kind_(Kind::Array) {}
  Value(ObjectData* o, Adopt) noexcept : obj_(o), kind_(Kind::Object) {}

  inline void retain() const noexcept;
  inline void release() noexcept;

  // raw_ carries whichever member is in use when a Value is copied.
  union {
    std::uint64_t raw_;
    double num_;
    TextData* text_;
    ArrayData* arr_;
    ObjectData* obj_;
  };
  Kind kind_;
};

class ArrayData {
 public:
  std::vector<Value> items;

 private:
  friend class Value;
  friend class json::TreeBuilder;
  static void destroy(ArrayData* a) noexcept;
  std::atomic<std::uint32_t> refs_{1};
  std::uint16_t mark_ = 0;  // as a text's
};

// An object's members in order, in one block: carved from the parser's chunks for a parsed object
// (no allocation of its own), on the heap once it is built by hand or grows past its room.
// Reads like a const vector; only ObjectData and the parser change it.
class MemberList {
 public:
  using value_type = Member;
  using iterator = Member*;
  using const_iterator = const Member*;
  using size_type = std::size_t;

  MemberList() = default;
  ~MemberList();
  MemberList(const MemberList&) = delete;
  MemberList& operator=(const MemberList&) = delete;

  const Member* begin() const { return data_; }
  const Member* end() const { return data_ + size_; }
  Member* begin() { return data_; }
  Member* end() { return data_ + size_; }
  const Member* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Member& operator[](std::size_t i) const { return data_[i]; }
  Member& operator[](std::size_t i) { return data_[i]; }
  const Member& front() const { return data_[0]; }
  const Member& back() const { return data_[size_ - 1]; }

 private:
  friend class ObjectData;
  friend class json::TreeBuilder;
  void reserve(std::size_t n);
  // Room for n members in a block of the parser's chunk (an empty list only).
  void adopt(void* block, std::uint16_t mark, std::size_t n) noexcept;
  template <class K>
  void emplace_back(K&& key, Value v) {
    if (size_ == cap_) reserve(cap_ ? std::size_t(cap_) * 2 : 4);
    new (data_ + size_) Member(std::forward<K>(key), std::move(v));
    ++size_;
  }
  void erase(std::size_t i);
  void clear() noexcept;
  void releaseStorage() noexcept;

  Member* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = 0;
  std::uint16_t mark_ = 0;  // its place in the parser's chunk; 0: on the heap
};

// Members keep insertion order; a re-set member keeps its first position. Small objects are
// searched in order; past kIndexThreshold members an index of positions by name is kept.
class ObjectData {
 public:
  using Member = platform::Member;
  static constexpr std::size_t kIndexThreshold = 24;

  ObjectData();
  ~ObjectData();
  ObjectData(const ObjectData&) = delete;
  ObjectData& operator=(const ObjectData&) = delete;

  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  void set(std::string key, Value v);
  void set(const Key& key, Value v);
  bool remove(std::string_view key);
  const MemberList& members() const { return members_; }
  std::size_t size() const { return members_.size(); }
  void reserve(std::size_t n);
  void clear();

 private:
  friend class Value;
  friend class json::TreeBuilder;
  class Index;
  std::size_t position(std::string_view key) const;
  void appended();
  void reindex();
  std::size_t indexBytes() const;
  static void destroy(ObjectData* o) noexcept;
  MemberList members_;
  std::unique_ptr<Index> index_;
  std::atomic<std::uint32_t> refs_{1};
  std::uint16_t mark_ = 0;  // as a text's
};

inline void Value::retain() const noexcept {
  switch (kind_) {
    case Kind::String: text_->retain(); break;
    case Kind::Array: arr_->refs_.fetch_add(1, std::memory_order_relaxed); break;
    case Kind::Object: obj_->refs_.fetch_add(1, std::memory_order_relaxed); break;
    default: break;
  }
}

inline void Value::release() noexcept {
  switch (kind_) {
    case Kind::String: text_->release(); break;
    case Kind::Array:
      if (lastHolder(arr_->refs_)) ArrayData::destroy(arr_);
      break;
    case Kind::Object:
      if (lastHolder(obj_->refs_)) ObjectData::destroy(obj_);
      break;
    default: break;
  }
  kind_ = Kind::Undefined;
}

using Args = std::vector<Value>;

// ECMAScript Number::toString(10).
std::string numberToText(double d);
// ECMAScript ToNumber for text.
double textToNumber(std::string_view s);
// Clamp into 32 bits then truncate toward zero; NaN -> 0.
int clampToInt(double d);
std::int64_t clampToInt64(double d);

}  // namespace platform
