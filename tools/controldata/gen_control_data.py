#!/usr/bin/env python3
"""Writes the default interpreter data of every imitated control.

    tools/controldata/gen_control_data.py           # regenerate
    tools/controldata/gen_control_data.py --check   # exit 1 when out of date

Each control folder (data/<control>/<system>/) gets a variables.txt: one line
per macro variable from #0, "null <kind>", CR LF. The controller copies these
folders into the user's data folder on first start; the interpreter writes the
offset and work-coordinate files there itself, so zero-filled defaults of
those are not shipped.

The Ostrel folders also get the setting page's mode.txt: the count, then one
value per line, CR LF.

data/vintrel/par.ofs is the parameter file the Vintrel PAR page reads (176
bytes of little-endian int32): four leading integers, then per grid row a
parameter number, its value, the number ten above and that one's value; the
last row stays zero.
"""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SYSTEM_FOLDERS = [
    "ostrel/0imd", "ostrel/mf", "ostrel/td", "ostrel/tf",
    "vintrel/vintrelm", "vintrel/vintrelt",
    "welmarc/21m", "welmarc/21t",
    "tarvisk/e68m",
]
OSTREL_FOLDERS = ["ostrel/0imd", "ostrel/mf", "ostrel/td", "ostrel/tf"]
# PARAMETER write off, TV check off, ISO punch code, millimetres, I/O channel
# 4, sequence numbers off, no tape conversion, no sequence stop, no mirror.
SETTING_VALUES = [0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0]

# The interpreter writes #4001, #4003, #4010, #4109 and #5003 itself.
LAST_VARIABLE = 5003


def kind_of(number):
    if number == 0:
        return 0  # #0 is always vacant
    if number <= 32:
        return 1  # a running program's locals live in the program, not here
    if number < 1000:
        return 2  # common variables
    return 3      # system variables


def variables_text():
    return "".join(f"null {kind_of(n)}\r\n" for n in range(LAST_VARIABLE + 1)).encode("ascii")


def mode_text():
    lines = [str(len(SETTING_VALUES))] + [str(v) for v in SETTING_VALUES]
    return "".join(f"{line}\r\n" for line in lines).encode("ascii")


# Values of parameters 001-009 and 011-019. Bit parameters (011-015 and
# 004-010) are written as their eight binary digits read in decimal.
PAR_VALUES = [
    (3, 1), (4, 10), (2, 0), (101, 100), (11000, 11),
    (0, 7600), (10000000, 3000), (1, 500), (1100, 100),
]


def par_bytes():
    words = [len(PAR_VALUES) * 2, 0, 0, 0]
    for row, (low, high) in enumerate(PAR_VALUES):
        words += [row + 1, low, row + 11, high]
    words += [0, 0, 0, 0]
    return struct.pack("<44i", *words)


def main():
    check = "--check" in sys.argv[1:]
    files = [(ROOT / "data" / folder / "variables.txt", variables_text()) for folder in SYSTEM_FOLDERS]
    files += [(ROOT / "data" / folder / "mode.txt", mode_text()) for folder in OSTREL_FOLDERS]
    files.append((ROOT / "data" / "vintrel" / "par.ofs", par_bytes()))
    stale = []
    for target, data in files:
        if check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(target)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        print(f"wrote {target.relative_to(ROOT)}")
    if stale:
        for target in stale:
            print(f"out of date: {target.relative_to(ROOT)}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
