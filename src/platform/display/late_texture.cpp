/*
 * Shrinks decoded pictures by area averaging and runs the decoding either on one background thread
 * or in the caller. A LateTexture's ahead() queues a job and keeps the future of its result; get()
 * takes that result, or decodes in place when nothing was queued, and passes the pixels to the
 * cache's adopt() on the calling thread. Jobs never touch the LateTexture itself: they hold copies
 * of its settings and share just a promise and an atomic flag with it, through which drop() calls
 * them off.
 */
#include "platform/display/late_texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/display/texture_cache.hpp"

namespace platform {

namespace {

// The source pixels each of `to` pixels covers along one side of `from`, with the share of each in it.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Cuts `from` into `to` equal stretches. With 5 pixels onto 2 the step is 2.5: the first span
// starts at 0 with weights 0.4, 0.4, 0.2, the second at 2 with 0.2, 0.4, 0.4, so pixel 2 is shared
// and the weights of a span sum to 1.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double x0 = i * step, x1 = (i + 1) * step;
        Span& s = out[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(x0));
        // A pixel starting exactly at x1 is left out, and the cap keeps an x1 rounded upward from
        // reaching past the last pixel.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(x1)) - 1);
        for (int x = s.first; x <= last; ++x)
            s.weights.push_back(static_cast<float>((std::min<double>(x + 1, x1) - std::max<double>(x, x0)) / step));
    }
    return out;
}

// A size of zero or less means no limit here; fitPixels given such a size would shrink an rgba
// picture to 1 by 1.
std::optional<Texture> decodeFitted(const std::filesystem::path& file, int width, int height) {
    std::optional<Texture> pixels = decodeImagePixels(file);
    if (pixels && width > 0 && height > 0) *pixels = fitPixels(std::move(*pixels), width, height);
    return pixels;
}

// One thread decodes every late picture in turn, in the order asked for: the pictures of a page come one after
// another rather than all at once, each holding its file's full pixels while it is fitted.
class DecodeQueue {
  public:
    static DecodeQueue& shared() {
        // Never destroyed: its thread may still be waiting on it as the process ends.
        static auto* queue = new DecodeQueue;
        return *queue;
    }
    void add(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

  private:
    DecodeQueue() {
        std::thread([this] {
            for (;;) {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !jobs_.empty(); });
                std::function<void()> job = std::move(jobs_.front());
                jobs_.pop_front();
                // Released before the job runs, so that add() does not have to wait out a
                // decoding.
                lock.unlock();
                job();
            }
        }).detach();
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace

Texture fitPixels(Texture source, int width, int height) {
    if (source.format != PixelFormat::rgba || source.width <= 0 || source.height <= 0) return source;
    const double shrink =
        std::min({1.0, static_cast<double>(width) / source.width, static_cast<double>(height) / source.height});
    if (shrink >= 1) return source;
    // A 400 by 300 source for 100 by 100 shrinks by 0.25 to 100 by 75; a 1000 by 1 source keeps a
    // height of 1 where rounding gives 0.
    const int w = std::max(1, static_cast<int>(std::lround(source.width * shrink)));
    const int h = std::max(1, static_cast<int>(std::lround(source.height * shrink)));
    const std::vector<Span> columns = spans(source.width, w), rows = spans(source.height, h);
    // Across first, into a row of floats for each source row, then down.
    std::vector<float> across(static_cast<std::size_t>(w) * source.height * 4);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < w; ++x) {
            const Span& s = columns[static_cast<std::size_t>(x)];
            float* out = &across[(static_cast<std::size_t>(y) * w + x) * 4];
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint8_t* in = &source.pixels[(static_cast<std::size_t>(y) * source.width + s.first + k) * 4];
                for (int c = 0; c < 4; ++c) out[c] += s.weights[k] * in[c];
            }
        }
    Texture fitted;
    fitted.key = std::move(source.key);
    fitted.width = w;
    fitted.height = h;
    fitted.mipmaps = source.mipmaps;
    fitted.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const Span& s = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (std::size_t k = 0; k < s.weights.size(); ++k)
                    sum += s.weights[k] * across[((s.first + k) * w + x) * 4 + c];
                fitted.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
            }
    }
    return fitted;
}

LateTexture::LateTexture(TextureCache& cache, std::filesystem::path file) : cache_(cache), file_(std::move(file)) {}

void LateTexture::fitWithin(int width, int height) {
    fitWidth_ = width;
    fitHeight_ = height;
}

void LateTexture::ahead() {
    if (wanted()) return;
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto promise = std::make_shared<std::promise<std::optional<Texture>>>();
    decoding_ = promise->get_future();
    // A new flag for each request: after drop() and another ahead(), the older job still finds its
    // own flag set.
    dropped_ = std::make_shared<std::atomic<bool>>(false);
    // A picture let go before its turn is not decoded.
    DecodeQueue::shared().add([promise, dropped = dropped_, file = file_, w = fitWidth_, h = fitHeight_] {
        promise->set_value(*dropped ? std::nullopt : decodeFitted(file, w, h));
    });
}

void LateTexture::drop() {
    if (dropped_) *dropped_ = true;
    dropped_.reset();
    // Letting go of a promise's future does not wait for the decoding.
    decoding_ = {};
    texture_.reset();
    done_ = false;
}

const TextureRef& LateTexture::get() {
    // Also true after a failed decoding, so a file that is no image is not tried again until
    // drop().
    if (done_) return texture_;
    // Waiting here takes in the jobs queued before this one, since one thread runs them in order.
    std::optional<Texture> pixels = decoding_.valid() ? decoding_.get() : decodeFitted(file_, fitWidth_, fitHeight_);
    decoding_ = {};
    if (pixels) texture_ = cache_.adopt(std::move(*pixels));
    done_ = true;
    return texture_;
}

}  // namespace platform
