#pragma once
// The dynamic value of decoded bodies, stored records and bus arguments.
// Arrays and objects are shared by reference: copying a Value copies the handle,
// so a widget and a screen that hold one record see one object. Use clone() for a copy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;
class ArrayData;
class ObjectData;
using Member = std::pair<std::string, Value>;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};

class Value {
 public:
  enum class Kind { Undefined, Null, Bool, Number, String, Array, Object };

  Value() = default;
  Value(Null) : v_(Null{}) {}
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(unsigned n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(unsigned long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(unsigned long long n) : v_(static_cast<double>(n)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::make_shared<const std::string>(s)) {}
  Value(std::string s) : v_(std::make_shared<const std::string>(std::move(s))) {}
  Value(std::string_view s) : v_(std::make_shared<const std::string>(s)) {}

  static Value null() { return Value(Null{}); }
  static Value array();
  static Value array(std::initializer_list<Value> items);
  static Value object();
  static Value object(std::initializer_list<std::pair<std::string, Value>> members);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  // null or undefined: what the game's code treats as "absent".
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // ---- Loose conversions (one place for the game's rules) ----
  // ECMAScript ToNumber: " 12 " -> 12, "0x1A" -> 26, "" -> 0, "12a" -> NaN, null -> 0, undefined -> NaN.
  double toNumber() const;
  // ToNumber, then NaN -> 0, clamp into 32 bits, truncate toward zero.
  int toInt() const;
  // Same clamp into 64 bits (ids and large currency counts).
  std::int64_t toInt64() const;
  // ECMAScript ToString: 1 -> "1", 0.5 -> "0.5", 1e21 -> "1e+21", null -> "null", arrays joined by ",".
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
  bool remove(std::string_view key) const;
  std::vector<std::string> keys() const;
  // Members in order; empty for a non-object.
  const std::vector<Member>& members() const;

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

  ObjectData* objectData() const;
  ArrayData* arrayData() const;

 private:
  using Storage = std::variant<Undefined, Null, bool, double, std::shared_ptr<const std::string>,
                               std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>>;
  Storage v_;
};

class ArrayData {
 public:
  std::vector<Value> items;
};

// Members keep insertion order; a re-set member keeps its first position.
class ObjectData {
 public:
  using Member = platform::Member;

  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  void set(std::string key, Value v);
  bool remove(std::string_view key);
  const std::vector<Member>& members() const { return members_; }
  std::size_t size() const { return members_.size(); }
  void clear();

 private:
  void reindex();
  std::vector<Member> members_;
  // Built lazily once an object grows past a handful of members.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

using Args = std::vector<Value>;

// ECMAScript Number::toString(10).
std::string numberToText(double d);
// ECMAScript ToNumber for text.
double textToNumber(std::string_view s);
// Clamp into 32 bits then truncate toward zero; NaN -> 0.
int clampToInt(double d);
std::int64_t clampToInt64(double d);

}  // namespace platform
