#!/usr/bin/env python3
"""Writes the dialect's rule files from their readable sources.

    tools/rulegen/gen_rules.py            # regenerate data/coderule/*.cmt
    tools/rulegen/gen_rules.py --check    # exit 1 when a .cmt is out of date

A source line is "codename codefunc group globalname movable address" ("-"
for an empty address); '#' starts a comment line. The rule-file format is
UTF-16LE with a byte-order mark, CR LF line ends, one key=value per line and
a line "%" closing each entry. The reader keeps only ASCII, so the sources
must be ASCII too.
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUTPUTS = {
    "ostrel.rules": ROOT / "data" / "coderule" / "ostrel.cmt",
    "ostrel_macro.rules": ROOT / "data" / "coderule" / "ostrel_macro.cmt",
}


def read_entries(source):
    entries = []
    for number, raw in enumerate(source.read_text(encoding="ascii").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) != 6:
            sys.exit(f"{source.name}:{number}: expected 6 columns, got {len(fields)}")
        codename, codefunc, group, globalname, movable, address = fields
        for name, value in (("group", group), ("globalname", globalname)):
            try:
                int(value)
            except ValueError:
                sys.exit(f"{source.name}:{number}: {name} '{value}' is not a number")
        if movable not in ("0", "1"):
            sys.exit(f"{source.name}:{number}: movable must be 0 or 1")
        entries.append((codename, codefunc, group, globalname, movable,
                        "" if address == "-" else address))
    return entries


def render(entries):
    lines = []
    for codename, codefunc, group, globalname, movable, address in entries:
        lines += [f"codename={codename}", f"codefunc={codefunc}", f"group={group}",
                  f"globalname={globalname}", f"movable={movable}", f"address={address}", "%"]
    text = "".join(line + "\r\n" for line in lines)
    return b"\xff\xfe" + text.encode("utf-16-le")


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for source_name, target in OUTPUTS.items():
        data = render(read_entries(HERE / source_name))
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
