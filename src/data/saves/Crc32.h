// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320), as zip and PNG use it.
#pragma once

#include <cstddef>
#include <cstdint>

// The checksum of size bytes; crc is a checksum to continue from (0 to start).
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);
