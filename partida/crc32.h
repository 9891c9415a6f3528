// The CRC-32 of the saved game's checksum line (the common IEEE one, reflected, 0xEDB88320).
#pragma once

#include <cstdint>
#include <string_view>

namespace zanfaro {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace zanfaro
