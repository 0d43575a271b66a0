#pragma once
// What the pack-look test sees on a screen: which pack picture each image shows, whether a
// picture has its file name written on it, and which texts do not read on what lies under them.
#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/texture/Texture.h"

namespace testsupport {

// The contrast ratio of two colours (0xRRGGBB), 1 to 21.
double contrastOf(std::uint32_t rgb1, std::uint32_t rgb2);

// Every texture of the managers by the name it was loaded under.
using PackNames = std::map<const platform::Texture*, std::string>;
PackNames packNames(const std::vector<const platform::assets::AssetManager*>& managers);

// The sizes the generator writes labels and small captions in, and the larger ones of the
// captions on buttons, which grow with the button's height.
inline const std::vector<int> kLabelSizes{8, 9, 10, 12, 14};
inline const std::vector<int> kButtonCaptionSizes{16, 18, 20, 22, 24, 28};

// Whether name is written in area of the frame, in one ink over a different ground, in the
// pack's label face at one of the sizes.
bool nameDrawnIn(SDL_Surface* frame, const SDL_Rect& area, const std::string& name,
                 const std::vector<int>& sizes = kLabelSizes);

// The near-white ink in area of a picture or frame (each channel 235 or more, opaque): how many
// pixels and the box round them (empty when none).
struct WhiteInk {
  int pixels = 0;
  SDL_Rect box{0, 0, 0, 0};
};
WhiteInk whiteInkIn(SDL_Surface* picture, const SDL_Rect& area);

// Pack pictures on the stage (images, clips, nine-slices) with their own file name drawn on them,
// on the frame: "name at (x, y)". Names shorter than three letters are not looked for.
std::vector<std::string> fileNamesDrawn(SDL_Surface* frame, platform::Stage& stage, const PackNames& names);

// Texts under root whose colour reads below 4.5 (3 for large text: 24 points, or 19 in bold, as
// drawn) on the commonest colour drawn under their letters
// (near shades counted as one; the text hidden for the frame that measures it): "text ink on body
// (ratio) of picture". Texts a player does not see (clipped away or covered) and texts in the
// pack's outlined bitmap faces are not measured.
std::vector<std::string> unreadableTexts(platform::Renderer& renderer, platform::Stage& stage,
                                         const platform::DisplayObjectPtr& root, const PackNames& names);

// One-line texts under root whose letters run past their box, so that the box cuts them: "text
// (letters from x to x, box w wide)".
std::vector<std::string> textsCutByTheirBox(const platform::DisplayObjectPtr& root);

// The topmost pack picture under a point of the stage.
std::string pictureAt(platform::Stage& stage, const PackNames& names, double x, double y);

}  // namespace testsupport
