#pragma once

namespace modules::guide {

// Ends every live lesson and recruitment tour (the connection-lost dialog's answers).
void endLiveLessons();

}  // namespace modules::guide
