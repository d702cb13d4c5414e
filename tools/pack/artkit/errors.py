class ArtError(Exception):
    """A fault in an art source: the file, the 1-based line (0 when unknown) and what is wrong."""

    def __init__(self, file, line, message):
        super().__init__(f"{file}:{line}: {message}")
        self.file, self.line, self.message = str(file), line, message
