#pragma once

namespace brakmor {

// Call first thing in main, before any picture is loaded: lets the pictures' memory sit on huge pages.
void prepare_heap_for_pictures();

}  // namespace brakmor
