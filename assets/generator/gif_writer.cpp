/*
 * Turns a list of same-size Canvas frames into a looping GIF89a byte stream and writes it to a
 * file. MapPixel maps each pixel onto one shared 256-entry palette, with index 0 transparent and 1
 * to 255 a ramp from background to ink. LzwEncode compresses the index stream, BitPacker packs its
 * codes least significant bit first, and the result is cut into sub-blocks of at most 255 bytes.
 * The whole file is built in memory before a single fwrite.
 */
#include "gif_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace zzgen {
namespace {

// Eight bits per index, so all 256 palette entries can appear; the clear code is then 256, the end
// code 257, and the first codes are 9 bits wide.
constexpr int kMinCodeSize = 8;

class BitPacker {
 public:
  // GIF fills each byte from its low bit: a 9-bit code lands its first 8 bits in one byte and its
  // top bit in bit 0 of the next. Codes are at most 12 bits and fewer than 8 bits are ever left
  // over, so the accumulator needs at most 19 bits.
  void Put(uint32_t code, int bits) {
    accumulator |= code << filled;
    filled += bits;
    while (filled >= 8) {
      bytes.push_back(uint8_t(accumulator & 0xFF));
      accumulator >>= 8;
      filled -= 8;
    }
  }
  // Flushes the last partial byte, with its unused high bits zero.
  std::vector<uint8_t> Finish() {
    if (filled > 0) {
      bytes.push_back(uint8_t(accumulator & 0xFF));
    }
    return std::move(bytes);
  }

 private:
  uint32_t accumulator = 0;
  int filled = 0;
  std::vector<uint8_t> bytes;
};

// Plain variable-width LZW as GIF wants it: clear code first, reset when the table is full.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices) {
  const uint32_t clearCode = 1u << kMinCodeSize;
  const uint32_t endCode = clearCode + 1;
  BitPacker packer;
  std::unordered_map<uint32_t, uint32_t> table;  // (prefix code << 8 | byte) -> code
  uint32_t nextCode = endCode + 1;
  int codeSize = kMinCodeSize + 1;
  packer.Put(clearCode, codeSize);
  if (indices.empty()) {
    packer.Put(endCode, codeSize);
    return packer.Finish();
  }
  // `prefix` holds the code for the longest run already in the table; each new byte either extends
  // that run or emits it and starts a new run at that byte.
  uint32_t prefix = indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    uint32_t key = (prefix << 8) | indices[i];
    auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    packer.Put(prefix, codeSize);
    // Codes go up to 4095 (12 bits). The code width grows once the next free code no longer fits:
    // after code 512 is assigned, nextCode is 513 and 9 bits become 10.
    if (nextCode < 4096) {
      table[key] = nextCode++;
      if (nextCode > (1u << codeSize) && codeSize < 12) {
        ++codeSize;
      }
    } else {
      // With the table full, a clear code at the current width resets the dictionary and the code
      // width to 9 bits for both encoder and decoder.
      packer.Put(clearCode, codeSize);
      table.clear();
      nextCode = endCode + 1;
      codeSize = kMinCodeSize + 1;
    }
    prefix = indices[i];
  }
  // The last pending run and then the end code close the stream.
  packer.Put(prefix, codeSize);
  packer.Put(endCode, codeSize);
  return packer.Finish();
}

