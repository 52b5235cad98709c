/*
 * Turns Windows device-independent bitmaps into pixel arrays and back, with or without the 14-byte
 * file header. ReadBmpFile checks the file header, works out where the colour table ends, closes a
 * gap before the bits if there is one, and passes the result to DecodeDib. DecodeDib checks the
 * info header, masks, palette and total size before it reads a row, then lets DecodeRow expand the
 * rows into 32-bit pixels, top row first. WriteBmpFile goes the other way, putting a file header
 * before the block that EncodeDib builds. Input that fails a check here ends in EInvalidGraphic,
 * thrown by Invalid.
 */
#include "platform/gdi/BmpFormat.h"

#include <bit>
#include <cstring>

#include "platform/gdi/LittleEndian.h"
#include "platform/rtl/Exceptions.h"

// DecodeRow's plain 32-bit case and EncodeDib's 32-bit case both copy pixels with memcpy, so file
// and memory byte order must agree.
static_assert(std::endian::native == std::endian::little, "a 32-bit row is copied as pixels");

namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;
constexpr DWORD kBiAlphaBitfields = 6;

// Being noreturn, it ends the refused header branch in DecodeDib, so width, height and bits are
// set on each path that goes on.
[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Bytes per row of `bits`-per-pixel rows padded to 32 bits.
size_t RowBytes(Int64 width, int bits) { return static_cast<size_t>(((width * bits + 31) / 32) * 4); }

// A bit-field channel: where its bits lie and how far they go, worked out once for the image.
class TChannel {
 public:
  explicit TChannel(std::uint32_t mask) : mask_(mask) {
    // A zero mask has no lowest bit for the loop below to find. Leaving early keeps max_ at 0, and
    // Of returns before it would divide by it.
    if (!mask) return;
    while (!(mask & (1u << shift_))) ++shift_;
    max_ = mask >> shift_;
  }
  bool Present() const { return mask_ != 0; }
  // The channel's value in `v` scaled to 0..255.
  Byte Of(std::uint32_t v) const {
    if (!mask_) return 0;
    const std::uint32_t x = (v & mask_) >> shift_;
    // Adding half of max_ rounds to nearest. With mask 0x7C00, max_ is 31, and a stored 16 gives
    // (4080 + 15) / 31 = 132.
    return static_cast<Byte>(max_ == 255 ? x : (x * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_ = 0;
  std::uint32_t max_ = 0;
};

// The members stand in the order of DecodeDib's masks array: red, green, blue, alpha.
struct TBitFields {
  TChannel red, green, blue, alpha;
  Pixel Of(std::uint32_t v) const {
    // Without an alpha mask the pixel is opaque, not transparent.
    return (Pixel(alpha.Present() ? alpha.Of(v) : 0xFF) << 24) | (Pixel(red.Of(v)) << 16) | (Pixel(green.Of(v)) << 8) |
           blue.Of(v);
  }
};

// One row of the bits into pixels: each depth in a loop of its own, a byte of a 1-bit row at a time.
void DecodeRow(const Byte* src, Pixel* dst, Int64 width, int bits, const Pixel* palette, const TBitFields& fields,
               bool plain32) {
  switch (bits) {
    case 1: {
      Int64 x = 0;
      // The highest bit is the leftmost pixel. For a width of 10 this loop takes one whole byte
      // and leaves src on the next, whose top two bits the loop after it reads.
      for (; x + 8 <= width; x += 8, ++src)
        for (int i = 0; i < 8; ++i) dst[x + i] = palette[(*src >> (7 - i)) & 1];
      for (int i = 0; x < width; ++x, ++i) dst[x] = palette[(*src >> (7 - i)) & 1];
      return;
    }
    case 4:
      // The high half of a byte is the left pixel: x = 2 takes the high half of byte 1, x = 3 the
      // low half.
      for (Int64 x = 0; x < width; ++x) dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
      return;
    case 8:
      for (Int64 x = 0; x < width; ++x) dst[x] = palette[src[x]];
      return;
    case 16:
      for (Int64 x = 0; x < width; ++x) dst[x] = fields.Of(ReadLe16(src + 2 * x));
      return;
    case 24:
      for (Int64 x = 0; x < width; ++x, src += 3) dst[x] = 0xFF000000u | (Pixel(src[2]) << 16) | (Pixel(src[1]) << 8) | src[0];
      return;
    default:
      // The straight copy keeps the fourth byte as alpha, which DecodeDib looks at again once all
      // rows are in.
      if (plain32)
        std::memcpy(dst, src, static_cast<size_t>(width) * 4);
      else
        for (Int64 x = 0; x < width; ++x) dst[x] = fields.Of(ReadLe32(src + 4 * x));
  }
}

}  // namespace

// The data starts at the info header, and the bits must directly follow the masks and colour
// table, since no offset is passed in. With icon set, the stored height covers the colour rows and
// a 1-bit mask below them, and Mask is filled as well.
TDibImage DecodeDib(const Byte* data, size_t size, bool icon) {
  if (size < 12) Invalid();
  const std::uint32_t headerSize = ReadLe32(data);
  Int64 width, height;
  int bits;
  DWORD compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  size_t paletteEntry = 4;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (headerSize == 12) {  // the old core header
    width = ReadLe16(data + 4);
    height = ReadLeInt16(data + 6);
    bits = static_cast<int>(ReadLe16(data + 10));
    // Core header colour entries are three bytes, without the padding byte of the later headers.
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= size) {
    width = ReadLeInt32(data + 4);
    height = ReadLeInt32(data + 8);
    bits = static_cast<int>(ReadLe16(data + 14));
    compression = ReadLe32(data + 16);
    colorsUsed = ReadLe32(data + 32);
    // Longer headers hold the masks inside themselves, so they are read here and not after the
    // header.
    if (headerSize >= 52) {
      masks[0] = ReadLe32(data + 40);
      masks[1] = ReadLe32(data + 44);
      masks[2] = ReadLe32(data + 48);
    }
    if (headerSize >= 56) masks[3] = ReadLe32(data + 52);
  } else {
    Invalid();
  }
  // A negative height means the top row is stored first. The 64-bit type lets even the lowest
  // 32-bit value be negated.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (icon) {
    // The height counts colour and mask rows together, so it must be even: 64 stands for a 32-row
    // icon.
    if (topDown || height % 2) Invalid();
    height /= 2;
  }
  // This bounds the product before anything is allocated from it. Both factors come from at most
  // 32 bits, so the product cannot overflow Int64.
  if (width <= 0 || height <= 0 || width * height > kMaxDibPixels) Invalid();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Invalid();
  size_t offset = headerSize;
  if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
    if (bits != 16 && bits != 32) Invalid();
    if (headerSize == 40) {  // the masks follow the header
      const size_t n = compression == kBiAlphaBitfields ? 4 : 3;
      if (size < offset + 4 * n) Invalid();
      for (size_t i = 0; i < n; ++i) masks[i] = ReadLe32(data + offset + 4 * i);
      offset += 4 * n;
    }
  } else if (compression == kBiRgb) {
    // Plain 16-bit pixels have five bits per channel. The top bit is ignored, and the zero alpha
    // mask makes them opaque.
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
  } else {
    Invalid();  // run-length and embedded compressed formats are not read
  }

  std::vector<Pixel> palette;
  if (bits <= 8) {
    const std::uint32_t maxColors = 1u << bits;
    // Zero or too large a count means a full table, so 4 bits with a count of 0 gives 16 entries.
    // ReadBmpFile computes tableEnd by the same rule, and the two must stay in step.
    const std::uint32_t count = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
    if (size < offset + count * paletteEntry) Invalid();
    for (std::uint32_t i = 0; i < count; ++i) {
      const Byte* q = data + offset + i * paletteEntry;
      palette.push_back(0xFF000000u | (Pixel(q[2]) << 16) | (Pixel(q[1]) << 8) | q[0]);
    }
    // DecodeRow does not check its indexes. Padding a short table with opaque black keeps every
    // index the depth can express inside it.
    palette.resize(maxColors, 0xFF000000u);
    offset += count * paletteEntry;
  }

  const size_t stride = RowBytes(width, bits);
  const size_t maskStride = RowBytes(width, 1);
  const size_t needed =
      stride * static_cast<size_t>(height) + (icon ? maskStride * static_cast<size_t>(height) : 0);
  // Testing offset first keeps the unsigned subtraction from wrapping. The row loops below rely on
  // this check and make none of their own.
  if (size < offset || size - offset < needed) Invalid();

  TDibImage image;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.BitCount = bits;
  image.Pixels.resize(static_cast<size_t>(width * height));
  const Byte* bitsStart = data + offset;
  const TBitFields fields{TChannel(masks[0]), TChannel(masks[1]), TChannel(masks[2]), TChannel(masks[3])};
  for (Int64 row = 0; row < height; ++row) {
    const Int64 y = topDown ? row : height - 1 - row;
    DecodeRow(bitsStart + stride * static_cast<size_t>(row), image.Pixels.data() + y * width, width, bits,
              palette.data(), fields, compression == kBiRgb);
  }
  if (bits == 32 && compression == kBiRgb) {
    // Writers that know nothing of alpha leave it 0: such an image is opaque.
    bool anyAlpha = false;
    // One non-zero alpha anywhere keeps all alphas as they were read, zeros included.
    for (Pixel p : image.Pixels) anyAlpha |= (p >> 24) != 0;
    if (!anyAlpha)
      for (Pixel& p : image.Pixels) p |= 0xFF000000u;
  }
  if (icon) {
    image.Mask.resize(image.Pixels.size());
    const Byte* maskStart = bitsStart + stride * static_cast<size_t>(height);
    for (Int64 row = 0; row < height; ++row) {
      const Byte* src = maskStart + maskStride * static_cast<size_t>(row);
      // The mask is always bottom-up here, because top-down icons were refused above.
      const Int64 y = height - 1 - row;
      for (Int64 x = 0; x < width; ++x)
        image.Mask[static_cast<size_t>(y * width + x)] = (src[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return image;
}

// Reads from the stream's current position and leaves the stream just after the bitmap's stated
// length.
TDibImage ReadBmpFile(TStream* stream) {
  Byte header[14];
  if (stream->Read(header, 14) != 14 || header[0] != 'B' || header[1] != 'M') Invalid();
  const std::uint32_t fileSize = ReadLe32(header + 2);
  const std::uint32_t offBits = ReadLe32(header + 10);
  // Some writers leave the size 0; the rest of the stream is the bitmap then.
  const Int64 available = stream->Size() - stream->Position();
  // The stated size includes the 14 bytes already read, so they are taken off.
  Int64 length = fileSize >= 14 ? Int64(fileSize) - 14 : available;
  // The smallest offset is the file header plus a core header, 26 bytes, so offBits - 14 below
  // cannot wrap.
  if (length > available || length < 12 || offBits < 14 + 12) Invalid();
  // A stream in memory is decoded where it lies: a picture costs its own pixels, not copies of its
  // bytes as well.
  std::vector<Byte> copied;
  const Byte* body;
  if (auto* memory = dynamic_cast<TCustomMemoryStream*>(stream)) {
    body = static_cast<const Byte*>(memory->Memory()) + memory->Position();
    // Moves the stream as far as ReadBuffer does in the other branch; body was taken before the
    // move.
    memory->Seek(length, soFromCurrent);
  } else {
    copied.resize(static_cast<size_t>(length));
    stream->ReadBuffer(copied.data(), length);
    body = copied.data();
  }
  const size_t bodySize = static_cast<size_t>(length);
  // The bits start at offBits; a gap between the colour table and the bits is dropped.
  const std::uint32_t headerSize = ReadLe32(body);
  // Only the core header (12 bytes) and the info headers (40 and up) are known; the fields read
  // below lie inside either.
  if (headerSize > bodySize || (headerSize != 12 && headerSize < 40)) Invalid();
  const size_t bitsAt = offBits - 14;
  if (bitsAt > bodySize) Invalid();
  // Decode with the table in place, then re-point the bits when the file has a gap.
  size_t tableEnd = headerSize;
  {
    const int bits = headerSize == 12 ? static_cast<int>(ReadLe16(body + 10)) : static_cast<int>(ReadLe16(body + 14));
    const DWORD compression = headerSize >= 40 ? ReadLe32(body + 16) : kBiRgb;
    const std::uint32_t used = headerSize >= 40 ? ReadLe32(body + 32) : 0;
    const size_t entry = headerSize == 12 ? 3 : 4;
    if (headerSize == 40 && compression == kBiBitfields) tableEnd += 12;
    if (headerSize == 40 && compression == kBiAlphaBitfields) tableEnd += 16;
    // The range test keeps the shift below valid; DecodeDib refuses unsupported depths later.
    if (bits > 0 && bits <= 8) {
      const std::uint32_t max = 1u << bits;
      tableEnd += entry * (used == 0 || used > max ? max : used);
    }
  }
  // An offset that points inside the table is not followed: DecodeDib takes the bits from the
  // table's end.
  if (bitsAt == tableEnd || bitsAt < tableEnd) return DecodeDib(body, bodySize);
  // With a 40-byte header, 24 bits and offBits 64, bitsAt is 50 and tableEnd 40, so ten bytes are
  // dropped.
  std::vector<Byte> packed(body, body + tableEnd);
  packed.insert(packed.end(), body + bitsAt, body + bodySize);
  return DecodeDib(packed.data(), packed.size());
}

// Takes pixels top row first and writes them bottom-up. A mask doubles the stored height and
// follows the colour rows, the layout DecodeDib reads with icon set.
std::vector<Byte> EncodeDib(const Pixel* pixels, int width, int height, int bits,
                            const std::vector<bool>* mask) {
  std::vector<Byte> out;
  const size_t stride = RowBytes(width, bits);
  const size_t maskStride = RowBytes(width, 1);
  const size_t imageSize = stride * height + (mask ? maskStride * height : 0);
  AppendLe32(out, 40);
  AppendLe32(out, static_cast<std::uint32_t>(width));
  AppendLe32(out, static_cast<std::uint32_t>(mask ? height * 2 : height));
  AppendLe16(out, 1);
  AppendLe16(out, static_cast<std::uint32_t>(bits));
  AppendLe32(out, kBiRgb);
  AppendLe32(out, static_cast<std::uint32_t>(imageSize));
  AppendLe32(out, 3780);  // 96 dpi in pixels per metre
  AppendLe32(out, 3780);
  AppendLe32(out, bits == 1 ? 2 : 0);
  AppendLe32(out, 0);
  if (bits == 1) {
    // Black comes first and white second, matching the bits set for bright pixels below.
    AppendLe32(out, 0x000000);
    AppendLe32(out, 0xFFFFFF);
  }
  const size_t start = out.size();
  // The zero fill supplies the row padding and lets the 1-bit cases only set bits.
  out.resize(start + imageSize, 0);
  for (int row = 0; row < height; ++row) {
    const Pixel* src = pixels + static_cast<size_t>(height - 1 - row) * width;
    Byte* dst = out.data() + start + stride * row;
    for (int x = 0; x < width; ++x) {
      const Pixel p = src[x];
      if (bits == 1) {
        // Bright pixels are white (index 1).
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 100, so the limit is grey 128: 128 gives 12800 and turns white,
        // 127 gives 12700 and stays black.
        if (r * 30 + g * 59 + b * 11 >= 12800) dst[x >> 3] |= Byte(0x80 >> (x & 7));
      } else if (bits == 24) {
        dst[3 * x] = Byte(p);
        dst[3 * x + 1] = Byte(p >> 8);
        dst[3 * x + 2] = Byte(p >> 16);
      } else {
        std::memcpy(dst + 4 * x, &p, 4);
      }
    }
  }
  if (mask) {
    const size_t maskStart = start + stride * height;
    for (int row = 0; row < height; ++row) {
      const size_t y = static_cast<size_t>(height - 1 - row);
      Byte* dst = out.data() + maskStart + maskStride * row;
      for (int x = 0; x < width; ++x)
        if ((*mask)[y * width + x]) dst[x >> 3] |= Byte(0x80 >> (x & 7));
    }
  }
  return out;
}

void WriteBmpFile(TStream* stream, const Pixel* pixels, int width, int height, int bits) {
  const std::vector<Byte> dib = EncodeDib(pixels, width, height, bits);
  // This must match EncodeDib's layout: 54 bytes, or 62 with the two four-byte colours of a 1-bit
  // image.
  const std::uint32_t offBits = 14 + 40 + (bits == 1 ? 8 : 0);
  std::vector<Byte> header;
  header.push_back('B');
  header.push_back('M');
  AppendLe32(header, static_cast<std::uint32_t>(14 + dib.size()));
  AppendLe32(header, 0);
  AppendLe32(header, offBits);
  stream->WriteBuffer(header.data(), static_cast<Int64>(header.size()));
  stream->WriteBuffer(dib.data(), static_cast<Int64>(dib.size()));
}
