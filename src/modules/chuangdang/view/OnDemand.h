#pragma once
// A popup's background picture, loaded into the stage module's store on first use behind the
// loading bar: false while it is on its way (the callable runs once it is in).
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace modules::chuangdang {

// True when the store holds the texture `name`; otherwise loads "chuangdang/" + file under the
// resource path and calls `again` on arrival while `owner` lives and is not disposed.
bool pictureReady(const std::string& name, const std::string& file, const std::shared_ptr<platform::DisplayObject>& owner,
                  std::function<void()> again);

}  // namespace modules::chuangdang
