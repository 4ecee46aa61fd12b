/* The benchmark's reference for the import of accounts: a naive C importer
 * of JSON Lines (one object per account, as `vyk export players --lines`
 * writes them) into a player file. For each line it finds the account's
 * number and each whole-number member with strstr and strtol, puts the
 * values into the account's bytes as read, and writes an account whose
 * bytes changed with one pwrite; then one fsync. It checks nothing, and
 * texts are passed over (the benchmark changes none). Written without any
 * of VYK's code, so that the import's speed has an independent yardstick. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { RECORD = 236 };

struct NumberField {
  const char *member; /* "\"Gems\":" */
  int offset;
  int size; /* 1, 2 or 4 bytes, little-endian */
};

static const struct NumberField fields[] = {
    {"\"HitPoints\":", 72, 2},       {"\"MaxHP\":", 78, 2},           {"\"WeaponNumber\":", 80, 2},
    {"\"SeenMaster\":", 103, 2},     {"\"ForestFights\":", 105, 2},   {"\"HumanFights\":", 107, 2},
    {"\"GoldOnHand\":", 109, 4},     {"\"GoldInBank\":", 113, 4},     {"\"Defense\":", 117, 2},
    {"\"Strength\":", 119, 2},       {"\"Charm\":", 121, 2},          {"\"SeenDragon\":", 123, 2},
    {"\"SeenVioletSeth\":", 125, 2}, {"\"Level\":", 127, 2},          {"\"DayLastOn\":", 129, 2},
    {"\"ArmorNumber\":", 152, 2},    {"\"Dead\":", 154, 1},           {"\"AtInn\":", 155, 1},
    {"\"Gems\":", 156, 2},           {"\"Experience\":", 158, 4},     {"\"Sex\":", 162, 1},
    {"\"SeenBard\":", 163, 1},       {"\"DayReincarnated\":", 164, 2}, {"\"Lays\":", 166, 2},
    {"\"OnNow\":", 170, 1},          {"\"DayOnNowUsed\":", 171, 2},   {"\"Class\":", 179, 1},
    {"\"HasHorse\":", 180, 2},       {"\"MarriedTo\":", 208, 2},      {"\"Kids\":", 210, 2},
    {"\"Won\":", 212, 2},            {"\"FighterPoints\":", 214, 1},  {"\"MagicalPoints\":", 215, 1},
    {"\"ThiefPoints\":", 216, 1},    {"\"FighterUses\":", 217, 1},    {"\"MagicalUses\":", 218, 1},
    {"\"ThiefUses\":", 219, 1},      {"\"Kills\":", 227, 2},          {"\"WeirdEvent\":", 229, 2},
    {"\"DoneSpecial\":", 231, 1},    {"\"FlirtedWithPlayer\":", 232, 1},
};

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: import_reference INPUT.jsonl PLAYER.DAT\n");
    return 2;
  }
  FILE *in = fopen(argv[1], "r");
  int file = open(argv[2], O_RDWR);
  if (!in || file < 0) {
    perror("import_reference");
    return 2;
  }
  char *line = NULL;
  size_t capacity = 0;
  unsigned char record[RECORD], before[RECORD];
  while (getline(&line, &capacity, in) > 0) {
    const char *at = strstr(line, "\"account\":");
    if (!at) continue;
    const long account = strtol(at + 10, NULL, 10);
    const off_t offset = (off_t)account * RECORD;
    if (pread(file, record, RECORD, offset) != RECORD) continue;
    memcpy(before, record, RECORD);
    for (size_t k = 0; k < sizeof fields / sizeof fields[0]; ++k) {
      const char *member = strstr(line, fields[k].member);
      if (!member) continue;
      const long value = strtol(member + strlen(fields[k].member), NULL, 10);
      for (int b = 0; b < fields[k].size; ++b) record[fields[k].offset + b] = (unsigned char)(value >> (8 * b));
    }
    if (memcmp(record, before, RECORD) != 0 && pwrite(file, record, RECORD, offset) != RECORD) {
      perror("import_reference");
      return 1;
    }
  }
  free(line);
  if (fsync(file) != 0 || close(file) != 0) {
    perror("import_reference");
    return 1;
  }
  return 0;
}
