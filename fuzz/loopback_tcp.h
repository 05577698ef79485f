// The TCP client of the platform layer as the fuzz targets have it: one
// conversation that never touches the network. Bytes handed to Arrive() wait
// in it like bytes in a socket until the arrival callback reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

constexpr unsigned kConversation = 1;

// Queues the bytes and runs the arrival callback, as a socket's data-ready does.
void Arrive(const uint8_t* bytes, size_t count);
// Bytes that arrived and were not read yet.
size_t Waiting();
void Forget();

}  // namespace fuzz
