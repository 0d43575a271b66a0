#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/formats/Utf8.h"
#include "platform/text/Fonts.h"

namespace platform::text {

namespace {

// Characters that may break on both sides: CJK ideographs, kana, hangul, full-width forms.
bool breaksAround(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Chinese line-break rules: these never start a line...
bool noLineStart(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！':
    case U'）': case U'」': case U'』': case U'”': case U'…': case U'》': case U'】':
      return true;
    default:
      return false;
  }
}
// ...and these never end one.
bool noLineEnd(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'“': case U'《': case U'【':
      return true;
    default:
      return false;
  }
}

struct Unit {
  std::string text;      // with its trailing blanks
  int width = 0;         // with trailing blanks
  int inkWidth = 0;      // without them
  std::size_t run = 0;
  bool hardBreak = false;  // a "\n" after this unit
  char32_t first = 0, last = 0;
};

class Builder {
 public:
  Builder(const std::vector<StyledRun>& runs, const TextFormat& base, bool wrap, int maxWidth)
      : runs_(runs), base_(base), wrap_(wrap && maxWidth > 0), maxWidth_(maxWidth) {}

  Layout build() {
    bool any = false;
    for (const StyledRun& r : runs_) any = any || !r.text.empty();
    if (!any) return {};  // an empty text has no line at all
    for (std::size_t r = 0; r < runs_.size(); ++r) splitRun(r);
    endLine();
    layout_.height = 0;
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
      LaidLine& l = layout_.lines[i];
      l.y = layout_.height;
      layout_.height += l.height + (i + 1 < layout_.lines.size() ? base_.leading : 0);
      layout_.width = std::max(layout_.width, l.width);
    }
    return std::move(layout_);
  }

 private:
  const Face* faceOf(const TextFormat& f) { return Fonts::instance().face(f.font, f.size, f.bold); }

  void splitRun(std::size_t r) {
    const Face* face = faceOf(runs_[r].format);
    std::u32string cps = utf8::decode(runs_[r].text);
    std::u32string unit;
    bool trailing = false;
    auto emit = [&](bool hard) {
      if (!unit.empty() || hard) place(r, face, unit, hard);
      unit.clear();
      trailing = false;
    };
    for (char32_t c : cps) {
      if (c == U'\n') {
        emit(true);
        continue;
      }
      if (breaksAround(c)) {
        emit(false);
        unit.push_back(c);
        trailing = true;  // a CJK character ends its unit
        continue;
      }
      if (trailing && !isBlank(c)) emit(false);
      unit.push_back(c);
      if (isBlank(c)) trailing = true;
    }
    emit(false);
  }

  void place(std::size_t r, const Face* face, const std::u32string& cps, bool hard) {
    Unit u;
    u.run = r;
    u.text = utf8::encode(cps);
    std::u32string ink = cps;
    while (!ink.empty() && isBlank(ink.back())) ink.pop_back();
    u.width = face ? face->measure(u.text) : 0;
    u.inkWidth = face ? face->measure(utf8::encode(ink)) : 0;
    if (wrap_ && u.inkWidth > maxWidth_ && cps.size() > 1) {
      // A word wider than the box is cut by characters.
      for (std::size_t i = 0; i < cps.size(); ++i) place(r, face, std::u32string(1, cps[i]), false);
      if (hard) endLine();
      return;
    }
    if (!u.text.empty()) {
      u.first = cps.front();
      u.last = cps.back();
      if (wrap_ && !line_.empty() && lineWidth_ + u.inkWidth > maxWidth_) breakBefore(u);
      lineWidth_ += u.width;
      line_.push_back(std::move(u));
    }
    if (hard) {
      lastRun_ = r;
      endLine();
    }
  }

  // Ends the line before u. Units that must not end a line, and the one before a unit that must
  // not start one, go down with u; a line is never emptied for it.
  void breakBefore(const Unit& u) {
    std::size_t keep = line_.size();
    auto nextStarts = [&] { return keep < line_.size() ? line_[keep].first : u.first; };
    while (keep > 0 && (noLineStart(nextStarts()) || noLineEnd(line_[keep - 1].last))) --keep;
    if (keep == 0) {
      // Nothing can go down with it: closing punctuation hangs past the edge instead.
      if (noLineStart(u.first)) return;
      keep = line_.size();
    }
    std::vector<Unit> carried(std::make_move_iterator(line_.begin() + static_cast<std::ptrdiff_t>(keep)),
                              std::make_move_iterator(line_.end()));
    line_.resize(keep);
    endLine();
    for (Unit& c : carried) {
      lineWidth_ += c.width;
      line_.push_back(std::move(c));
    }
  }

  void endLine() {
    LaidLine l;
    std::size_t alignRun = line_.empty() ? lastRun_ : line_.front().run;
    l.align = alignRun < runs_.size() ? runs_[alignRun].format.hAlign : base_.hAlign;
    // Units of one run next to each other make one segment, measured as a whole.
    for (std::size_t i = 0; i < line_.size(); ++i) {
      if (l.segments.empty() || line_[i].run != line_[i - 1].run) {
        LaidSegment s;
        s.format = runs_[line_[i].run].format;
        s.face = faceOf(s.format);
        l.segments.push_back(std::move(s));
      }
      l.segments.back().text += line_[i].text;
    }
    // Blanks at the end of a wrapped or broken line take no room.
    if (!l.segments.empty()) {
      std::string& t = l.segments.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    }
    int x = 0;
    for (LaidSegment& s : l.segments) {
      s.x = x;
      s.width = s.face ? s.face->measure(s.text) : 0;
      x += s.width;
      if (s.face) {
        l.height = std::max(l.height, s.face->lineHeight());
        l.ascent = std::max(l.ascent, s.face->ascent());
      }
    }
    l.width = x;
    if (l.segments.empty() || l.height == 0) {
      const TextFormat& f = alignRun < runs_.size() ? runs_[alignRun].format : base_;
      if (const Face* face = faceOf(f)) {
        l.height = face->lineHeight();
        l.ascent = face->ascent();
      }
    }
    layout_.lines.push_back(std::move(l));
    line_.clear();
    lineWidth_ = 0;
  }

  const std::vector<StyledRun>& runs_;
  TextFormat base_;
  bool wrap_;
  int maxWidth_;
  Layout layout_;
  std::vector<Unit> line_;
  int lineWidth_ = 0;
  std::size_t lastRun_ = static_cast<std::size_t>(-1);
};

}  // namespace

Layout layoutText(const std::vector<StyledRun>& runs, const TextFormat& base, bool wrap, int maxWidth) {
  return Builder(runs, base, wrap, maxWidth).build();
}

}  // namespace platform::text
