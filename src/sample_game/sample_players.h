#pragma once

#include "platform/files/file_slot.h"

namespace vyk::sample {

// A PLAYER.DAT of `accounts` invented accounts of 236 bytes each (none for 0
// or less). The names repeat every 12 accounts; account 4 of every twelve is
// empty-marked ("X"). Some names carry colour codes; several blocks hold
// characters behind the name's value, left from an earlier longer name; the
// bytes the editor does not interpret are filled with a pattern of account
// and offset, so that a test can see every one of them survive a save.
Bytes SamplePlayerFile(int accounts);

// The byte the sample puts at `offset` of an account where the game keeps
// data of its own that the editor does not interpret.
std::uint8_t SampleGameByte(int account, std::size_t offset);

}  // namespace vyk::sample
