#pragma once

#include "platform/result.h"

namespace vyk {

struct CommandCall;
class ByteStream;

// Each kind's export to standard output and import from `input`, run with
// the game directory set in the call's opener.
Status ExportPlayerData(CommandCall& call);
Status ImportPlayerData(CommandCall& call, ByteStream& input);
Status ExportMonsterData(CommandCall& call);
Status ImportMonsterData(CommandCall& call, ByteStream& input);
Status ExportTextData(CommandCall& call);
Status ImportTextData(CommandCall& call, ByteStream& input);

}  // namespace vyk
