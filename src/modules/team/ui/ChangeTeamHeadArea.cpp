/*
 * Keeps the bench heads in a row and pages them by moving each head's x, hiding those outside the
 * 640-point strip. A drag goes through setChangeBox, then replaceHeadBox, which puts a copy in the
 * strip and the dragged head on the layer above. It ends in stopMove, which keeps the copy, or in
 * removeNewBox, which drops the copy as well and packs the row.
 */
#include "modules/team/ui/ChangeTeamHeadArea.h"

#include <algorithm>

#include "data/DataManager.h"

namespace modules::team {

using common::TeamHeadBox;
using common::TeamHeadBoxPtr;

ChangeTeamHeadArea::ChangeTeamHeadArea() {
  _headLayer = std::make_shared<platform::Sprite>();
  _moveLayer = std::make_shared<platform::Sprite>();
  addChild(_headLayer);
  addChild(_moveLayer);
}

void ChangeTeamHeadArea::fitStrip(TeamHeadBox& head) {
  const double right = head.x() + head.width();
  head.setVisible(right <= kStripWidth && right > 0);
}

void ChangeTeamHeadArea::addHeadBox(const TeamHeadBoxPtr& head) {
  if (!head) return;
  head->setPosition(static_cast<double>(_headBoxArr.size()) * kStep, kRowY);
  _headBoxArr.push_back(head);
  _headLayer->addChild(head);
  fitStrip(*head);
}

// The page turns if some head lies beyond the edge in that direction, so paging stops at both
// ends. With six heads of at most 128 points, the last stands at x 640: direction 0 moves it to 0
// and the first to -640.
void ChangeTeamHeadArea::changePage(int direction) {
  double shift = 0;
  if (direction == 0 && std::any_of(_headBoxArr.begin(), _headBoxArr.end(), [](const TeamHeadBoxPtr& h) {
        return h->x() + h->width() > kStripWidth;
      }))
    shift = -kStripWidth;
  if (direction == 1 && std::any_of(_headBoxArr.begin(), _headBoxArr.end(),
                                    [](const TeamHeadBoxPtr& h) { return h->x() + h->width() <= 0; }))
    shift = kStripWidth;
  if (shift == 0) return;
  for (auto& h : _headBoxArr) {
    h->setX(h->x() + shift);
    fitStrip(*h);
  }
}

void ChangeTeamHeadArea::setChangeBox(const TeamHeadBoxPtr& head) {
  if (!head) return;
  moveBox = head;
  beginX = head->x();
  beginY = head->y();
}

void ChangeTeamHeadArea::replaceHeadBox(const TeamHeadBoxPtr& copy, const TeamHeadBoxPtr& dragged) {
  if (!copy || !dragged) return;
  auto it = std::find(_headBoxArr.begin(), _headBoxArr.end(), dragged);
  _headLayer->removeChild(dragged.get(), false);
  _moveLayer->addChild(dragged);
  if (it != _headBoxArr.end())
    *it = copy;
  else
    _headBoxArr.push_back(copy);
  copy->setPosition(dragged->x(), dragged->y());
  copy->setVisible(true);
  _headLayer->addChild(copy);
  _newBox = copy;
}

void ChangeTeamHeadArea::stopMove() {
  if (!moveBox) return;
  moveBox->removeFromParent(true);
  moveBox = nullptr;
}

void ChangeTeamHeadArea::removeNewBox() {
  if (_newBox) std::erase(_headBoxArr, _newBox);
  // Packing from x 10 also brings the strip back to its first page; five heads end up at 10 to
  // 514.
  for (std::size_t i = 0; i < _headBoxArr.size(); ++i) {
    _headBoxArr[i]->setX(kPackedX + static_cast<double>(i) * kPackedStep);
    fitStrip(*_headBoxArr[i]);
  }
  if (_newBox) _newBox->removeFromParent(true);
  _newBox = nullptr;
  stopMove();
}

void ChangeTeamHeadArea::resetData() {
  for (auto& head : _headBoxArr) {
    platform::Value rec = data::DataManager::getHeroDataById(head->myData.get("id"));
    if (!rec.isNullish()) head->resetData(rec, head->_type);
  }
}

}  // namespace modules::team
