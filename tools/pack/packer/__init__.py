"""The content packer's pieces: YAML with line numbers, templates, sprites and atlases, tables, and bundles."""
