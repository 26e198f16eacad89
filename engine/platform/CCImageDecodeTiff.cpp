// TIFF decoding through libtiff's RGBA image reader.
//
// The bytes are handed to the library as a mapped file: its reader of
// uncompressed tiles needs the whole data in view (read piecemeal it
// refuses small tiles with "Invalid tile byte count"), so the memory source
// answers the size and map calls and is opened in a mode that keeps mapping
// on.
//
// The library premultiplies unassociated alpha only for RGB samples and
// drops the alpha of 16-bit grey; grey with alpha is therefore put into the
// raster here, by the same rules the library applies to RGBA.
#include <tiffio.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/CCImageDecoders.h"

namespace e2d {

namespace {

struct TiffSource {
  const unsigned char* data;
  uint64_t length;
  uint64_t position;
};

tmsize_t tiffRead(thandle_t handle, void* buffer, tmsize_t size) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  if (size <= 0 || source->position >= source->length) return 0;
  uint64_t n = static_cast<uint64_t>(size);
  if (n > source->length - source->position) n = source->length - source->position;
  std::memcpy(buffer, source->data + source->position, n);
  source->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = source->position;
  if (whence == SEEK_END) base = source->length;
  const uint64_t target = base + offset;
  if (target > source->length) return static_cast<toff_t>(-1);
  source->position = target;
  return target;
}

int tiffClose(thandle_t) { return 0; }

toff_t tiffSize(thandle_t handle) { return static_cast<TiffSource*>(handle)->length; }

// The library only reads through the mapping of a file opened for reading.
int tiffMap(thandle_t handle, void** base, toff_t* size) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  *base = const_cast<unsigned char*>(source->data);
  *size = source->length;
  return 1;
}

void tiffUnmap(thandle_t, void*, toff_t) {}

void tiffSilence(const char*, const char*, va_list) {}

uint32_t to8Bits(uint32_t v16) { return (v16 * 255 + 32767) / 65535; }

// Grey + alpha samples (8 or 16 bits, interleaved) of one block of the
// image into raster words (red in the low byte, alpha in the high byte).
// `fromSkew` and `toSkew` are the pixels to step over at the end of each
// row in the samples and in the raster.
void putGreyAlpha(TIFFRGBAImage* img, uint32_t* out, uint32_t, uint32_t, uint32_t w, uint32_t h,
                  int32_t fromSkew, int32_t toSkew, unsigned char* samples) {
  const bool sixteen = img->bitspersample == 16;
  const size_t step = static_cast<size_t>(img->samplesperpixel) * (sixteen ? 2 : 1);
  const bool inverted = img->photometric == PHOTOMETRIC_MINISWHITE;
  const bool straight = img->alpha == EXTRASAMPLE_UNASSALPHA;
  for (; h > 0; --h) {
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t grey = samples[0];
      uint32_t alpha = samples[sixteen ? 2 : 1];
      if (sixteen) {
        uint16_t v[2];
        std::memcpy(v, samples, sizeof v);
        grey = to8Bits(v[0]);
        alpha = to8Bits(v[1]);
      }
      if (inverted) grey = 255 - grey;
      if (straight) grey = (grey * alpha + 127) / 255;
      *out++ = grey | (grey << 8) | (grey << 16) | (alpha << 24);
      samples += step;
    }
    out += toSkew;
    samples += static_cast<ptrdiff_t>(fromSkew) * static_cast<ptrdiff_t>(step);
  }
}

bool isGreyWithAlpha(const TIFFRGBAImage& img) {
  return (img.photometric == PHOTOMETRIC_MINISBLACK || img.photometric == PHOTOMETRIC_MINISWHITE) &&
         img.samplesperpixel == 2 && img.alpha != 0 && img.isContig &&
         (img.bitspersample == 8 || img.bitspersample == 16);
}

// Reads the image into raster words with the top row first.
bool readRaster(TIFF* tif, uint32_t w, uint32_t h, uint32_t* raster) {
  char message[1024];
  TIFFRGBAImage img;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 0, message)) return false;
  img.req_orientation = ORIENTATION_TOPLEFT;
  if (isGreyWithAlpha(img)) img.put.contig = putGreyAlpha;
  const int ok = TIFFRGBAImageGet(&img, raster, w, h);
  TIFFRGBAImageEnd(&img);
  return ok != 0;
}

}  // namespace

bool decodeTiff(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  static const bool silenced = [] {
    TIFFSetErrorHandler(tiffSilence);
    TIFFSetWarningHandler(tiffSilence);
    return true;
  }();
  (void)silenced;
  TiffSource source{bytes, length, 0};
  TIFF* tif = TIFFClientOpen("memory", "r", &source, tiffRead, tiffWrite, tiffSeek, tiffClose,
                             tiffSize, tiffMap, tiffUnmap);
  if (tif == nullptr) return false;
  uint32_t w = 0;
  uint32_t h = 0;
  uint16_t extraCount = 0;
  uint16_t* extraKinds = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
  const bool hasAlpha = extraCount > 0 && extraKinds != nullptr &&
                        (extraKinds[0] == EXTRASAMPLE_ASSOCALPHA ||
                         extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
  if (!imageSizeAllowed(w, h)) {
    TIFFClose(tif);
    return false;
  }
  // The raster holds 32-bit words of premultiplied colour with the red byte
  // in the low bits.
  const size_t count = static_cast<size_t>(w) * h;
  uint32_t* raster = new uint32_t[count];
  const bool ok = readRaster(tif, w, h, raster);
  TIFFClose(tif);
  if (!ok) {
    delete[] raster;
    return false;
  }
  unsigned char* pixels = new unsigned char[count * 4];
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = raster[i];
    pixels[i * 4 + 0] = static_cast<unsigned char>(TIFFGetR(v));
    pixels[i * 4 + 1] = static_cast<unsigned char>(TIFFGetG(v));
    pixels[i * 4 + 2] = static_cast<unsigned char>(TIFFGetB(v));
    pixels[i * 4 + 3] = hasAlpha ? static_cast<unsigned char>(TIFFGetA(v)) : 255;
  }
  delete[] raster;
  reportDecoded(info, pixels, w, h, hasAlpha);
  return true;
}

}  // namespace e2d
