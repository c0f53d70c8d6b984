/*
 * Sets up OpenGL ES 2 through EGL for drawing without a window: it opens a display, picks a
 * config, makes a context and binds it. Each stage has a fallback, from the surfaceless platform
 * to the default display and from a tiny pbuffer to no surface at all. When none works, the
 * constructor throws.
 */
#include "platform/render/egl_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

namespace platform {

// Keeps the EGL handles and headers out of the class's own header. The EGL_NO_ values mark what
// has not been made, and surface may keep its value for good.
struct EglContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

EGLDisplay openDisplay() {
    // An extension function has to be looked up at run time. Finding it does not prove that the
    // platform works, so the display must also initialise before it is chosen.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    return EGL_NO_DISPLAY;
}

}  // namespace

EglContext::EglContext() : impl_(std::make_unique<Impl>()) {
    impl_->display = openDisplay();
    if (impl_->display == EGL_NO_DISPLAY) throw std::runtime_error("no EGL display for offscreen drawing");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is tested as well as the
    // result.
    if (eglChooseConfig(impl_->display, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0) {
        // The surfaceless platform may offer configs without pbuffers; a context needs no surface.
        const EGLint bare[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (eglChooseConfig(impl_->display, bare, &config, 1, &count) != EGL_TRUE || count == 0) {
            throw std::runtime_error("no EGL config for OpenGL ES 2");
        }
    } else {
        // One pixel is enough, as the drawing goes into framebuffer objects. If the pbuffer cannot
        // be made, surface is EGL_NO_SURFACE and the context is bound without one.
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        impl_->surface = eglCreatePbufferSurface(impl_->display, config, pbuffer);
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    impl_->context = eglCreateContext(impl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (impl_->context == EGL_NO_CONTEXT) throw std::runtime_error("cannot make an OpenGL ES 2 context");
    makeCurrent();
}

EglContext::~EglContext() {
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (impl_->surface != EGL_NO_SURFACE) eglDestroySurface(impl_->display, impl_->surface);
    eglDestroyContext(impl_->display, impl_->context);
}

void EglContext::makeCurrent() const {
    // With no surface, this succeeds only where the driver allows surfaceless contexts; elsewhere
    // it fails here and throws.
    if (eglMakeCurrent(impl_->display, impl_->surface, impl_->surface, impl_->context) != EGL_TRUE) {
        throw std::runtime_error("cannot make the offscreen context current");
    }
}

}  // namespace platform
