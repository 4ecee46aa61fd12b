/* The benchmark's reference for the export of accounts: a plain C reader of
 * a player file that prints the same JSON bytes as `vyk export players`
 * (or, with -l, `vyk export players --lines`), written without any of VYK's
 * code so that the export's speed has an independent yardstick. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Turns fixed 236-byte account records into JSON on standard output, as one indented array or,
   with -l, as one object per line. The number of records comes from the file's length; each is
   read into a zeroed buffer, and the fields table then drives the output, an entry's kind choosing
   how the bytes at its offset are decoded. Texts are mapped byte by byte through glyphs and
   written as UTF-8. */
enum Kind { BLOCK, CHARS, BYTE, INT16, INT32 };

struct FieldOfRecord {
  const char *name;
  enum Kind kind;
  int offset;
  /* Stays 0 for the number kinds, whose width follows from the kind alone. */
  int size; /* capacity of a block text, size of plain characters */
};

/* The order here is the order of the members in the output. A BLOCK's offset is that of its length
   byte: WeaponName at 82 holds its text in 83 to 102, and SeenMaster follows at 103. */
static const struct FieldOfRecord fields[] = {
    {"PlayerName", BLOCK, 0, 20},     {"RealName", BLOCK, 21, 50},      {"HitPoints", INT16, 72, 0},
    {"MaxHP", INT16, 78, 0},          {"WeaponNumber", INT16, 80, 0},   {"WeaponName", BLOCK, 82, 20},
    {"SeenMaster", INT16, 103, 0},    {"ForestFights", INT16, 105, 0},  {"HumanFights", INT16, 107, 0},
    {"GoldOnHand", INT32, 109, 0},    {"GoldInBank", INT32, 113, 0},    {"Defense", INT16, 117, 0},
    {"Strength", INT16, 119, 0},      {"Charm", INT16, 121, 0},         {"SeenDragon", INT16, 123, 0},
    {"SeenVioletSeth", INT16, 125, 0}, {"Level", INT16, 127, 0},        {"DayLastOn", INT16, 129, 0},
    {"ArmorName", BLOCK, 131, 20},    {"ArmorNumber", INT16, 152, 0},   {"Dead", BYTE, 154, 0},
    {"AtInn", BYTE, 155, 0},          {"Gems", INT16, 156, 0},          {"Experience", INT32, 158, 0},
    {"Sex", BYTE, 162, 0},            {"SeenBard", BYTE, 163, 0},       {"DayReincarnated", INT16, 164, 0},
    {"Lays", INT16, 166, 0},          {"OnNow", BYTE, 170, 0},          {"DayOnNowUsed", INT16, 171, 0},
    {"Time", CHARS, 174, 5},          {"Class", BYTE, 179, 0},          {"HasHorse", INT16, 180, 0},
    {"MarriedTo", INT16, 208, 0},     {"Kids", INT16, 210, 0},          {"Won", INT16, 212, 0},
    {"FighterPoints", BYTE, 214, 0},  {"MagicalPoints", BYTE, 215, 0},  {"ThiefPoints", BYTE, 216, 0},
    {"FighterUses", BYTE, 217, 0},    {"MagicalUses", BYTE, 218, 0},    {"ThiefUses", BYTE, 219, 0},
    {"Kills", INT16, 227, 0},         {"WeirdEvent", INT16, 229, 0},    {"DoneSpecial", BYTE, 231, 0},
    {"FlirtedWithPlayer", BYTE, 232, 0},
};

