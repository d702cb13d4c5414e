"""One error type for every stage, so the command line can print `file:line: message` for any of them."""

import os


class PackError(Exception):
    def __init__(self, file, line, message):
        super().__init__(message)
        self.file = str(file) if file is not None else None
        self.line = line
        self.message = message

    def __str__(self):
        where = _show_path(self.file) if self.file else "pack"
        if self.line:
            return f"{where}:{self.line}: {self.message}"
        return f"{where}: {self.message}"


class PackErrors(Exception):
    """Several independent errors found in one pass (one per broken template, say)."""

    def __init__(self, errors):
        super().__init__(f"{len(errors)} errors")
        self.errors = list(errors)


def _show_path(path):
    try:
        rel = os.path.relpath(path)
    except ValueError:
        return path
    return path if rel.startswith("..") else rel
