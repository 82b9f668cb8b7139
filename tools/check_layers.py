#!/usr/bin/env python3
"""Checks that each folder of src/ includes only what ARCHITECTURE.md allows it. Run from the project's root."""
import re
import sys
from pathlib import Path

# Each folder may use those before it. The features may also use one another, through their doors.
FEATURES = ["dataview", "links", "manager", "query", "commands"]
FOLDERS = ["platform/base", "platform/ui", "platform/grid", "platform/sqldata", "platform/sqlparser",
           "platform/provider", "sqlsupport", "host", "engine", "labeleditor", "shell", *FEATURES, "module"]
DOORS = {f"{feature}/entries.h" for feature in FEATURES} | {
    "dataview/query_executor.h", "dataview/data_view.h", "manager/manager_tree.h", "manager/nodes/item.h"}

# The folders that may see a library, or the part of the window layer that shows it.
LIBRARIES = {
    r"Q[A-Zt]|platform/ui/qt/": ("platform/base", "platform/ui", "platform/grid", "host"),
    r"sqlite3": ("platform/provider/drivers/sqlite",),
    r"sql(ext|ucode)?\.h": ("platform/provider/drivers/odbc",),
    r"nlohmann/": ("host", "engine"),
}


def folder_of(path):
    return max((folder for folder in FOLDERS if path.startswith(folder + "/")), key=len, default=None)


def is_allowed(source, header):
    for pattern, users in LIBRARIES.items():
        if re.match(pattern, header):
            return source.startswith(users)
    user, owner = folder_of(source), folder_of(header)
    if owner in (None, user):
        return True
    if user in FEATURES and owner in FEATURES:
        return header in DOORS
    return FOLDERS.index(owner) < FOLDERS.index(user)


def main():
    faults = [f"{path}: may not include {header}"
              for path in sorted(Path("src").rglob("*")) if path.suffix in (".h", ".cpp")
              for header in re.findall(r'^#include [<"](.*)[>"]', path.read_text(), re.MULTILINE)
              if not is_allowed(path.relative_to("src").as_posix(), header)]
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
