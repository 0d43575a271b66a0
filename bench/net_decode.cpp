// Decoding server frames (length, flag, inflate, id, JSON into values) against a plain program
// doing the same work on the same stream: walk the lengths and flags, inflate each compressed
// payload with zlib (one stream per frame, into a buffer kept between frames), and parse the body
// after the id with simdjson's DOM parser. Both sides read every frame's bytes, inflate the same
// streams and parse the same texts; ours also builds the values the socket dispatches.
// Target: counter "ratio" (time through the reader / the plain time) at most 1.5.
// The other counters pair each side with a reading of the values: "read_ratio" (every member
// once), "handler_ratio" against "in_place_ratio" (the fields a handler reads, from our values and
// from the parser's own document), and "tape_copy_ratio" (the plain program plus a copy of each
// document), all against the same plain time.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/net/FrameReader.h"
#include "core/net/MessageDecoder.h"
#include "platform/formats/Zlib.h"
#include "platform/util/Trace.h"
#include "ValueReading.h"

namespace {

using benchvalues::copyTape;
using benchvalues::readEveryMember;
constexpr int kFrames = 100000;

// A typical reply of about 1 KiB: a data object with a few records and a synData push.
std::string typicalReply(int n) {
  std::string body = "{\"err\":\"\",\"data\":{\"bag_id\":" + std::to_string(n) + ",\"list\":[";
  for (int i = 0; i < 8; ++i) {
    if (i) body += ",";
    body += "{\"id\":\"" + std::to_string(1000 + i) + "\",\"item_id\":\"" + std::to_string(200 + i) +
            "\",\"num\":\"3\",\"hero_id\":\"0\",\"intensify_lv\":\"12\",\"name\":\"宝石\"}";
  }
  body += "]},\"synData\":{\"08002\":{\"lv\":\"30\",\"exp\":\"12345\",\"yb\":\"88\"},\"08004\":[{\"type\":1,\"val\":{\"id\":7}}]}}";
  while (body.size() < 1024) body.insert(body.size() - 1, " ");
  return body;
}

struct Payloads {
  std::vector<platform::Bytes> payloads;  // what follows the flag byte
  platform::Bytes stream;                 // every frame, as the socket receives them
};

Payloads build(bool compressed) {
  Payloads p;
  p.payloads.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const std::string plain = "06006" + typicalReply(i % 97);
    platform::Bytes payload = compressed ? platform::zlib::deflate(platform::asBytes(plain)) : platform::toBytes(plain);
    const std::uint32_t len = static_cast<std::uint32_t>(payload.size() + 1);
    for (int s = 24; s >= 0; s -= 8) p.stream.push_back(static_cast<std::uint8_t>(len >> s));
    p.stream.push_back(compressed ? 1 : 0);
    p.stream.insert(p.stream.end(), payload.begin(), payload.end());
    p.payloads.push_back(std::move(payload));
  }
  return p;
}

// A handler's reading of the typical reply: each field it uses, by name, as a number or a text.
std::size_t readAsHandler(const platform::Value& v) {
  std::size_t n = v.get("err").toText().size();
  const platform::Value data = v.get("data");
  n += static_cast<std::size_t>(data.get("bag_id").toInt());
  for (const auto& row : data.get("list").items()) {
    n += static_cast<std::size_t>(row.get("id").toInt() + row.get("item_id").toInt() + row.get("num").toInt() +
                                  row.get("hero_id").toInt() + row.get("intensify_lv").toInt());
    n += row.get("name").toText().size();
  }
  const platform::Value syn = v.get("synData");
  const platform::Value role = syn.get("08002");
  n += static_cast<std::size_t>(role.get("lv").toInt() + role.get("exp").toInt() + role.get("yb").toInt());
  const platform::Value push = syn.get("08004").at(0);
  n += static_cast<std::size_t>(push.get("type").toInt() + push.get("val").get("id").toInt());
  return n;
}

// The same reading straight from the parser's document, as handles over a tape would read it.
simdjson::dom::element member(simdjson::dom::element e, std::string_view key) {
  simdjson::dom::element out;
  if (e.get_object().at_key(key).get(out) != simdjson::SUCCESS) return {};
  return out;
}
std::size_t textSize(simdjson::dom::element e) {
  std::string_view s;
  return e.get_string().get(s) == simdjson::SUCCESS ? std::string(s).size() : 0;
}
int number(simdjson::dom::element e) {
  std::string_view s;
  if (e.get_string().get(s) == simdjson::SUCCESS) return platform::clampToInt(platform::textToNumber(s));
  double d = 0;
  return e.get_double().get(d) == simdjson::SUCCESS ? platform::clampToInt(d) : 0;
}
std::size_t readInPlace(simdjson::dom::element v) {
  std::size_t n = textSize(member(v, "err"));
  const simdjson::dom::element data = member(v, "data");
  n += static_cast<std::size_t>(number(member(data, "bag_id")));
  simdjson::dom::array list;
  if (member(data, "list").get_array().get(list) == simdjson::SUCCESS)
    for (simdjson::dom::element row : list) {
      n += static_cast<std::size_t>(number(member(row, "id")) + number(member(row, "item_id")) +
                                    number(member(row, "num")) + number(member(row, "hero_id")) +
                                    number(member(row, "intensify_lv")));
      n += textSize(member(row, "name"));
    }
  const simdjson::dom::element syn = member(v, "synData");
  const simdjson::dom::element role = member(syn, "08002");
  n += static_cast<std::size_t>(number(member(role, "lv")) + number(member(role, "exp")) + number(member(role, "yb")));
  simdjson::dom::element push;
  if (member(syn, "08004").at(0).get(push) == simdjson::SUCCESS)
    n += static_cast<std::size_t>(number(member(push, "type")) + number(member(member(push, "val"), "id")));
  return n;
}

