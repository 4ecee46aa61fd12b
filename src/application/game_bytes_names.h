#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// The fields of the game's record files at the bytes `changed` marks from
// `offset` ("account 711 GoldOnHand", "monster 3 Strength"), each once, in
// file order; nothing for a file of no records.
std::vector<std::string> NamesOfGameBytes(std::string_view file, std::uint64_t offset, std::span<const std::uint8_t> changed);

// Has what a roll-back leaves alone named so.
void NameGameBytesInRollBacks();

}  // namespace vyk
