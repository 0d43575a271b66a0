#pragma once

namespace modules::guide {

// Ends every live lesson and recruitment tour (the connection-lost dialog's answers).
void endLiveLessons();

// Puts every lesson that counts its steps back at its first (a new login starts them afresh).
void resetLessonSteps();

}  // namespace modules::guide
