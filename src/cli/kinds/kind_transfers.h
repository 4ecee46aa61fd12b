#pragma once

#include "platform/result.h"

namespace vyk {

struct CommandCall;
class ByteStream;
class ReadiedGameFiles;

// Each kind's export to standard output and import from `input`, run on
// the kind's game files as the dispatcher made them ready.
Status ExportPlayerData(CommandCall& call, ReadiedGameFiles& game);
Status ImportPlayerData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);
Status ExportMonsterData(CommandCall& call, ReadiedGameFiles& game);
Status ImportMonsterData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);
Status ExportTextData(CommandCall& call, ReadiedGameFiles& game);
Status ImportTextData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);

}  // namespace vyk
