/*
 * Keeps the fixed places that the editors change, in two constant tables: the fields of the game
 * program, found by editor and name, and the offsets of the looks texts. The lookup that returns
 * null does the searching, and the one that throws is built on it. Pointers and references handed
 * out lead into the table itself and stay valid for the whole run. The offsets are absolute, so
 * they fit only files with exactly this layout.
 */
#include "game_program/patch_positions.h"

#include <stdexcept>
#include <string>

namespace vyk {

namespace {

using E = ProgramEditor;

// Fixed texts give an offset and a width: Begin Chat covers 214955 to 215018, and the Indenture
// byte follows at 215019. Widths must not reach past the text: Header1 ends at 51371 and Header2
// starts at 51373, so the byte between belongs to neither. A counted text takes one byte more than
// its capacity, for its length: Encounter fills 119404 to 119432, and Approach starts right behind
// it at 119433.
constexpr auto kPositions = std::to_array<PatchPosition>({
    {E::kChat, "Begin Chat", FixedTextField{214955, 64}},
    {E::kChat, "Indenture", CountByteField{215019}},
    {E::kChat, "Header", FixedTextField{215020, 2}},
    {E::kChat, "Exit Chat", FixedTextField{215040, 45}},

    {E::kDisease, "Sick", FixedTextField{51203, 41}},
    {E::kDisease, "Headto", FixedTextField{51308, 54}},
    {E::kDisease, "Header1", FixedTextField{51363, 9}},
    {E::kDisease, "Header2", FixedTextField{51373, 75}},
    {E::kDisease, "Woah", FixedTextField{51449, 48}},
    {E::kDisease, "Disease 1", FixedTextField{51501, 30}},
    {E::kDisease, "Disease 2", FixedTextField{51532, 32}},
    {E::kDisease, "Disease 3", FixedTextField{51565, 34}},
    {E::kDisease, "Disease 4", FixedTextField{51600, 35}},
    {E::kDisease, "Disease 5", FixedTextField{51636, 39}},
    {E::kDisease, "Last1", FixedTextField{51676, 60}},
    {E::kDisease, "Last2", FixedTextField{51737, 62}},
    {E::kDisease, "Last3", FixedTextField{51800, 57}},

    {E::kSecretCodes, "Header 1", FixedTextField{132461, 26}},
    {E::kSecretCodes, "Header 2", FixedTextField{132488, 16}},
    {E::kSecretCodes, "Kode 1", GameCodeField{132505}},
    {E::kSecretCodes, "Effect 1", FixedTextField{132510, 59}},
    {E::kSecretCodes, "Kode 2", GameCodeField{132570}},
    {E::kSecretCodes, "Effect 2", FixedTextField{132575, 50}},
    {E::kSecretCodes, "Kode 3", GameCodeField{132626}},
    {E::kSecretCodes, "Effect 3", FixedTextField{132631, 38}},
    {E::kSecretCodes, "Kode 4", GameCodeField{132670}},
    {E::kSecretCodes, "Effect 4", FixedTextField{132675, 65}},
    {E::kSecretCodes, "Kode 5", GameCodeField{132741}},
    {E::kSecretCodes, "Effect 5", FixedTextField{132746, 48}},
    {E::kSecretCodes, "Fx 2 (code 5)", FixedTextField{132795, 45}},
    {E::kSecretCodes, "Kode 6", GameCodeField{132841}},
    {E::kSecretCodes, "Effect 6", FixedTextField{132846, 65}},
    {E::kSecretCodes, "Kode 7", GameCodeField{132912}},
    {E::kSecretCodes, "Effect 7", FixedTextField{132917, 56}},
    {E::kSecretCodes, "Female (code 7)", FixedTextField{132974, 58}},
    {E::kSecretCodes, "Kode 8", GameCodeField{133326}},
    {E::kSecretCodes, "Effect 8", FixedTextField{133331, 44}},
    {E::kSecretCodes, "Kode 9", GameCodeField{133376}},
    {E::kSecretCodes, "Effect 9", FixedTextField{133381, 36}},
    {E::kSecretCodes, "Kode 10", GameCodeField{133418}},
    {E::kSecretCodes, "Effect 10", FixedTextField{133423, 55}},
    {E::kSecretCodes, "Effect 11", FixedTextField{133479, 66}},
    {E::kSecretCodes, "Fx 2 (code 11)", FixedTextField{133546, 25}},
    {E::kSecretCodes, "Wrong (M)", FixedTextField{133572, 36}},
    {E::kSecretCodes, "Wrong (F)", FixedTextField{133609, 55}},

    {E::kDragon, "Encounter", CountedTextField{119404, 28}},
    {E::kDragon, "Approach", CountedTextField{119433, 30}},
    {E::kDragon, "Name", CountedTextField{119464, 18}},
    {E::kDragon, "Weapon", CountedTextField{119483, 19}},
    {E::kDragon, "Death", CountedTextField{119503, 45}},
    {E::kDragon, "Strength", Int16Field{121105}},
    {E::kDragon, "Hp", Int16Field{121117}},
});

}  // namespace

// A view of the whole table in the order above; nothing is copied.
std::span<const PatchPosition> ProgramPatchPositions() { return kPositions; }

// Both the editor and the exact name must match: the disease texts have "Header1", the secret
// codes "Header 1" with a space. The first match wins, so a second entry with the same editor and
// name would never be found.
const PatchPosition* FindProgramPatchPosition(ProgramEditor editor, std::string_view name) {
  for (const PatchPosition& position : kPositions) {
    if (position.editor == editor && position.name == name) return &position;
  }
  return nullptr;
}

// For names that must exist: a misspelt one throws instead of giving the caller a null pointer to
// check.
const PatchPosition& ProgramPatchPosition(ProgramEditor editor, std::string_view name) {
  if (const PatchPosition* position = FindProgramPatchPosition(editor, name)) return *position;
  throw std::logic_error("no patch position named " + std::string(name));
}

// The spacing is uneven (44 bytes from the first to the second, then 40), so each offset has to be
// listed. The array's size is set by kLooksTextCount, the count at which the looks editor wraps
// round: one offset too many does not compile, but one too few would leave a 0 at the end without
// an error.
const std::array<std::uint32_t, kLooksTextCount> kLooksTextOffsets = {
    143395, 143439, 143479, 143516, 143553, 143583, 143627, 143679, 143704, 143749, 143792, 143829, 143882,
    143915, 143953, 143993, 144043, 144098, 144139, 144191, 144250, 144293, 144323, 144374, 144405, 144470,
    144509, 144566, 144606, 144630, 144667, 144709, 144744, 144780, 144812, 144860, 144904, 144957, 144987,
    145039, 145079, 145124, 145164, 145192, 145233, 145265, 145293, 145321, 145347, 145382, 145429, 145470,
    145506, 145541, 145563, 145587, 145630, 145648, 145676, 145726, 145763, 145809, 145851, 145882, 145914,
    145963, 145996, 146019, 146068, 146102, 146143, 146192, 146238, 146264, 146295, 146333, 146386, 146418,
    146474, 146517, 146559, 146597, 146632, 146667, 146711, 146760, 146812, 146852, 146874, 146921, 146954,
    147002, 147027, 147074, 147113, 147145, 147169, 147202, 147231, 147261, 147305,
};

}  // namespace vyk
