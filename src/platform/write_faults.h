#pragma once

namespace vyk::write_faults {

// A seam for tests of failing saves. Armed, it makes one write of the files
// the program writes (a slot's write, a piece of a replaced file) fail as on
// a full disk, so that a test can fail the first, the second, ... the last
// write of a save in turn. Nothing in the program arms it and no input can:
// unarmed, every write goes through as it always does. One thread only.

// The `number`th write from now on (counting from 1) fails, and only it.
void FailWrite(int number);
// The process ends (_exit with `status`) just before the `number`th write
// from now on, as when the power goes or the process is killed mid-save.
void EndProcessAtWrite(int number, int status);
// The `number`th sync from now on (making a file durable) fails as on an
// I/O error, and only it.
void FailSync(int number);
// No write or sync fails any more.
void Disarm();
// True once the armed write has failed: a save that had fewer writes has
// left it unused.
bool Struck();

// For the writers, before each write: counts it and tells whether it is the
// one to fail.
bool ThisWriteFails();
// The same before each sync.
bool ThisSyncFails();

}  // namespace vyk::write_faults
