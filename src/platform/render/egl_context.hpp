#pragma once

#include <memory>

namespace platform {

// An OpenGL ES 2 context without any window or display server (Mesa's surfaceless platform),
// drawing only into framebuffer objects.
class EglContext {
  public:
    // Throws std::runtime_error when the system offers no such context.
    EglContext();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    void makeCurrent() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