uint8_t MapPixel(const uint8_t rgba[4], const GifRamp& ramp) {
  if (rgba[3] == 0) {
    return 0;
  }
  // Blends the pixel over the background, then projects it onto the line from background to ink:
  // with a black background and white ink, mid grey gives t = 0.5 and index 1 + 127 = 128.
  // Off-line colours take the nearest point, t is clamped to 0..1, and a background equal to the
  // ink gives t = 0.
  double alpha = rgba[3] / 255.0;
  double p[3] = {rgba[0] / 255.0 * alpha + ramp.background.r * (1 - alpha),
                 rgba[1] / 255.0 * alpha + ramp.background.g * (1 - alpha),
                 rgba[2] / 255.0 * alpha + ramp.background.b * (1 - alpha)};
  double d[3] = {ramp.ink.r - ramp.background.r, ramp.ink.g - ramp.background.g,
                 ramp.ink.b - ramp.background.b};
  double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  double t = length == 0 ? 0
                         : ((p[0] - ramp.background.r) * d[0] + (p[1] - ramp.background.g) * d[1] +
                            (p[2] - ramp.background.b) * d[2]) /
                               length;
  t = std::clamp(t, 0.0, 1.0);
  // Index 0 stays reserved for transparency, so the ramp uses 1 to 255; the palette loop below
  // inverts this, with entry 128 at t = 127 / 254 = 0.5.
  return uint8_t(1 + std::lround(t * 254));
}

// GIF stores 16-bit values low byte first.
void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t((value >> 8) & 0xFF));
}

}  // namespace

bool WriteAnimatedGif(const std::string& path, std::vector<Canvas*> const& frames,
                      const GifRamp& ramp, int delayCs) {
  // An empty frame list writes nothing and returns false; the first frame's size is used for every
  // frame.
  if (frames.empty()) {
    return false;
  }
  const int width = frames[0]->Width();
  const int height = frames[0]->Height();
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(out, width);
  PutWord(out, height);
  out.push_back(0xF7);  // global colour table of 256 entries, 8 bits per channel
  out.push_back(0);     // background colour index
  out.push_back(0);     // no aspect ratio
  for (int i = 0; i < 256; ++i) {
    // Entry 0 holds the background colour (t = 0) even though each frame marks it transparent.
    double t = i == 0 ? 0 : (i - 1) / 254.0;
    Rgb colour = ramp.background.Mix(ramp.ink, t);
    out.push_back(uint8_t(std::lround(colour.r * 255)));
    out.push_back(uint8_t(std::lround(colour.g * 255)));
    out.push_back(uint8_t(std::lround(colour.b * 255)));
  }
  // Loop for ever.
  const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                          'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
  out.insert(out.end(), std::begin(loop), std::end(loop));

  for (Canvas* frame : frames) {
    // Graphic control: restore to background after each frame, index 0 transparent.
    const uint8_t control[] = {
        0x21, 0xF9, 0x04, 0x09, uint8_t(delayCs & 0xFF), uint8_t(delayCs >> 8), 0x00, 0x00};
    // 0x09 packs disposal method 2 (bits 2 to 4) with the transparency flag (bit 0); the delay
    // follows low byte first, then transparent index 0 and the block terminator.
    out.insert(out.end(), std::begin(control), std::end(control));
    // Image descriptor: each frame sits at (0, 0) and covers the full logical screen.
    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(0);  // no local table, not interlaced

    std::vector<uint8_t> indices;
    indices.reserve(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t rgba[4];
        frame->PixelRgba(x, y, rgba);
        indices.push_back(MapPixel(rgba, ramp));
      }
    }
    // The minimum code size byte must match the kMinCodeSize that LzwEncode uses.
    out.push_back(kMinCodeSize);
    std::vector<uint8_t> data = LzwEncode(indices);
    // Image data goes out in sub-blocks, each led by its length of at most 255 bytes; the zero
    // after the loop ends the frame's data.
    for (size_t offset = 0; offset < data.size(); offset += 255) {
      size_t chunk = std::min<size_t>(255, data.size() - offset);
      out.push_back(uint8_t(chunk));
      out.insert(out.end(), data.begin() + long(offset), data.begin() + long(offset + chunk));
    }
    out.push_back(0);
  }
  // 0x3B is the GIF trailer that ends the file.
  out.push_back(0x3B);

  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // Fails if the write was short or if closing fails, so an error that only shows up at close is
  // still reported.
  return std::fclose(file) == 0 && written;
}

}  // namespace zzgen
