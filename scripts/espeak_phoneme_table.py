#!/usr/bin/env python3
"""Writes the phoneme tables of speech/vox.ini from espeak-ng's own phoneme
data, so that every phoneme the espeak modules report reaches the client
with its attributes.

    scripts/espeak_phoneme_table.py [phontab] [vox.ini]

Run it again after an update of espeak-ng-data; the phoneme coverage test of
the espeak modules fails when the tables no longer match what is spoken.

Each entry: the mnemonic's four bytes, three numbers (espeak-ng's phoneme
code, standard length, length group) and eight attributes:
  0 class: 0 pause, 1 stress, 2 vowel, 3 liquid, 4 stop, 5 voiced stop,
    6 fricative, 7 voiced fricative, 8 nasal
  1 place of articulation: 0 none, 1 bilabial, 2 labiodental, 3 dental,
    4 alveolar, 5 retroflex, 6 palato-alveolar, 7 palatal, 8 velar,
    9 labio-velar, 10 uvular, 11 pharyngeal, 12 glottal
  2 voiced, 3 sibilant, 4 trill, 5 long, 6 unstressed, 7 syllabic (0 or 1)
"""
import re
import struct
import sys

PHONTAB = "/usr/lib/x86_64-linux-gnu/espeak-ng-data/phontab"
VOX_INI = "speech/config/vox.ini"
# Section of vox.ini -> espeak-ng phoneme table of the module's voice.
SECTIONS = {"1.0": "en-us", "1.1": "en", "2.0": "es", "3.0": "fr", "4.0": "de",
            "5.0": "it", "7.0": "pt"}

VOWEL, LIQUID, VSTOP, VFRICATIVE, NASAL, VIRTUAL = 2, 3, 5, 7, 8, 9
UNSTRESSED, VOICELESS, VOICED, SIBILANT, TRILL = 1 << 1, 1 << 3, 1 << 4, 1 << 5, 1 << 7
NONSYLLABIC, LONG = 1 << 20, 1 << 21


def read_tables(path):
    data = open(path, "rb").read()
    tables, pos = [], 4
    for _ in range(data[0]):
        count, includes = data[pos], data[pos + 1]
        name = data[pos + 4:pos + 36].split(b"\0")[0].decode()
        pos += 36
        entries = [struct.unpack_from("<IIHBBBBBB", data, pos + 16 * i) for i in range(count)]
        pos += 16 * count
        tables.append((name, includes - 1, entries))
    return tables


def effective(tables, index):
    """A table's phonemes by code: those of the table it includes first, its
    own replacing them, as espeak-ng sets a voice's table up."""
    name, parent, entries = tables[index]
    by_code = effective(tables, parent) if parent >= 0 else {}
    for entry in entries:
        by_code[entry[3]] = entry
    return by_code


def line(entry):
    mnemonic, flags, _program, code, kind, _start, _end, length, length_mod = entry
    voiced = kind in (VOWEL, LIQUID, VSTOP, VFRICATIVE, NASAL) or bool(flags & VOICED)
    if flags & VOICELESS:
        voiced = False
    attributes = [kind, (flags >> 16) & 0xF, int(voiced), int(bool(flags & SIBILANT)),
                  int(bool(flags & TRILL)), int(bool(flags & LONG)),
                  int(bool(flags & UNSTRESSED)),
                  int(kind == VOWEL and not flags & NONSYLLABIC)]
    symbol = list(struct.pack("<I", mnemonic))
    return " ".join(str(n) for n in symbol + [code, length, length_mod] + attributes)


def table_lines(tables, name):
    index = next(i for i, table in enumerate(tables) if table[0] == name)
    by_key = {}
    for code in sorted(effective(tables, index)):
        entry = effective(tables, index)[code]
        if entry[0] != 0 and entry[4] < VIRTUAL:
            by_key.setdefault(entry[0], entry)
    return [line(by_key[key]) for key in sorted(by_key)]


def main():
    phontab = sys.argv[1] if len(sys.argv) > 1 else PHONTAB
    ini = sys.argv[2] if len(sys.argv) > 2 else VOX_INI
    tables = read_tables(phontab)
    out, section = [], None
    lines = open(ini, encoding="ascii").read().split("\n")
    for text in lines + ["[end-of-file]"]:
        header = re.fullmatch(r"\[(.+)\]", text)
        if (header or text == "") and section in SECTIONS:
            while out and out[-1] == "":
                out.pop()
            out += [f"Phoneme{n}={value}" for n, value in
                    enumerate(table_lines(tables, SECTIONS[section]))]
            section = None
        if header:
            section = header.group(1)
        if text != "[end-of-file]" and not text.startswith("Phoneme"):
            out.append(text)
    while out and out[-1] == "":
        out.pop()
    open(ini, "w", encoding="ascii").write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
