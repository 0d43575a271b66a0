#pragma once
// The store edition's attribution, started when its login screen is built (same behaviour).
#include "com/AdAttribution.h"

namespace com {

class AdUtils_Android : public AdAttribution {};

}  // namespace com
