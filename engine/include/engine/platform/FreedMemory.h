#pragma once

namespace engine
{

/// Hands the pages that freed allocations leave inside the heap back to the system. Loading a scene
/// frees much more than a frame does (decoded pictures, the driver's shader compilation), and the C
/// library keeps that memory for later allocations unless told otherwise.
void ReturnFreedMemory();

} // namespace engine
