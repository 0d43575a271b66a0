#pragma once
// The live tutorial steps that other screens read by their class-wide `step` and `mySp`.
#include "modules/guide/EndLiveLessons.h"
#include "modules/guide/Guide04.h"
#include "modules/guide/Guide05.h"
#include "modules/guide/Guide06.h"
#include "modules/guide/Guide10.h"
#include "modules/guide/Guide16.h"
#include "modules/guide/Guide17.h"
