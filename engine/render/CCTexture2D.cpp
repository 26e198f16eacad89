/*
 * Wraps one GL texture name. Each init path makes or adopts a name and records the pixel size,
 * content size, format, max S/T and a fresh content serial. Images go through initFromImage, which
 * checks the GPU size limit, and then initFromImageConverted, which picks a format, converts with
 * convertPixels and uploads through initFromPixels. initFromText first draws text into a CCImage.
 * The PVR path adopts a name its loader already uploaded. Binding and deleting go through the GL
 * state cache, and the default pixel format, PVR premultiplication and pixel scale are
 * process-wide settings.
 */
#include "engine/render/CCTexture2D.h"

#include "engine/base/CCConfiguration.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTextDefinition.h"
#include "engine/render/CCTextureETC.h"
#include "engine/render/CCTexturePVR.h"

namespace e2d {

namespace {

// Read only when a texture is initialised, so changing either leaves existing textures as they
// are.
CCPixelFormat gDefaultPixelFormat = kCCPixelFormatRGBA8888;
bool gPvrAlphaPremultiplied = false;
// Pixels per point, handed down by the director whenever it changes.
float gPixelScale = 1.0f;

// Counts from 1, so the 0 a texture is constructed with never matches a real upload.
uint64_t nextContentSerial() {
  static uint64_t last = 0;
  return ++last;
}

// The format and type handed to glTexImage2D.
struct UploadPair {
  GLenum format;
  GLenum type;
};

// The GL format and type of a format that can be uploaded raw.
bool uploadPairOf(CCPixelFormat format, UploadPair* pair) {
  // Only formats with a GL upload pair return true; the PVRTC ones and any other value return
  // false.
  switch (format) {
    case kCCPixelFormatRGBA8888: *pair = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case kCCPixelFormatRGB888: *pair = {GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case kCCPixelFormatRGB565: *pair = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case kCCPixelFormatA8: *pair = {GL_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCPixelFormatI8: *pair = {GL_LUMINANCE, GL_UNSIGNED_BYTE}; return true;
    case kCCPixelFormatAI88: *pair = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCPixelFormatRGBA4444: *pair = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case kCCPixelFormatRGB5A1: *pair = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    default: return false;
  }
}

// Converts w x h pixels of RGBA8888 (or RGB888 when the source has three
// bytes per pixel) into the target format; null when no conversion is needed.
unsigned char* convertPixels(const unsigned char* src, size_t count, int srcBytes,
                             CCPixelFormat target) {
  switch (target) {
    // Keeps the top 5, 6 and 5 bits of red, green and blue, so (255, 128, 0) becomes 31<<11 |
    // 32<<5 | 0 = 0xFC00. Only this case honours srcBytes, because sources without alpha, at three
    // bytes per pixel, are converted only to RGB565 or RGB888.
    case kCCPixelFormatRGB565: {
      uint16_t* out = new uint16_t[count];
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = src + i * srcBytes;
        out[i] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
      }
      return reinterpret_cast<unsigned char*>(out);
    }
    // Keeps the top 4 bits of each channel, reading four bytes per pixel, so (255, 128, 0, 255)
    // becomes 0xF80F.
    case kCCPixelFormatRGBA4444: {
      uint16_t* out = new uint16_t[count];
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = src + i * 4;
        out[i] = static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) |
                                       ((p[2] >> 4) << 4) | (p[3] >> 4));
      }
      return reinterpret_cast<unsigned char*>(out);
    }
    // Uses 5 bits per colour and the alpha's top bit, so an alpha of 128 or more gives 1 and 127
    // or less gives 0.
    case kCCPixelFormatRGB5A1: {
      uint16_t* out = new uint16_t[count];
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = src + i * 4;
        out[i] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) |
                                       ((p[2] >> 3) << 1) | (p[3] >> 7));
      }
      return reinterpret_cast<unsigned char*>(out);
    }
    // Keeps only the alpha byte of each RGBA pixel.
    case kCCPixelFormatA8: {
      unsigned char* out = new unsigned char[count];
      for (size_t i = 0; i < count; ++i) out[i] = src[i * 4 + 3];
      return out;
    }
    case kCCPixelFormatRGB888: {
      // A three-byte source is already RGB888 and is uploaded as it is.
      if (srcBytes == 3) return nullptr;
      unsigned char* out = new unsigned char[count * 3];
      for (size_t i = 0; i < count; ++i) {
        out[i * 3 + 0] = src[i * 4 + 0];
        out[i * 3 + 1] = src[i * 4 + 1];
        out[i * 3 + 2] = src[i * 4 + 2];
      }
      return out;
    }
    // RGBA8888 and formats without a converter return null, and the caller then uploads the source
    // bytes unchanged.
    default:
      return nullptr;
  }
}

}  // namespace

