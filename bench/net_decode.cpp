// Decoding server frames (length, flag, inflate, id, JSON into values) against a plain program
// doing the same work on the same stream: walk the lengths and flags, inflate each compressed
// payload with zlib (one stream per frame, into a buffer kept between frames), and parse the body
// after the id with simdjson's DOM parser. Both sides read every frame's bytes, inflate the same
// streams and parse the same texts; ours also builds the values the socket dispatches.
// Target: counter "ratio" (time through the reader / the plain time) at most 1.5.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/net/FrameReader.h"
#include "core/net/MessageDecoder.h"
#include "platform/formats/Zlib.h"
#include "platform/util/Trace.h"

namespace {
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

double throughReader(const Payloads& p, benchmark::State& state) {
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
      benchmark::DoNotOptimize(v);
    }
  }
  if (decoded != kFrames) state.SkipWithError("reader lost frames");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The plain program: zlib and simdjson, nothing of ours.
double plain(const Payloads& p, benchmark::State& state) {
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
  }
  if (parsed != kFrames) state.SkipWithError("plain path lost frames");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void decode(benchmark::State& state, bool compressed) {
  platform::Trace::setEnabled(false);
  const Payloads p = build(compressed);
  double readerTotal = 0, plainTotal = 0;
  for (auto _ : state) {
    const double r = throughReader(p, state);
    plainTotal += plain(p, state);
    readerTotal += r;
    state.SetIterationTime(r);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = kFrames * iterations / readerTotal;
  state.counters["plain_frames_per_s"] = kFrames * iterations / plainTotal;
  state.counters["ratio"] = readerTotal / plainTotal;  // target <= 1.5
}

void BM_DecodePlainFrames(benchmark::State& state) { decode(state, false); }
void BM_DecodeCompressedFrames(benchmark::State& state) { decode(state, true); }
}  // namespace

BENCHMARK(BM_DecodePlainFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeCompressedFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
