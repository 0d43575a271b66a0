#pragma once
// What a player reads on a placeholder picture: a short caption in the game's language for the
// pictures a player taps or must recognise, and nothing at all for the rest. A picture's file
// name is never written on it.
#include <string>

namespace respack {

// The sizes a button's caption is written in, smallest first: the smallest on any button of 40
// points or more, larger ones as the button's height allows.
inline constexpr int kCaptionSizes[] = {14, 16, 18, 20, 22, 24, 28};

// The caption of a picture by its name; empty when the picture carries no text.
const std::string& captionOf(const std::string& name);

// The text to write for a label an art file passes: the caption when the label is a picture's
// name, the label itself when it is already words of the game or a sign ("普通", "+", "X"), and
// nothing for any other name (file names and ids are not for the player).
std::string shownText(const std::string& label);

}  // namespace respack
