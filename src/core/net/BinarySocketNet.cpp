/*
 * Outgoing requests become length-prefixed frames here, and incoming bytes become events on the
 * message bus. The platform's socket signals drive the receiving side: arriving data goes through
 * the frame reader, then the JSON decoder, then the dispatcher. Writing is gated by a status flag
 * that is set on connect and cleared on loss or failure. A connection counter, changed on each
 * connect, loss or failure, lets a running read loop notice that a listener has replaced the
 * connection beneath it.
 */
#include "core/net/BinarySocketNet.h"

#include <algorithm>
#include <cstdio>

#include "core/MessageManager.h"
#include "core/net/MessageDecoder.h"
#include "core/net/NetRecvEvent.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace core::net {

namespace {
// High byte first: 300 goes out as 01 2C. Bits above the sixteenth are masked away, so callers
// check the size before calling.
void putU16(platform::Bytes& out, std::size_t v) {
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

std::string bodyOf(const platform::Value& request) {
  return request.isUndefined() ? std::string() : platform::json::stringify(request);
}

// "06011" for {mod 6, act 11}: the id its reply comes back under.
std::string replyIdOf(const platform::Value& request) {
  // A request without an object has no mod or act to read, so the marker stands in for an id.
  if (!request.isObject()) return "?";
  const auto mod = request.get("mod").toInt();
  const auto act = request.get("act").toInt();
  char out[16];
  // The widths are minimums: mod 4, act 12 gives "04012", but mod 100, act 5 gives the six
  // characters "100005". The buffer size bounds the result, and longer text is cut.
  std::snprintf(out, sizeof out, "%02d%03d", static_cast<int>(mod), static_cast<int>(act));
  return out;
}
}  // namespace

BinarySocketNet::BinarySocketNet(const std::string& host, int port) {
  // Registered before any caller's listener, so _status is set when their connect handlers run.
  onConnect.add(platform::Callback<>(this, &BinarySocketNet::opened));
  onData.add(platform::Callback<>(this, &BinarySocketNet::dataArrived));
  onClose.add(platform::Callback<>(this, &BinarySocketNet::closeHandling));
  onIoError.add(platform::Callback<const std::string&>(this, &BinarySocketNet::errorHandling));
  _heartTimer.addTickListener(platform::Callback<>(this, &BinarySocketNet::heart));
  _retryTimer.addTickListener(platform::Callback<>(this, &BinarySocketNet::retry));
  if (!host.empty()) connect(host, port);
}

BinarySocketNet::~BinarySocketNet() {
  _heartTimer.stop();
  _retryTimer.stop();
}

void BinarySocketNet::connect(const std::string& host, int port) {
  _host = host;
  _port = port;
  // This attempt supersedes a scheduled retry, which would otherwise drop it when it fires.
  _retryTimer.reset();
  // Changed before the new attempt starts, so a dataArrived() loop that reached this call through
  // a listener stops instead of reading on.
  ++connection_;
  _readbuffer.clear();
  JH_TRACE("net", "connecting to ", host, ":", port);
  TcpSocket::connect(host, port);
}

void BinarySocketNet::close() {
  _retryTimer.reset();
  TcpSocket::close();
}

void BinarySocketNet::opened() {
  // The status flag opens the way for writes, so it is set only if the socket still reports itself
  // connected.
  if (!connected()) return;
  _status = true;
  _retryTimer.reset();
  JH_TRACE("net", "socket连接成功!!!");
  onNetConnectMsg.emit();
  _heartTimer.start();
}

void BinarySocketNet::closeHandling() {
  _status = false;
  // State is settled before the dispatch below: a listener that reconnects from the event starts
  // with an empty buffer and a stopped heartbeat, and nothing here undoes its work afterwards.
  ++connection_;
  _readbuffer.clear();
  _heartTimer.stop();
  JH_TRACE("net", "socket连接断开!!!");
  MessageManager::dispatch(NetRecvEvent::NET_CLOSE);
}

void BinarySocketNet::errorHandling(const std::string& why) {
  _status = false;
  ++connection_;
  _readbuffer.clear();
  _heartTimer.stop();
  JH_TRACE("net", "connection attempt to ", _host, ":", _port, " failed: ", why);
  onNetIoErrorMsg.emit();
  // The reset gives the one-shot timer a full delay and a fresh run. Each failed attempt comes
  // back through here, which is what keeps the retries going.
  _retryTimer.reset();
  _retryTimer.start();
}

void BinarySocketNet::retry() { connect(_host, _port); }

void BinarySocketNet::sendMsg(const platform::Value& request) {
  if (!_status) {
    JH_TRACE("net", "网络已断开或还没有连接上网络");
    return;
  }
  const std::string body = bodyOf(request);
  if (body.size() > MAX_BODY) {
    JH_TRACE("net", "request refused: body of ", body.size(), " bytes exceeds ", MAX_BODY);
    return;
  }
  platform::Bytes frame;
  frame.reserve(body.size() + 2);
  putU16(frame, body.size());
  frame.insert(frame.end(), body.begin(), body.end());
  // Set after both checks, so a dropped or refused request leaves the previous id in place.
  lastRequest_ = replyIdOf(request);
  send(frame);
}

// The length field counts the two code bytes as well as the body. A login body of 10 bytes gives
// length 12, so the frame is 00 0C, then 03 E9 for code 1001, then the body: 14 bytes in all. That
// is why the body limit here is two lower than for a plain request.
void BinarySocketNet::writeCoded(std::uint16_t code, const platform::Value& request, const char* what) {
  const std::string body = bodyOf(request);
  if (body.size() > MAX_CODED_BODY) {
    JH_TRACE("net", what, " refused: body of ", body.size(), " bytes exceeds ", MAX_CODED_BODY);
    return;
  }
  platform::Bytes frame;
  frame.reserve(body.size() + 4);
  putU16(frame, body.size() + 2);
  putU16(frame, code);
  frame.insert(frame.end(), body.begin(), body.end());
  send(frame);
}

void BinarySocketNet::login(const std::string&, const platform::Value& request) {
  writeCoded(LOGIN_CODE, request, "login frame");
}

void BinarySocketNet::chat(const platform::Value& request) { writeCoded(CHAT_CODE, request, "chat frame"); }

void BinarySocketNet::heart() {
  // Same layout as writeCoded() with no body: a length of 2, then HEART_CODE (2004 is 0x07D4). The
  // bytes are written out by hand, so a change to the constant must be made here too.
  static const std::uint8_t bytes[] = {0x00, 0x02, 0x07, 0xD4};
  send(platform::ByteView(bytes, sizeof bytes));
}

void BinarySocketNet::send(platform::ByteView bytes) {
  if (!_status) {
    JH_TRACE("net", "socket连接错误!!!");
    return;
  }
  if (bytes.empty()) return;
  if (!write(bytes.data(), bytes.size()) || !flush()) {
    JH_TRACE("net", "socket连接错误!!!");
    // This moves the connection counter, so a failed write made from inside a message listener
    // also ends the read loop that called it.
    closeHandling();
  }
}

void BinarySocketNet::dataArrived() {
  scratch_.clear();
  readAll(scratch_);
  _readbuffer.append(scratch_);
  // Taken before any listener runs, for comparison after each frame. One arrival may hold several
  // frames or only part of one; an unfinished frame waits in the reader.
  const std::uint64_t connection = connection_;
  Frame frame;
  for (;;) {
    const auto r = _readbuffer.next(frame);
    if (r == FrameReader::Next::NeedMore) return;
    if (r == FrameReader::Next::Oversized) {
      // A hostile or broken server: stop reading and end the connection as if it were lost.
      TcpSocket::close();
      // Called directly because a close from this side is silent. It also clears the reader,
      // including its refusal to read on.
      closeHandling();
      return;
    }
    if (r == FrameReader::Next::Frame) dispatchFrame(frame);
    if (connection != connection_) return;
  }
}

void BinarySocketNet::dispatchFrame(const Frame& frame) {
  auto value = decodeMessage(frame);
  if (!value) return;
  // The frame's own id obeys the same rule as the synData members.
  if (!isServerId(frame.id)) {
    JH_TRACE("net", "frame dropped: its id is not a server id");
    return;
  }
  // The whole message goes out before synData is looked up, so its listeners run ahead of those
  // for the members.
  MessageManager::dispatch(frame.id, *value);
  const platform::Value syn = value->get("synData");
  if (!syn.isObject()) return;
  // Members are copied first: a listener may edit the object while it is walked.
  const std::vector<platform::Member> members(syn.members().begin(), syn.members().end());
  for (const auto& [id, payload] : members) {
    // Only server ids: a member must never fire one of the client's own events.
    if (!isServerId(id)) {
      JH_TRACE("net", "synData member dropped: not a server id");
      continue;
    }
    MessageManager::dispatch(id, payload);
  }
}

bool BinarySocketNet::isServerId(std::string_view id) {
  // Client ids have five digits too, but never a leading zero ("30210", "82000").
  return id.size() == 5 && id[0] == '0' && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace core::net
