#!/usr/bin/env python3
"""Generates the C++ constants of the resources, and the list of files that rcc packs into qelloc.dll.

usage: resource_ids.py RESOURCE_FOLDER OUTPUT_FOLDER

resources/README.md describes the files that are read.
"""
import re
import sys
from pathlib import Path
from xml.etree import ElementTree

DEFINITION = re.compile(r"^[ \t]*(?:[a-z-]+[ \t]+)?(\d+)[ \t]+(ID[A-Z]?_\w+)", re.MULTILINE)
STRING_LINE = re.compile(r'\d+\s+IDS_\w+\s+"(?:[^"\\]|\\[nrt"\\])*"')


def text_constants(path):
    text = path.read_text(encoding="utf-8")
    if path.parent.name == "strings":
        for number, line in enumerate(map(str.strip, text.splitlines()), 1):
            if line and not line.startswith("#") and not STRING_LINE.fullmatch(line):
                sys.exit(f'{path}:{number}: expected NUMBER IDS_NAME "text"')
    return [(name, int(number)) for number, name in DEFINITION.findall(text)]


def dialog_constants(path):
    """The dialog's own id comes first."""
    numbered = ((widget.get("name"), widget.findtext("property[@name='id']/number"))
                for widget in ElementTree.parse(path).iter("widget"))
    constants = [(name, int(number)) for name, number in numbered if number]
    if not constants or not constants[0][0].startswith("IDD_"):
        sys.exit(f"{path}: the top widget needs a name starting with IDD_ and an id property")
    return [(name, number) for name, number in constants if "_" in name and name.startswith("ID")]


def header(constants):
    # A constant that two files define alike may meet itself in one source file.
    lines = ["// Generated from the resources. Do not edit.", "#pragma once"]
    for name, number in dict.fromkeys(constants):
        guard = f"RESOURCE_{name}_{number}"
        lines += [f"#ifndef {guard}", f"#define {guard}", f"inline constexpr int {name} = {number};", "#endif"]
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main(source, output):
    owners, clashes, packed = {}, [], []

    def claim(what, path):
        if what in owners:
            clashes.append(f"{path}: {what} is already defined in {owners[what]}")
        owners[what] = path

    for path in sorted(source.glob("*/*")):
        alias = name = path.relative_to(source)
        if path.suffix in (".txt", ".ui"):
            constants = dialog_constants(path) if path.suffix == ".ui" else text_constants(path)
            write_if_changed(output / "res" / name.with_suffix(".h"), header(constants))
            if path.suffix == ".ui":
                alias = f"dialogs/{constants[0][1]}.ui"
                claim(f"dialog {constants[0][1]}", name)
            elif path.parent.name == "strings":
                for constant, number in constants:
                    claim(f"string {number}", name)
                    claim(constant, name)
        packed.append(f'<file alias="{alias}">{path.resolve()}</file>\n')
    if clashes:
        sys.exit("\n".join(clashes))
    (output / "library.qrc").write_text(f"<RCC><qresource>\n{''.join(packed)}</qresource></RCC>\n")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