// read: 0 drops each value at once, 1 reads every member once, 2 reads it as a handler does.
double throughReader(const Payloads& p, benchmark::State& state, int read = 0) {
  const auto t0 = std::chrono::steady_clock::now();
  core::net::FrameReader reader;
  core::net::Frame frame;
  int decoded = 0;
  constexpr std::size_t kChunk = 64 * 1024;  // what one socket read hands over
  for (std::size_t at = 0; at < p.stream.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, p.stream.size() - at);
    reader.append(platform::ByteView(p.stream.data() + at, n));
    while (reader.next(frame) == core::net::FrameReader::Next::Frame) {
      auto v = core::net::decodeMessage(frame);
      decoded += v.has_value();
      if (read == 1 && v) decoded += static_cast<int>(readEveryMember(*v) == 0);
      if (read == 2 && v) decoded += static_cast<int>(readAsHandler(*v) == 0);
      benchmark::DoNotOptimize(v);
    }
  }
  if (decoded != kFrames) state.SkipWithError("reader lost frames");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The plain program: zlib and simdjson, nothing of ours (copy: and the tape copied per frame;
// readInPlace: and read as a handler does).
double plain(const Payloads& p, benchmark::State& state, bool copy = false, bool readIn = false) {
  const auto t0 = std::chrono::steady_clock::now();
  simdjson::dom::parser dom;
  std::vector<unsigned char> inflated(64 * 1024);
  int parsed = 0;
  const std::uint8_t* at = p.stream.data();
  const std::uint8_t* const end = at + p.stream.size();
  while (end - at >= 4) {
    const std::uint32_t len = (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
    const bool deflated = at[4] == 1;
    const std::uint8_t* payload = at + 5;
    std::size_t n = len - 1;
    at += 4 + len;
    if (deflated) {
      z_stream zs{};
      inflateInit(&zs);
      zs.next_in = const_cast<Bytef*>(payload);
      zs.avail_in = static_cast<uInt>(n);
      zs.next_out = inflated.data();
      zs.avail_out = static_cast<uInt>(inflated.size());
      const int rc = ::inflate(&zs, Z_FINISH);
      n = zs.total_out;
      inflateEnd(&zs);
      if (rc != Z_STREAM_END) break;
      payload = inflated.data();
    }
    simdjson::dom::element doc;
    parsed += dom.parse(reinterpret_cast<const char*>(payload) + 5, n - 5, true).get(doc) == simdjson::SUCCESS;
    benchmark::DoNotOptimize(doc);
    if (copy) {
      std::unique_ptr<std::uint64_t[]> block;
      copyTape(dom, block);
      benchmark::DoNotOptimize(block.get());
    }
    if (readIn) parsed -= static_cast<int>(readInPlace(doc) == 0);
  }
  if (parsed != kFrames) state.SkipWithError("plain path lost frames");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void decode(benchmark::State& state, bool compressed) {
  platform::Trace::setEnabled(false);
  const Payloads p = build(compressed);
  double readerTotal = 0, plainTotal = 0, readTotal = 0, copyTotal = 0, handlerTotal = 0, inPlaceTotal = 0;
  for (auto _ : state) {
    const double r = throughReader(p, state);
    plainTotal += plain(p, state);
    readTotal += throughReader(p, state, 1);
    copyTotal += plain(p, state, true);
    handlerTotal += throughReader(p, state, 2);
    inPlaceTotal += plain(p, state, true, true);
    readerTotal += r;
    state.SetIterationTime(r);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = kFrames * iterations / readerTotal;
  state.counters["plain_frames_per_s"] = kFrames * iterations / plainTotal;
  state.counters["ratio"] = readerTotal / plainTotal;  // target <= 1.5
  // Every value also read once, against the same plain time.
  state.counters["read_ratio"] = readTotal / plainTotal;
  // The plain program plus a copy of each frame's tape: the floor of values read in place.
  state.counters["tape_copy_ratio"] = copyTotal / plainTotal;
  // Decoded and read as a handler reads it, against the plain program, the tape copy and the same
  // reading in place: the most a tree read on demand could gain where handlers read by name.
  state.counters["handler_ratio"] = handlerTotal / plainTotal;
  state.counters["in_place_ratio"] = inPlaceTotal / plainTotal;
}

void BM_DecodePlainFrames(benchmark::State& state) { decode(state, false); }
void BM_DecodeCompressedFrames(benchmark::State& state) { decode(state, true); }
}  // namespace

BENCHMARK(BM_DecodePlainFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeCompressedFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
