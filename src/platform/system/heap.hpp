#pragma once

namespace platform {

// Asks the C library's allocator to hand memory back to the system as the game frees it. Pictures, sounds and
// the GL's copies of textures are large blocks that come and go with the scenes; kept in the heap once freed,
// they would leave the process at the size of the largest scene it has ever shown. Once per process; an engine
// calls it when it is made.
void keepHeapSmall();

// Hands the free pages inside the heap back to the system, after a scene has gone.
void returnFreePages();

}  // namespace platform
