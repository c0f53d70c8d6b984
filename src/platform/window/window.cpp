#include "platform/window/window.hpp"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/gl_painter.hpp"
#include "platform/render/renderer.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/window/event_translator.hpp"

namespace platform {

namespace {

// A late machine catches up this many frames at most, then runs slower.
constexpr int maxCatchUp = 3;

#if defined(__SANITIZE_ADDRESS__)
// SDL unloads the GL driver with the window, before the leak check at exit: the blocks the driver still
// holds then look leaked, and the check cannot name their library. The sanitizer build keeps every library
// loaded to the end, so that the check sees what they hold and names what they leak.
void keepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

double nowMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<GlPainter> painter;
    Stage* stage = nullptr;
    // The window keeps its picture across a swap, so a frame draws only what changed; else each frame draws it
    // whole.
    bool preserved = false;
    std::unique_ptr<EventTranslator> events;
    // With QUILLOMER_FRAME_LOG set, each picture put on the screen is said on standard error with the
    // wall-clock time, for measuring the start and seeing that a still screen is not redrawn.
    bool logPictures = false;
    long pictures = 0;

    ~Impl() {
#if defined(__SANITIZE_ADDRESS__)
        keepLibrariesLoaded();
#endif
        if (context != nullptr) SDL_GL_MakeCurrent(window, context);
        painter.reset();
        renderer.reset();
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void updateViewport() {
        if (stage == nullptr) return;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        stage->viewport().pixelWidth = std::max(1, w);
        stage->viewport().pixelHeight = std::max(1, h);
    }

    // Asks the window to keep its picture across a swap. SDL's windowless driver draws into a pixel buffer,
    // which a swap leaves as it is.
    void preserve() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && std::string(driver) == "offscreen") {
            preserved = true;
            return;
        }
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return;
        EGLint behaviour = 0;
        preserved = eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
                    eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
                    behaviour == EGL_BUFFER_PRESERVED;
    }

    // Draws the stage straight into the window, only where it differs from the picture there; false when it
    // is the same.
    bool draw() {
        SDL_GL_MakeCurrent(window, context);
        if (!renderer->gatherStage(*stage)) return false;
        if (!preserved) {
            renderer->drawGathered({0, 0, 0, 1});
            return true;
        }
        return renderer->drawChanges({0, 0, 0, 1});
    }

    void show() {
        SDL_GL_SwapWindow(window);
        ++pictures;
        if (logPictures) {
            const double now =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            std::fprintf(stderr, "quillomer: picture %ld shown at %.6f\n", pictures, now);
        }
    }

    // A frame of the loop: drawn and shown only when it differs from the one on the screen.
    void present() {
        if (draw()) show();
    }
};

Texture Window::picture(bool whole) {
    Texture out;
    Impl& w = *impl_;
    if (w.stage == nullptr) return out;
    if (whole || !w.preserved) w.renderer->forgetGathered();
    const bool drawn = w.draw();
    out.key = "window";
    out.width = w.stage->viewport().pixelWidth;
    out.height = w.stage->viewport().pixelHeight;
    out.pixels = w.renderer->readPixels(out.width, out.height);
    if (drawn) w.show();
    return out;
}

long Window::pictures() const {
    return impl_->pictures;
}

WindowOptions WindowOptions::fromArguments(int argc, const char* const* argv) {
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fullscreen") options.fullscreen = true;
        if (arg == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(argv[i + 1], "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') && w > 0 &&
                h > 0) {
                options.width = w;
                options.height = h;
            }
        }
    }
    return options;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    // One EGL path for X11 and for the offscreen driver, so both draw the same pixels.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display server SDL would try every back end, and some print noise of their own.
    const bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!asked && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "quillomer: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quillomer: cannot open a window (no display?): %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL falls back to a windowless driver when there is no display; only take it when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !asked) {
        std::fprintf(stderr, "quillomer: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Eight bits a channel, as the offscreen pictures have.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // 3:4, as tall as the usable desktop allows.
    SDL_Rect usable{0, 0, 768, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = usable.h * 95 / 100;
    int width = height * 3 / 4;
    if (width > usable.w) {
        width = usable.w * 95 / 100;
        height = width * 4 / 3;
    }
    if (options.width > 0 && options.height > 0) {
        width = options.width;
        height = options.height;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(width, 240), std::max(height, 320), flags);
    if (impl->window == nullptr) {
        std::fprintf(stderr, "quillomer: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    impl->events = std::make_unique<EventTranslator>(impl->window);
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        std::fprintf(stderr, "quillomer: no OpenGL ES 2 for the window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // the loop keeps its own time
    impl->preserve();
    try {
        impl->renderer = std::make_unique<Renderer>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillomer: cannot draw: %s\n", error.what());
        return nullptr;
    }
    Impl* raw = impl.get();
    impl->logPictures = SDL_getenv("QUILLOMER_FRAME_LOG") != nullptr;
    impl->painter =
        std::make_unique<GlPainter>(*impl->renderer, [raw] { SDL_GL_MakeCurrent(raw->window, raw->context); });
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::attach(Stage& stage) {
    impl_->stage = &stage;
    impl_->updateViewport();
    stage.setPainter(impl_->painter.get());
}

int Window::run(Engine& engine) {
    if (impl_->stage != &engine.stage()) attach(engine.stage());
    Impl& w = *impl_;
    engine.input().app(AppEvent::start);  // heard in the first frame
    double next = nowMs();
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // The window system may have lost the picture on the screen: the next frame redraws it.
            if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED)
                w.renderer->forgetGathered();
            w.events->translate(event, engine.input(), engine.stage().viewport());
            if (w.events->takeResized()) w.updateViewport();
        }
        if (w.events->closing()) {
            engine.step();  // delivers "exit"
            break;
        }
        if (w.events->minimised()) {
            // Nothing to show: sleep until the window comes back; the clock stands still meanwhile.
            SDL_WaitEventTimeout(nullptr, 200);
            next = nowMs();
            continue;
        }
        const double now = nowMs();
        int steps = 0;
        while (now >= next && steps < maxCatchUp) {
            engine.step();
            next += frameMs;
            ++steps;
            if (engine.nativeUi().quitRequested()) break;
        }
        if (now - next > frameMs * maxCatchUp) next = now;  // too late: slow down instead
        if (engine.nativeUi().quitRequested()) break;
        if (steps > 0) w.present();
        const double wait = next - nowMs();
        if (wait > 1) SDL_Delay(static_cast<Uint32>(wait));
    }
    engine.stage().setPainter(nullptr);
    return 0;
}

}  // namespace platform
