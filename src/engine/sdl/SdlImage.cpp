// PNG decoding for bundles, straight into the texture's premultiplied pixels with libpng. The bundles carry
// their own checksums (the zip's), so the PNG's are not checked again: half the cost of a large page is the
// checking.
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"
#include "engine/assets/PictureScale.h"

namespace chalk {

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (reader->size - reader->at < count) png_error(png, "the file ends early");
  std::memcpy(out, reader->data + reader->at, count);
  reader->at += count;
}

// libpng reports through longjmp; the message is kept for the log.
void OnError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message;
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

std::atomic<int> g_shrink{1};

// Premultiplied in place; opaque and empty pixels need no arithmetic.
void Premultiply(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t& pixel = pixels[i];
    uint32_t a = pixel >> 24;
    if (a == 255) continue;
    if (a == 0) {
      pixel = 0;
      continue;
    }
    uint32_t r = ((pixel & 0xFF) * a + 127) / 255, g = (((pixel >> 8) & 0xFF) * a + 127) / 255,
             b = (((pixel >> 16) & 0xFF) * a + 127) / 255;
    pixel = r | (g << 8) | (b << 16) | (a << 24);
  }
}

// One output row from two premultiplied input rows (the same row twice at an odd bottom edge).
void AverageRows(const uint32_t* top, const uint32_t* bottom, size_t width, uint32_t* out) {
  size_t out_width = (width + 1) / 2;
  for (size_t x = 0; x < out_width; ++x) {
    size_t left = 2 * x, right = std::min(2 * x + 1, width - 1);
    uint32_t p[4] = {top[left], top[right], bottom[left], bottom[right]};
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t sum = 2;  // rounds to nearest
      for (uint32_t q : p) sum += (q >> shift) & 0xFF;
      mixed |= (sum / 4) << shift;
    }
    out[x] = mixed;
  }
}

}  // namespace

int PictureShrink() { return g_shrink.load(); }

bool SetPictureShrink(int shrink) {
  shrink = shrink >= 2 ? 2 : 1;
  return g_shrink.exchange(shrink) != shrink;
}

TexturePtr Assets::DecodePng(const std::string& bytes, const std::string& name) {
  return DecodePng(SharedBytes{nullptr, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, name);
}

TexturePtr Assets::DecodePng(const SharedBytes& bytes, const std::string& name) {
  return DecodePngShrunk(bytes, name, 1);
}

TexturePtr DecodePngShrunk(const SharedBytes& bytes, const std::string& name, int shrink) {
  std::string error;
  if (bytes.size < 8 || png_sig_cmp(bytes.data, 0, 8) != 0) {
    spdlog::error("picture {} cannot be read: not a PNG file", name);
    return nullptr;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    spdlog::error("picture {} cannot be read: out of memory", name);
    return nullptr;
  }
  Reader reader{bytes.data, bytes.size};
  // What changes after setjmp lives on the heap, so a longjmp leaves it well defined.
  struct Work {
    TexturePtr texture;
    std::vector<png_bytep> rows;
    std::vector<uint32_t> pairs;  // two rows being averaged into one
  };
  auto work = std::make_unique<Work>();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    spdlog::error("picture {} cannot be read: {}", name, error);
    return nullptr;
  }
  png_set_read_fn(png, &reader, ReadBytes);
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
  if (width == 0 || height == 0 || width > 16384 || height > 16384)
    png_error(png, "the size is out of range");
  // Every kind of PNG arrives as 8-bit RGBA.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
  if (shrink >= 2 && passes == 1) {
    // Two rows at a time into one: the whole picture is never held at full size.
    png_uint_32 out_width = (width + 1) / 2, out_height = (height + 1) / 2;
    work->texture =
        std::make_shared<Texture>(static_cast<int>(out_width), static_cast<int>(out_height), name);
    work->pairs.resize(static_cast<size_t>(width) * 2);
    uint32_t* top = work->pairs.data();
    uint32_t* bottom = top + width;
    for (png_uint_32 y = 0; y < out_height; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(top), nullptr);
      Premultiply(top, width);
      const uint32_t* second = top;
      if (2 * y + 1 < height) {
        png_read_row(png, reinterpret_cast<png_bytep>(bottom), nullptr);
        Premultiply(bottom, width);
        second = bottom;
      }
      AverageRows(top, second, width, work->texture->Pixels().data() + static_cast<size_t>(y) * out_width);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(work->texture);
  }
  work->texture = std::make_shared<Texture>(static_cast<int>(width), static_cast<int>(height), name);
  auto& pixels = work->texture->Pixels();
  work->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    work->rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width);
  png_read_image(png, work->rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  Premultiply(pixels.data(), pixels.size());
  if (shrink >= 2) {
    // Interlaced: decoded whole, then averaged.
    png_uint_32 out_width = (width + 1) / 2, out_height = (height + 1) / 2;
    auto small = std::make_shared<Texture>(static_cast<int>(out_width), static_cast<int>(out_height), name);
    for (png_uint_32 y = 0; y < out_height; ++y)
      AverageRows(pixels.data() + static_cast<size_t>(2 * y) * width,
                  pixels.data() + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width, width,
                  small->Pixels().data() + static_cast<size_t>(y) * out_width);
    return small;
  }
  return std::move(work->texture);
}

}  // namespace chalk
