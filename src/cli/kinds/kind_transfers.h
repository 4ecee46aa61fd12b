#pragma once

#include "platform/result.h"

namespace vyk {

struct CommandCall;
class ByteStream;
class ReadiedGameFiles;

// Each kind lives in two files: its `_json` file turns its records into
// JSON and checks and holds an import's values, on bytes alone; its
// `_transfer` file is the command's side, declared here: the export to
// standard output and the import from `input`, run on the kind's game
// files as the dispatcher made them ready, with the messages and the write.
Status ExportPlayerData(CommandCall& call, ReadiedGameFiles& game);
Status ImportPlayerData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);
Status ExportMonsterData(CommandCall& call, ReadiedGameFiles& game);
Status ImportMonsterData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);
Status ExportTextData(CommandCall& call, ReadiedGameFiles& game);
Status ImportTextData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input);

}  // namespace vyk
