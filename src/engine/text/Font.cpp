/*
 * Opens a scalable face with FreeType, answers glyph and metric queries from it, and renders
 * single glyphs to coverage bitmaps. Load probes the data for its face count, picks a face by
 * family, and turns its vertical metrics into fractions of an em, so measuring is one
 * multiplication by the size. Lookups and advances are cached per font, while Rasterize works
 * through the face's one glyph slot and its current pixel size, so calls on one font must not
 * overlap. FontLibrary keeps fonts in the order they were added, which is also the fallback order
 * for missing characters.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace chalk {
namespace {

// Starts at 1, so no loaded font gets id 0, the value the member has by default.
std::atomic<uint32_t> g_next_font_id{1};

// A face read from a file a piece at a time: FreeType asks for what it needs (tables, one glyph's outline)
// and the pieces come with pread, so nothing of the file is mapped into the process.
struct FileStream {
  FT_StreamRec stream{};
  int fd = -1;
  // Added to each offset FreeType asks for: with a base of 4096, a read at 12 comes from byte 4108
  // of the file.
  off_t base = 0;
  ~FileStream() {
    if (fd >= 0) ::close(fd);
  }
  // FreeType's read callback. For a real read the result is the number of bytes delivered, so a
  // failed pread reports 0, which FreeType takes as a short read.
  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count) {
    auto* self = static_cast<FileStream*>(stream->descriptor.pointer);
    // A count of 0 is a seek: 0 for success.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    ssize_t got = ::pread(self->fd, buffer, count, self->base + static_cast<off_t>(offset));
    return got < 0 ? 0 : static_cast<unsigned long>(got);
  }
  // A stream over [offset, offset + size) of the file, or null when it cannot be opened.
  static std::unique_ptr<FileStream> Open(const std::string& path, size_t offset, size_t size) {
    auto file = std::make_unique<FileStream>();
    file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file->fd < 0) return nullptr;
    file->base = static_cast<off_t>(offset);
    file->stream.size = static_cast<unsigned long>(size);
    // Read finds its object through this pointer, so the FileStream must stay at one address. It
    // lives on the heap, and moving the unique_ptr does not move it.
    file->stream.descriptor.pointer = file.get();
    file->stream.read = &FileStream::Read;
    return file;
  }
};

// Folds case byte by byte. The casts to unsigned char are needed because tolower is undefined for
// negative char values, which UTF-8 names contain.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  SharedBytes bytes;                 // FreeType reads the face from these for as long as it is open
  std::unique_ptr<FileStream> file;  // or from their file, through this
  // The size last set on the face; 0 means none yet, so the first Rasterize sets it.
  int current_pixel_size = 0;

  // Opens face `index` (-1: only counts the faces) from the file when the bytes have one, else from memory.
  FT_Error Open(FT_Long index, FT_Face* out, std::unique_ptr<FileStream>* stream) {
    // The caller must keep `stream` alive until the face is closed, because the face goes on
    // reading through it. If the file cannot be opened or FreeType rejects it, the stream is
    // dropped and the bytes in memory are tried.
    if (!bytes.file.empty()) {
      *stream = FileStream::Open(bytes.file, bytes.file_offset, bytes.size);
      if (*stream) {
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &(*stream)->stream;
        FT_Error error = FT_Open_Face(library, &args, index, out);
        if (error == 0) return 0;
        stream->reset();
      }
    }
    return FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data),
                              static_cast<FT_Long>(bytes.size), index, out);
  }

  ~Impl() {
    // Stroker and face go before the library that made them. This body runs before the members are
    // destroyed, so `bytes` and `file` are still there while the face closes.
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), id_(g_next_font_id++) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::vector<uint8_t> bytes, std::string_view family, std::string* error) {
  return Load(SharedBytes::Keep(std::move(bytes)), family, error);
}

// The early returns need no cleanup of their own: whatever has been opened already belongs to
// `impl`, whose destructor accepts a half-filled state.
std::shared_ptr<Font> Font::Load(SharedBytes bytes, std::string_view family, std::string* error) {
  const auto fail = [&](std::string message) -> std::shared_ptr<Font> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  if (FT_Init_FreeType(&impl->library) != 0) return fail("FreeType did not start");
  FT_Face probe = nullptr;
  std::unique_ptr<FileStream> probe_stream;
  if (impl->Open(-1, &probe, &probe_stream) != 0) return fail("not a font file");
  const FT_Long faces = probe->num_faces;
  // Must happen while `probe_stream` still exists, since the open face refers to it.
  FT_Done_Face(probe);

  std::string families;
  for (FT_Long index = 0; index < faces && !impl->face; ++index) {
    FT_Face face = nullptr;
    std::unique_ptr<FileStream> stream;
    // A face that does not open is skipped, so one bad entry in a collection does not hide the
    // others.
    if (impl->Open(index, &face, &stream) != 0) continue;
    std::string name = face->family_name ? face->family_name : "";
    if (family.empty() || SameName(name, family)) {
      impl->face = face;
      impl->file = std::move(stream);
    } else {
      // Collected only for the error message, which lists the families that were there to choose
      // from.
      families += (families.empty() ? "" : ", ") + name;
      FT_Done_Face(face);
    }
  }
  if (!impl->face) return fail(fmt::format("no face of family \"{}\" (the file has: {})", family, families));
  if (!FT_IS_SCALABLE(impl->face)) return fail("the font is not scalable");
  // GlyphIndex passes Unicode code points, and FT_Get_Char_Index looks them up in whichever
  // charmap is selected.
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  if (FT_Stroker_New(impl->library, &impl->stroker) != 0) return fail("FreeType stroker did not start");

  // Taken before `impl` is moved into the font. The pointer stays valid, as only the ownership
  // changes.
  FT_Face face = impl->face;
  std::shared_ptr<Font> font(new Font(std::move(impl)));
  font->family_ = face->family_name ? face->family_name : "";
  font->units_per_em_ = static_cast<float>(face->units_per_EM);
  // With 1000 units per em, an ascender of 800 becomes 0.8 and a descender of -200 becomes 0.2.
  // FreeType gives the descender as negative below the baseline, hence the sign change.
  font->ascent_ = static_cast<float>(face->ascender) / font->units_per_em_;
  font->descent_ = static_cast<float>(-face->descender) / font->units_per_em_;
  // The larger value wins, so the line height is at least ascent plus descent and the extra lead
  // computed from it is not negative.
  font->line_height_ =
      std::max(static_cast<float>(face->height) / font->units_per_em_, font->ascent_ + font->descent_);
  return font;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string_view family, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return Load(std::move(bytes), family, error);
}

// A result of 0 is cached too, so a character the font lacks costs one FreeType lookup, even when
// fallback asks again and again.
uint32_t Font::GlyphIndex(char32_t code_point) const {
  auto found = glyph_of_.find(code_point);
  if (found != glyph_of_.end()) return found->second;
  uint32_t glyph = FT_Get_Char_Index(impl_->face, code_point);
  glyph_of_.emplace(code_point, glyph);
  return glyph;
}

float Font::Advance(uint32_t glyph, float size) const {
  auto found = advance_of_.find(glyph);
  if (found == advance_of_.end()) {
    FT_Fixed advance = 0;
    // Unscaled, the advance comes in font units and does not depend on the pixel size Rasterize
    // last set. An advance of 500 at 1000 units per em is stored as 0.5, giving 8 at size 16.
    FT_Get_Advance(impl_->face, glyph, FT_LOAD_NO_SCALE, &advance);
    found = advance_of_.emplace(glyph, static_cast<float>(advance) / units_per_em_).first;
  }
  return found->second * size;
}

bool Font::Rasterize(uint32_t glyph, int pixel_size, bool bold, bool italic, float outline,
                     GlyphBitmap& out) const {
  out = {};
  FT_Face face = impl_->face;
  // The size is remembered only after FreeType accepted it, so a failed change is tried again on
  // the next call.
  if (pixel_size != impl_->current_pixel_size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
    impl_->current_pixel_size = pixel_size;
  }
  // Light hinting snaps heights only, so the shapes stay true and the linear advances still hold.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (bold) {
    // FreeType's outline units are 1/64 pixel. At 32 pixels this is 32 * 0.045 * 64 = 92.16,
    // rounded to 92, or about 1.4 pixels.
    auto strength = static_cast<FT_Pos>(std::lround(pixel_size * kBoldStrength * 64));
    FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    // Emboldening grows the shape around its contours; move it back so it starts where the plain glyph did.
    FT_Outline_Translate(&slot->outline, strength / 2, 0);
  }
  if (italic) {
    // A 16.16 matrix that adds 0.2 * y to x. Points on the baseline stay put, and a point 20
    // pixels above it moves 4 pixels right.
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  FT_Glyph shape = nullptr;
  // Copies the outline out of the slot, so from here on `shape` is ours and each way out must free
  // it.
  if (FT_Get_Glyph(slot, &shape) != 0) return false;
  if (outline > 0) {
    FT_Stroker_Set(impl_->stroker, static_cast<FT_Fixed>(std::lround(outline * 64)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // `false` picks the outer border, whose filled shape covers the glyph plus the outline width.
    // `true` lets the call replace `shape` and free the old one; on failure it is still ours to
    // free.
    if (FT_Glyph_StrokeBorder(&shape, impl_->stroker, false, true) != 0) {
      FT_Done_Glyph(shape);
      return false;
    }
  }
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
    FT_Done_Glyph(shape);
    return false;
  }
  auto* bitmap_glyph = reinterpret_cast<FT_BitmapGlyph>(shape);
  const FT_Bitmap& bitmap = bitmap_glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = bitmap_glyph->left;
  out.top = bitmap_glyph->top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // Rows are `pitch` bytes apart, which may be more than the width. Copying row by row leaves
    // out that padding, so `coverage` is tightly packed.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(source, source + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  FT_Done_Glyph(shape);
  return true;
}

void FontLibrary::Add(const std::string& name, FontPtr font) {
  for (auto& [existing, slot] : fonts_) {
    if (existing == name) {
      // The slot keeps its place, so replacing a font changes neither the default nor the fallback
      // order. Raw pointers handed out for the old font die with it unless someone else shares it.
      slot = std::move(font);
      return;
    }
  }
  fonts_.emplace_back(name, std::move(font));
}

const Font* FontLibrary::Find(std::string_view name) const {
  for (const auto& [existing, font] : fonts_) {
    if (existing == name) return font.get();
  }
  return nullptr;
}

const Font* FontLibrary::FindOrDefault(std::string_view name) {
  if (const Font* font = Find(name)) return font;
  if (fonts_.empty()) return nullptr;
  // emplace reports true only for a name not seen before, which limits the warning to once per
  // name.
  if (reported_unknown_.emplace(name).second) {
    spdlog::warn("unknown font \"{}\", using \"{}\"", name, fonts_.front().first);
  }
  return fonts_.front().second.get();
}

// The wanted font goes first, then the others in order, skipping the one already tried. Each
// stored font is called here, so a null FontPtr must not be added.
FontLibrary::Resolved FontLibrary::Resolve(const Font* wanted, char32_t code_point) {
  if (wanted) {
    if (uint32_t glyph = wanted->GlyphIndex(code_point)) return {wanted, glyph};
  }
  for (const auto& [name, font] : fonts_) {
    if (font.get() == wanted) continue;
    if (uint32_t glyph = font->GlyphIndex(code_point)) return {font.get(), glyph};
  }
  if (reported_missing_.insert(code_point).second) {
    spdlog::debug("no font has U+{:04X}; it shows as a box", static_cast<uint32_t>(code_point));
  }
  // Glyph 0 is the font's missing-glyph shape. The font is null only when none was wanted and the
  // library is empty.
  return {wanted ? wanted : (fonts_.empty() ? nullptr : fonts_.front().second.get()), 0};
}

}  // namespace chalk