// A name of 0 and a serial of 0 mean nothing has been uploaded yet.
CCTexture2D::CCTexture2D()
    : firstPixelOpaqueBlack_(false),
      pixelFormat_(kCCPixelFormatRGBA8888),
      pixelWidth_(0),
      pixelHeight_(0),
      name_(0),
      maxS_(0),
      maxT_(0),
      premultiplied_(false),
      hasMipmaps_(false),
      nearest_(false),
      drawnInto_(false),
      contentSerial_(0),
      program_(nullptr) {}

CCTexture2D::~CCTexture2D() {
  if (program_ != nullptr) program_->releaseRef();
  // Deleted through the state cache rather than GL directly, as every binding here is made through
  // it.
  if (name_ != 0) glStateDeleteTexture(name_);
}

void CCTexture2D::setDefaultPixelFormat(CCPixelFormat format) { gDefaultPixelFormat = format; }
CCPixelFormat CCTexture2D::defaultPixelFormat() { return gDefaultPixelFormat; }
void CCTexture2D::setPixelScale(float scale) { gPixelScale = scale; }
void CCTexture2D::setPvrAlphaPremultiplied(bool premultiplied) {
  gPvrAlphaPremultiplied = premultiplied;
}
bool CCTexture2D::pvrAlphaPremultiplied() { return gPvrAlphaPremultiplied; }

int32_t CCTexture2D::bitsPerPixel(CCPixelFormat format) {
  switch (format) {
    case kCCPixelFormatRGBA8888:
    case kCCPixelFormatRGB888:
      return 32;
    case kCCPixelFormatRGB565:
    case kCCPixelFormatAI88:
    case kCCPixelFormatRGBA4444:
    case kCCPixelFormatRGB5A1:
      return 16;
    case kCCPixelFormatA8:
    case kCCPixelFormatI8:
      return 8;
    case kCCPixelFormatPVRTC4:
      return 4;
    case kCCPixelFormatPVRTC2:
      return 2;
    default:
      return -1;
  }
}

CCExtent CCTexture2D::pointSize() const {
  // For example, 200 by 100 pixels at scale 2 give 100 by 50 points; the scale is read at each
  // call, so this follows later setPixelScale calls.
  return CCExtent(contentSize_.width / gPixelScale, contentSize_.height / gPixelScale);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
  // Retaining before releasing keeps the program alive when the same program is set again.
  if (program != nullptr) program->retainRef();
  if (program_ != nullptr) program_->releaseRef();
  program_ = program;
}

