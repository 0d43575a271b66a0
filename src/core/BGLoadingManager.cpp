/*
 * Turns each call into one message on the channel that is current at that moment, and keeps
 * nothing but a running flag.
 */
#include "core/BGLoadingManager.h"

#include "platform/assets/PreloaderChannel.h"
#include "platform/value/Value.h"

namespace core {

using platform::assets::PreloaderChannel;

BGLoadingManager& BGLoadingManager::getInstance() {
  static BGLoadingManager m;
  return m;
}

void BGLoadingManager::add(const std::string& path, int priority) {
  PreloaderChannel::current().send("add", {platform::Value::object({{"path", path}, {"priority", priority}})});
}

void BGLoadingManager::pause() {
  if (!_isRunning) return;
  _isRunning = false;
  PreloaderChannel::current().send("pause", {});
}

void BGLoadingManager::resume() {
  // The flag starts true, so a resume before the first pause sends nothing.
  if (_isRunning) return;
  _isRunning = true;
  PreloaderChannel::current().send("resume", {});
}

// The running flag is left alone: a paused preloader still counts as paused after a clear.
void BGLoadingManager::clear() { PreloaderChannel::current().send("clear", {}); }

}  // namespace core