/* The code points of the IBM PC character set; byte 0 travels as U+0000. */
static const uint16_t glyphs[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
    76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102,
    103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124,
    125, 126, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592,
    0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A,
    0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3,
    0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265,
    0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

/* A text goes out without the blanks that pad it to its size. */
static void put_text(const uint8_t *chars, int count) {
  while (count > 0 && chars[count - 1] == ' ') --count;
  putchar('"');
  for (int i = 0; i < count; ++i) {
    unsigned c = glyphs[chars[i]];
    /* Only byte 0 maps to 0, and the table turns bytes 1 to 31 into printable glyphs, so no other
       control character needs a JSON escape. */
    if (c == 0) {
      fputs("\\u0000", stdout);
    } else if (c == '"' || c == '\\') {
      putchar('\\');
      putchar((int)c);
    } else if (c < 0x80) {
      putchar((int)c);
    } else if (c < 0x800) {
      /* Two bytes: 0x00E9 becomes C3 A9. */
      putchar((int)(0xC0 | (c >> 6)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else {
      /* Three bytes are enough for any 16-bit table entry: 0x2588 becomes E2 96 88. */
      putchar((int)(0xE0 | (c >> 12)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    }
  }
  putchar('"');
}

int main(int argc, char **argv) {
  /* The switch counts only as the first of at least two arguments; a lone -l is taken as the
     file's name. */
  int lines = argc > 2 && strcmp(argv[1], "-l") == 0;
  const char *path = argv[argc - 1];
  FILE *file = fopen(path, "rb");
  if (argc < 2 || !file) {
    fprintf(stderr, "usage: export_reference [-l] PLAYER.DAT\n");
    return 1;
  }
  fseek(file, 0, SEEK_END);
  long length = ftell(file);
  fseek(file, 0, SEEK_SET);
  long count = length / 236, rest = length % 236;
  /* Rounds to the nearest whole record, an exact half going to the even count: 354 bytes (one and
     a half records) give 2, but 590 (two and a half) stay at 2. */
  if (rest * 2 > 236 || (rest * 2 == 236 && count % 2 == 1)) ++count;
  static char out[1 << 16];
  /* Must come before the first output; the buffer is static because stdout still uses it when the
     program exits. */
  setvbuf(stdout, out, _IOFBF, sizeof out);
  /* Goes before every table field, never after, so the last one leaves no trailing comma. */
  const char *sep = lines ? "," : ",\n    ";
  const char *colon = lines ? ":" : ": ";
  for (long k = 0; k < count; ++k) {
    uint8_t r[236];
    /* A record cut short by the end of the file keeps zeros in its missing bytes. */
    memset(r, 0, sizeof r);
    if (fread(r, 1, sizeof r, file) == 0 && ferror(file)) return 1;
    fputs(lines ? "{" : (k == 0 ? "[\n  {\n    " : ",\n  {\n    "), stdout);
    printf(lines ? "\"account\":%ld,\"empty\":%s" : "\"account\": %ld,\n    \"empty\": %s", k,
           r[0] == 1 && r[1] == 'X' ? "true" : "false");
    for (size_t f = 0; f < sizeof fields / sizeof fields[0]; ++f) {
      const struct FieldOfRecord *field = &fields[f];
      const uint8_t *at = r + field->offset;
      printf("%s\"%s\"%s", sep, field->name, colon);
      switch (field->kind) {
        /* A length byte above the capacity is cut to it, so the text never runs into the next
           field. */
        case BLOCK: put_text(at + 1, at[0] > field->size ? field->size : at[0]); break;
        case CHARS: put_text(at, field->size); break;
        case BYTE: printf("%u", at[0]); break;
        /* The cast brings back the sign: bytes FF FF print as -1. */
        case INT16: printf("%d", (int16_t)(at[0] | at[1] << 8)); break;
        /* Widening to unsigned first keeps a top byte of 0x80 or more from overflowing a signed
           int in the shift. */
        case INT32: printf("%d", (int32_t)((uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24)); break;
      }
    }
    fputs(lines ? "}\n" : "\n  }", stdout);
  }
  /* An array without accounts still needs its opening bracket, which the loop would have printed
     with account 0. */
  fputs(lines ? "" : (count == 0 ? "[]\n" : "\n]\n"), stdout);
  return fflush(stdout) == 0 ? 0 : 1;
}
