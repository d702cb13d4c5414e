#pragma once
// Bytes that stay valid while any copy of the view lives: a stored archive entry mapped from its file, say,
// or a buffer that the view keeps.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chalk {

struct SharedBytes {
  std::shared_ptr<const void> owner;
  const uint8_t* data = nullptr;
  size_t size = 0;
  // The archive's checksum (CRC-32) of an entry viewed in place, which nothing has checked yet; readers that
  // must notice damage check it. Empty for bytes that were read, and checked, on the way.
  std::optional<uint32_t> crc32;
  // Where the bytes lie in a file, when they are a stored entry viewed in place: a reader that takes a piece
  // at a time (a font's tables and glyphs) can read those pieces from the file and leave the view untouched,
  // so the file's pages stay the system's cache and do not count as this process's memory. Empty otherwise.
  std::string file;
  size_t file_offset = 0;

  static SharedBytes Keep(std::vector<uint8_t> bytes) {
    auto buffer = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return {buffer, buffer->data(), buffer->size()};
  }
};

}  // namespace chalk
