#pragma once
// The grid of drill cards, laid out, scrolled and pooled like the rival grid.
#include "modules/biwuchang/view/CaoLianItem.h"
#include "modules/biwuchang/view/CardGrid.h"

namespace modules::biwuchang {

class CaoLianBox : public CardGridOf<CaoLianItem> {};

}  // namespace modules::biwuchang
