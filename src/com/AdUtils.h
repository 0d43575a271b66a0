#pragma once
// The attribution started at every login that reaches the game.
#include "com/AdAttribution.h"

namespace com {

class AdUtils : public AdAttribution {};

}  // namespace com