bool CCTexture2D::initFromPixels(const void* pixels, CCPixelFormat format, uint32_t width,
                                 uint32_t height, const CCExtent& contentSize) {
  // A texture without pixels would make max S and max T 0/0.
  if (width == 0 || height == 0) return false;
  // RGB888 is uploaded at 3 bytes per pixel, so 24 replaces the 32 that bitsPerPixel reports;
  // unknown formats (-1) give a row length of 0.
  const int32_t bits = format == kCCPixelFormatRGB888 ? 24 : bitsPerPixel(format);
  const uint64_t rowLength = bits > 0 ? static_cast<uint64_t>(width) * bits / 8 : 0;
  // Takes the largest of 8, 4 and 2 that divides the row length, else 1. Three RGBA8888 pixels
  // make 12 bytes and give 4, five RGB888 pixels make 15 and give 1, and a row length of 0 gives
  // 8.
  GLint alignment = 1;
  if (rowLength % 8 == 0) {
    alignment = 8;
  } else if (rowLength % 4 == 0) {
    alignment = 4;
  } else if (rowLength % 2 == 0) {
    alignment = 2;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  // Re-initialising deletes the earlier name before a new one is generated.
  if (name_ != 0) glStateDeleteTexture(name_);
  glGenTextures(1, &name_);
  // useDefaultSamplingOnBoundTexture sets parameters on whatever texture is bound, so the new name
  // must be bound first.
  glStateBindTexture(name_);
  useDefaultSamplingOnBoundTexture();
  UploadPair pair{};
  // Formats without an upload pair, such as PVRTC, get a name and sampling but no glTexImage2D;
  // the rest of the state is still recorded and true is returned.
  if (uploadPairOf(format, &pair)) {
    // GL ES 2.0 needs the internal format to equal the format, so pair.format is passed for both.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(pair.format), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, pair.format, pair.type, pixels);
  }
  contentSize_ = contentSize;
  pixelWidth_ = width;
  pixelHeight_ = height;
  pixelFormat_ = format;
  nearest_ = false;
  contentSerial_ = nextContentSerial();
  // Max S and T are the fraction of the texture that holds content: a content width of 100 in 128
  // pixels gives max S 0.78125.
  maxS_ = contentSize.width / static_cast<float>(width);
  maxT_ = contentSize.height / static_cast<float>(height);
  // Reset here; initFromImageConverted sets the real value after this returns.
  premultiplied_ = false;
  hasMipmaps_ = false;
  // Every upload reaches the shader cache, which needs a current GL context.
  setShaderProgram(CCShaderCache::shared()->programNamed(kShaderPositionTexture));
  return true;
}

bool CCTexture2D::initFromImage(CCImage* image) {
  if (image == nullptr) return false;
  const uint32_t w = image->width();
  const uint32_t h = image->height();
  const int32_t maxSize = CCConfiguration::shared()->maxTextureSize();
  // Checked against the GPU's limit before any conversion, so with a limit of 4096 an image 4097
  // pixels wide is refused. Sizes of 0 are refused in initFromImageConverted.
  if (w > static_cast<uint32_t>(maxSize) || h > static_cast<uint32_t>(maxSize)) return false;
  return initFromImageConverted(image, w, h);
}

bool CCTexture2D::initFromImageConverted(CCImage* image, uint32_t width, uint32_t height) {
  // Nothing to convert: no image, no pixels, or a size the image does not
  // cover (the converters read width x height pixels from it).
  if (image == nullptr || image->pixelData() == nullptr) return false;
  if (width == 0 || height == 0 || width > image->width() || height > image->height()) return false;
  const bool hasAlpha = image->hasAlpha();
  // Images with alpha take the default format. The others use RGB888 when they have at least 8
  // bits per component and RGB565 otherwise, so no alpha channel is kept for them.
  CCPixelFormat format = defaultPixelFormat();
  if (!hasAlpha) {
    format = image->bitsPerComponent() >= 8 ? kCCPixelFormatRGB888 : kCCPixelFormatRGB565;
  }
  const unsigned char* source = image->pixelData();
  // width x height pixels are read from the start of the image's data.
  const size_t count = static_cast<size_t>(width) * height;
  unsigned char* converted = convertPixels(source, count, hasAlpha ? 4 : 3, format);
  // Tests the first four bytes of the pixel data: red, green and blue below 10 with alpha at 250
  // or more count as opaque black.
  firstPixelOpaqueBlack_ = source[0] < 10 && source[1] < 10 && source[2] < 10 && source[3] >= 250;
  const bool ok = initFromPixels(converted != nullptr ? converted : source, format, width, height,
                                 CCExtent(static_cast<float>(width), static_cast<float>(height)));
  // The converted buffer belongs to this function and is freed whether or not the upload worked;
  // it is null when nothing was converted.
  delete[] converted;
  // Set after initFromPixels, because that resets the flag to false.
  premultiplied_ = image->isPremultiplied();
  return ok;
}

bool CCTexture2D::initFromText(const char* text, const CCTextDefinition& definition) {
  int32_t code = 0;
  // Vertical alignment picks the high digit (top 0x10, centre 0x30, bottom 0x20) and horizontal
  // alignment adds the low one (left 1, centre 3, anything else 2). Text centred both ways
  // therefore gets 0x33, and an unknown vertical value fails at once.
  switch (definition.verticalAlignment) {
    case 0: code = 0x10; break;
    case 1: code = 0x30; break;
    case 2: code = 0x20; break;
    default: return false;
  }
  switch (definition.horizontalAlignment) {
    case 0: code += 1; break;
    case 1: code += 3; break;
    default: code += 2; break;
  }
  // Shadow and stroke values are passed as 0 when their flag is off, so values left in the
  // definition never reach the image. Colours are scaled from 0 to 255 down to 0 to 1, so 255
  // gives 1.0.
  const bool shadow = definition.shadowEnabled;
  const bool stroke = definition.strokeEnabled;
  CCImage* image = new CCImage();
  const bool drawn = image->initFromText(
      text, static_cast<int32_t>(definition.dimensions.width),
      static_cast<int32_t>(definition.dimensions.height), static_cast<CCTextAlignCode>(code),
      definition.fontName.c_str(), definition.fontSize, definition.fillColor.r / 255.0f,
      definition.fillColor.g / 255.0f, definition.fillColor.b / 255.0f, shadow,
      shadow ? definition.shadowOffset.width : 0, shadow ? definition.shadowOffset.height : 0,
      shadow ? definition.shadowOpacity : 0, shadow ? definition.shadowBlur : 0, stroke,
      stroke ? definition.strokeColor.r / 255.0f : 0, stroke ? definition.strokeColor.g / 255.0f : 0,
      stroke ? definition.strokeColor.b / 255.0f : 0, stroke ? definition.strokeSize : 0);
  // The image is released on both paths, and initFromImage applies the GPU size limit to the drawn
  // text as well.
  const bool ok = drawn && initFromImage(image);
  image->releaseRef();
  return ok;
}

bool CCTexture2D::initFromPvrFile(const std::string& fullPath) {
  CCTexturePVR* loader = new CCTexturePVR();
  // On failure the loader has released itself.
  if (!loader->initFromFile(fullPath)) return false;
  // The texture takes over the loader's GL name after deleting any name it held, and from then on
  // this texture's destructor deletes it.
  loader->setKeepGlName(true);
  if (name_ != 0) glStateDeleteTexture(name_);
  name_ = loader->glName();
  // PVR textures count all their pixels as content, so max S and max T are 1.
  maxS_ = 1;
  maxT_ = 1;
  pixelWidth_ = loader->width();
  pixelHeight_ = loader->height();
  contentSize_ = CCExtent(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
  premultiplied_ = gPvrAlphaPremultiplied;
  pixelFormat_ = loader->pixelFormat();
  // More than one level means mipmaps, which useNearestFiltering then keeps sampling.
  hasMipmaps_ = loader->mipmapCount() > 1;
  nearest_ = false;
  contentSerial_ = nextContentSerial();
  // The loader is released only after every value has been read from it.
  loader->releaseRef();
  return true;
}

bool CCTexture2D::initFromEtcFile(const std::string& fullPath) {
  CCTextureETC* loader = new CCTextureETC();
  const bool ok = loader->initFromFile(fullPath);
  loader->releaseRef();
  (void)ok;
  return false;
}

void CCTexture2D::useDefaultSamplingOnBoundTexture() {
  // Linear filtering without mipmaps and clamping to the edge keep textures whose sides are not
  // powers of two complete in GL ES 2.0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CCTexture2D::useNearestFiltering() {
  // glTexParameteri acts on the bound texture, and this texture may not be bound, so it is bound
  // first. Mipmapped textures take the nearest level, and the wrap modes are left unchanged.
  glStateBindTexture(name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  hasMipmaps_ ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  nearest_ = true;
}

}  // namespace e2d
