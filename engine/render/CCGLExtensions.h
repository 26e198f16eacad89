#pragma once
// The GL ES 2.0 extension functions the engine calls (vertex array objects,
// buffer mapping, multisample buffers and their resolve). GL libraries do not export them; they are looked up once
// from the current context. A missing function stays null.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace e2d {

struct GLExtensionFunctions {
  PFNGLGENVERTEXARRAYSOESPROC genVertexArrays;
  PFNGLBINDVERTEXARRAYOESPROC bindVertexArray;
  PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays;
  PFNGLMAPBUFFEROESPROC mapBuffer;
  PFNGLUNMAPBUFFEROESPROC unmapBuffer;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC renderbufferStorageMultisample;
  // Resolves a multisample framebuffer into a plain one by copying.
  PFNGLBLITFRAMEBUFFERANGLEPROC blitFramebuffer;
};

// The functions of the current context, looked up on first use.
const GLExtensionFunctions& glExtensions();

}  // namespace e2d
