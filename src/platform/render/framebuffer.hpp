#pragma once

namespace platform {

// A colour texture to draw into, bound while it lives; the previous binding comes back after.
class Framebuffer {
  public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    [[nodiscard]] bool complete() const { return complete_; }
    [[nodiscard]] unsigned texture() const { return texture_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Binds it again, or the framebuffer that was bound when it was made.
    void bind() const;
    void unbind() const;

  private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int previous_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

}  // namespace platform
