/*
 * Turns a draw list into GL calls: FrameGeometry builds vertices, indices and batches, textureFor
 * finds or makes the texture of each batch, and draw issues the batches in order. Colour is
 * premultiplied in three places that must agree: the texels in upload, the vertex colours in the
 * vertex shader and the blend function in createGlObjects. The texture map is keyed by address,
 * either a sprite handle or a text line's picture, so an entry must go when its line does. Buffer
 * bindings and blend state set in createGlObjects are relied on by later frames, so it has to run
 * again after a lost context.
 */
#include "engine/platform/web/page/web_gl_drawer.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/platform/web/web_fonts.h"

namespace engine {
namespace {

// Positions come in pixels from the top left and leave in clip space with y turned up. In an 800
// by 600 viewport (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1). The #version line must
// come first in the source, so no line break may precede it.
const char* kVertexShader = R"(#version 300 es
uniform vec2 viewport;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = vec4(color.rgb * color.a, color.a);
  gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(picture, vUv) * vColor; })";

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed so that the text is terminated even if GL writes nothing; a longer message is cut to
    // 511 characters.
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log().error(std::string("WebGL: shader does not compile: ") + info);
  }
  return shader;
}

// Expects four bytes a pixel with alpha last. Premultiplying before upload keeps linear filtering
// from mixing in the colour of transparent texels. Adding 127 rounds to nearest: 255 at alpha 128
// gives (32640 + 127) / 255 = 128.
GLuint upload(const Image& image) {
  std::vector<std::uint8_t> premultiplied(image.pixels.size());
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    for (int k = 0; k < 3; ++k)
      premultiplied[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((image.pixels[i + static_cast<std::size_t>(k)] * a + 127) / 255);
    premultiplied[i + 3] = static_cast<std::uint8_t>(a);
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, without which the
  // texture would sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  return tex;
}

}  // namespace

WebGlDrawer::WebGlDrawer(TextureSource& textures, std::function<void(const void*)> uploaded)
    : source_(textures), uploaded_(std::move(uploaded)), text_(webFontDir()) {
  // The address of a dropped line may be used again for another picture, which would then find the
  // old line's texture. The callback holds this object's address, which copying would break.
  text_.setOnDrop([this](const Image* line) { forgetLine(line); });
  createGlObjects();
}

WebGlDrawer::~WebGlDrawer() {
  if (lost_) return;  // the context took its objects with it
  for (const auto& [key, tex] : textures_)
    if (tex) glDeleteTextures(1, &tex);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Needs a current context. Runs at construction and after each restore, and overwrites the old
// names without deleting them, since those died with the lost context.
void WebGlDrawer::createGlObjects() {
  program_ = glCreateProgram();
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The shaders stay attached, so GL frees them only when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  glUseProgram(program_);
  viewportUniform_ = glGetUniformLocation(program_, "viewport");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The index buffer binding is stored in the vertex array, so that array must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(GeometryVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GeometryVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GeometryVertex, u)));
  glEnableVertexAttribArray(2);
  // Four bytes normalised from 0..255 to 0..1, which the shader reads as a vec4.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GeometryVertex, color)));
  // Batches without a texture sample this one white texel, so the same shader leaves their vertex
  // colour unchanged.
  Image white(1, 1);
  white.pixels = {255, 255, 255, 255};
  white_ = upload(white);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void WebGlDrawer::contextLost() {
  lost_ = true;
  textures_.clear();  // their names mean nothing to the context that comes back
}

void WebGlDrawer::contextRestored() {
  lost_ = false;
  textures_.clear();
  createGlObjects();
  // The restored buffer is empty: the next frame is drawn whatever it holds. Its
  // pictures are uploaded again as they are met (a sprite decodes its file again).
  last_ = DrawList{};
  // pageDrawableSize gives at least 1 by 1, so a size of 0 forces the redraw even when the next
  // list is empty too.
  lastWidth_ = lastHeight_ = 0;
}

void WebGlDrawer::forgetLine(const Image* line) {
  if (auto it = textures_.find(line); it != textures_.end()) {
    if (it->second && !lost_) glDeleteTextures(1, &it->second);
    textures_.erase(it);
  }
}

// Returns 0 when there are no pixels to show. The 0 is stored as well, so a missing picture is not
// asked for again on every frame.
unsigned WebGlDrawer::textureFor(const GeometryBatch& batch) {
  if (batch.untextured()) return white_;
  const void* key = batch.line ? static_cast<const void*>(batch.line) : batch.texture;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  const Image* image = batch.line ? batch.line : source_.pixels(batch.texture);
  const GLuint tex = image && image->width > 0 && image->height > 0 ? upload(*image) : 0;
  textures_.emplace(key, tex);
  // Must follow the upload: the callback may free the very pixels that image points to.
  if (tex && !batch.line && uploaded_) uploaded_(batch.texture);
  return tex;
}

void WebGlDrawer::drawBackground(const DrawList& list, int width, int height) {
  if (lost_) return;
  // An empty list is built just to get the canvas rectangle for this size.
  geometry_.build(DrawList{}, width, height);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor, which the previous frame left on; the black borders need the whole
  // buffer.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Left, top, right and bottom. With height 600, top 20 and bottom 500, the scissor box starts at
  // row 100 and is 480 high. It stays on, so the triangles of draw are clipped to the canvas too.
  const int* c = geometry_.canvasRect();
  glEnable(GL_SCISSOR_TEST);
  glScissor(c[0], height - c[3], c[2] - c[0], c[3] - c[1]);  // GL's rows count from the bottom
  glClearColor(list.clear.r / 255.0f, list.clear.g / 255.0f, list.clear.b / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool WebGlDrawer::draw(const DrawList& list, int width, int height) {
  if (lost_ || (width == lastWidth_ && height == lastHeight_ && list == last_)) return false;
  drawBackground(list, width, height);
  // Built again because drawBackground left the geometry of an empty list.
  geometry_.build(list, width, height);
  glUseProgram(program_);
  glUniform2f(viewportUniform_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  const auto& vertices = geometry_.vertices();
  const auto& indices = geometry_.indices();
  // The vertex array does not store the GL_ARRAY_BUFFER binding; this writes to the buffer bound
  // in createGlObjects, so other code must not leave another one bound.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GeometryVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STREAM_DRAW);
  for (const GeometryBatch& batch : geometry_.batches()) {
    const GLuint tex = textureFor(batch);
    if (!tex) continue;
    glBindTexture(GL_TEXTURE_2D, tex);
    // The last argument is a byte offset into the index buffer: first index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
  }
  // Dropping a line deletes its texture through forgetLine, so trimming waits until the batches
  // are drawn.
  text_.trim();
  last_ = list;
  lastWidth_ = width, lastHeight_ = height;
  return true;
}

}  // namespace engine
