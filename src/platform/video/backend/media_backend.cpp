// The decoding back end: H.264 pictures and their sound out of an MP4 file or an http(s) address. Built as a shared
// library of its own and loaded when the first video is made.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/video/media.hpp"

namespace {

using platform::media::MediaInfo;
using platform::media::OpenRequest;
using platform::media::OpenState;
using platform::media::Picture;

// av_strerror fills the buffer even for a code it does not know, then with a generic line, so the
// result is never empty. That matters because an empty error_ stands for no error.
std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Frees the packet together with its hold on the data, so a packet dropped anywhere, from a
// cleared queue or a stale read, needs no clean-up of its own.
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// Packets read ahead, for one stream.
struct PacketQueue {
    std::deque<PacketPtr> packets;
    // The sum of the sizes of the packets held. It has to change together with the deque under
    // mutex_, as the reading thread decides by it whether to go on.
    std::size_t bytes = 0;
};

// One stream's decoder, fed from its queue on the caller's thread.
struct Decoder {
    AVCodecContext* context = nullptr;
    // Index into format_->streams. It also picks the queue this decoder is fed from, through
    // queueOf.
    int stream = -1;
    bool drained = false;   // the flush packet has been sent
    bool finished = false;  // nothing more comes out
    // Closes and frees the codec, and copes with a null context, so openDecoder can drop a
    // half-made decoder on any of its early returns.
    ~Decoder() { avcodec_free_context(&context); }
};

// Read-ahead stops at this many bytes of packets, unless a decoder is waiting for more.
constexpr std::size_t readAheadBytes = std::size_t{16} << 20;

// Two threads share the work. The reading thread opens the input and moves packets into the two
// queues; the caller's thread takes them out, decodes, scales and resamples. Both sides wait on
// the one condition variable, changed_, and mutex_ guards what passes between them, while the
// decoders, frames and converters need no lock because only one thread uses them at a time.
class FfMedia final : public platform::media::Media {
  public:
    explicit FfMedia(OpenRequest request) : request_(std::move(request)) {
        frame_ = av_frame_alloc();
        pending_ = av_frame_alloc();
        // Started in the body and not in the initialiser list, because run uses the mutex, the
        // queues and the flags, which are declared after reader_ and would not exist yet.
        reader_ = std::thread([this] { run(); });
    }

    ~FfMedia() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so that the reading thread cannot test its condition, miss the
            // change and then sleep through the notification.
            quit_ = true;
        }
        // Breaks off a blocking open or read inside libavformat, which never looks at quit_.
        // Without it the join could last as long as the network does.
        interrupt_ = true;
        changed_.notify_all();
        // From here on only this thread is left, so the rest is freed without the lock. Nothing
        // below may move above this line, as the reading thread uses format_ and looks at video_
        // and audio_.
        reader_.join();
        av_frame_free(&frame_);
        av_frame_free(&pending_);
        sws_freeContext(scaler_);
        swr_free(&resampler_);
        video_.reset();
        audio_.reset();
        avformat_close_input(&format_);
    }

    OpenState opened(bool wait) override {
        std::unique_lock lock(mutex_);
        if (wait) changed_.wait(lock, [this] { return state_ != OpenState::pending; });
        return state_;
    }

    [[nodiscard]] std::string error() const override {
        std::lock_guard lock(mutex_);
        return error_;
    }

    [[nodiscard]] MediaInfo info() const override {
        std::lock_guard lock(mutex_);
        return info_;
    }

    bool pictureAt(double ms, bool wait, int width, int height, Picture& picture) override {
        starved_ = false;
        // ready() comes first: until the opening has been reported, video_ still belongs to the
        // reading thread and may be changing.
        if (!ready() || !video_) return false;
        bool found = false;
        // Takes every picture due by ms and keeps the last. With pictures at 960, 1000 and 1040
        // and ms = 1010, the first two move through frame_, the one at 1040 stays in pending_ for
        // a later call, and 1000 is shown.
        for (;;) {
            if (!havePending_) {
                if (!decodeInto(*video_, pending_, wait)) {
                    // Running out counts as starved only while the stream goes on. After its end
                    // the last picture simply stays.
                    starved_ = !video_->finished;
                    break;
                }
                havePending_ = true;
            }
            const double at = pendingMs();
            // The first picture shows from the start, also when its time stamp is a little late.
            const bool first = shownMs_ < 0 && !found;
            if (at > ms && !first) break;
            av_frame_unref(frame_);
            av_frame_move_ref(frame_, pending_);
            havePending_ = false;
            shownMs_ = at;
            found = true;
        }
        // The picture shown comes again when it is to be drawn at another size.
        const std::pair<int, int> size = fitted(width, height);
        // Sizes are compared after fitting, so a change that ends in the same pixels costs
        // nothing: a video 1280 wide asked for at 1500 and then at 1600 stays at 1280. When the
        // size does differ, frame_ still holds the decoded picture and nothing is decoded again.
        if (!found && (shownMs_ < 0 || size == convertedSize_)) return false;
        convert(size, picture);
        picture.ms = shownMs_;
        return true;
    }

    [[nodiscard]] bool starved() const override { return starved_; }

    std::size_t readSound(float* stereo, std::size_t frames, bool wait) override {
        std::size_t done = 0;
        if (ready() && audio_) {
            // One decoded frame seldom matches the amount asked for, so whole frames are gathered
            // in sound_ and the rest stays for the next call. Two floats make one stereo frame,
            // hence the factor of 2 throughout.
            while (sound_.size() < frames * 2 && decodeSound(wait)) {
            }
            done = std::min(frames, sound_.size() / 2);
            std::copy_n(sound_.begin(), done * 2, stereo);
            sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(done * 2));
            // The only way to a short count, which the caller takes as the end. A gap in the data,
            // or a file without sound, gives the full count padded with silence instead.
            if (done < frames && audio_->finished) return done;  // the end
        }
        // Sound that has not arrived yet is silence.
        std::fill(stereo + done * 2, stereo + frames * 2, 0.0F);
        return frames;
    }

    void seek(double ms) override {
        // Before the opening is done there is nothing to seek in, and the request is dropped, not
        // kept for later.
        if (!ready()) return;
        {
            std::lock_guard lock(mutex_);
            seekMs_ = ms;
            seekPending_ = true;
            // Marks whatever the reading thread is reading at this moment as belonging to the old
            // position. Clearing the queues alone would not do, as that packet would arrive after
            // the clearing.
            ++generation_;
            for (auto* q : {&videoPackets_, &audioPackets_}) {
                q->packets.clear();
                q->bytes = 0;
            }
            // The reading thread sleeps once the input has ended. Clearing this lets it read again
            // after the seek.
            endOfInput_ = false;
        }
        changed_.notify_all();
        for (Decoder* d : {video_.get(), audio_.get()}) {
            if (d == nullptr) continue;
            // The codec still holds pictures or sound from before the jump, and one that has been
            // drained takes no more packets until it is flushed. The two flags go back with it, so
            // a video played to its end can go on from an earlier time.
            avcodec_flush_buffers(d->context);
            d->drained = false;
            d->finished = false;
        }
        havePending_ = false;
        av_frame_unref(pending_);
        sound_.clear();
        soundFromMs_ = ms;
        // Pictures before the target are decoded and passed over by the next pictureAt.
        shownMs_ = -1;
    }

  private:
    [[nodiscard]] bool ready() const {
        std::lock_guard lock(mutex_);
        return state_ == OpenState::ready;
    }

    double pendingMs() const {
        const AVStream* s = format_->streams[video_->stream];
        const std::int64_t pts =
            pending_->best_effort_timestamp != AV_NOPTS_VALUE ? pending_->best_effort_timestamp : pending_->pts;
        // Without a time stamp the picture is placed 1 ms after the one shown, so the order is
        // kept and time still moves on.
        if (pts == AV_NOPTS_VALUE) return shownMs_ + 1;
        // Times count from the stream's own start. With a time base of 1/90000, a start of 9000
        // and a stamp of 99000, the picture is at 90000 / 90000 s = 1000 ms.
        const std::int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        return static_cast<double>(pts - start) * av_q2d(s->time_base) * 1000.0;
    }

    // The next decoded frame of one stream; false when it has ended (or, without waiting, nothing is there yet).
    bool decodeInto(Decoder& d, AVFrame* out, bool wait) {
        // Output is asked for before any packet is sent, and a packet goes in only after the
        // decoder has answered EAGAIN, that is, when it has nothing to give and can take input.
        while (!d.finished) {
            const int got = avcodec_receive_frame(d.context, out);
            if (got == 0) return true;
            if (got == AVERROR_EOF) {
                d.finished = true;
                break;
            }
            if (got != AVERROR(EAGAIN)) {
                // fail takes mutex_ itself, so it has to be called without the lock. A decoding
                // error ends this stream only; the other goes on.
                fail("cannot decode: " + describe(got));
                d.finished = true;
                break;
            }
            if (d.drained) {
                d.finished = true;
                break;
            }
            PacketPtr packet = nextPacket(d, wait);
            if (!packet) {
                if (!inputEnded()) return false;
                avcodec_send_packet(d.context, nullptr);
                d.drained = true;
                continue;
            }
            avcodec_send_packet(d.context, packet.get());
        }
        return false;
    }

    bool inputEnded() {
        std::lock_guard lock(mutex_);
        return endOfInput_;
    }

    // Null for a stream that is not decoded, such as subtitles; the reading thread then drops the
    // packet.
    PacketQueue* queueOf(int stream) {
        if (video_ && stream == video_->stream) return &videoPackets_;
        if (audio_ && stream == audio_->stream) return &audioPackets_;
        return nullptr;
    }

    PacketPtr nextPacket(Decoder& d, bool wait) {
        std::unique_lock lock(mutex_);
        PacketQueue& q = *queueOf(d.stream);
        if (wait) {
            // Lifts the read-ahead limit for as long as this waits. In a file whose sound lies far
            // behind its pictures, the video queue alone can reach the limit while the audio queue
            // is empty; without the flag the reading thread would sleep and this wait would never
            // end.
            starving_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !q.packets.empty() || endOfInput_ || quit_; });
            starving_ = false;
        }
        if (q.packets.empty()) return nullptr;
        PacketPtr p = std::move(q.packets.front());
        q.packets.pop_front();
        q.bytes -= static_cast<std::size_t>(p->size);
        // Taking a packet may bring the total back below the limit, so the reading thread is woken
        // to look again.
        changed_.notify_all();
        return p;
    }

    bool decodeSound(bool wait) {
        if (!decodeInto(*audio_, audioFrame(), wait)) return false;
        AVFrame* f = audioFrame();
        const AVStream* s = format_->streams[audio_->stream];
        // An upper bound that includes samples the resampler still holds from earlier frames, so
        // it can exceed nb_samples even at equal rates.
        const int outCount = swr_get_out_samples(resampler_, f->nb_samples);
        std::vector<float> out(static_cast<std::size_t>(std::max(outCount, 0)) * 2 + 64);
        auto* target = reinterpret_cast<std::uint8_t*>(out.data());
        const int made = swr_convert(resampler_, &target, static_cast<int>(out.size() / 2),
                                     const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
        if (made > 0) {
            std::size_t skip = 0;
            const std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
            if (soundFromMs_ > 0 && pts != AV_NOPTS_VALUE) {
                // After a seek, sound before the target is dropped.
                const std::int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
                const double at = static_cast<double>(pts - start) * av_q2d(s->time_base) * 1000.0;
                if (at < soundFromMs_) {
                    const double late = (soundFromMs_ - at) / 1000.0 * request_.sampleRate;
                    // With a target of 2000 ms, a frame at 1900 ms that made 1024 samples at 44100
                    // Hz is 4410 too early, so all 1024 go. A later one at 1990 ms loses only
                    // about its first 441.
                    skip = std::min(static_cast<std::size_t>(made), static_cast<std::size_t>(late));
                }
            }
            sound_.insert(sound_.end(), out.begin() + static_cast<std::ptrdiff_t>(skip * 2),
                          out.begin() + static_cast<std::ptrdiff_t>(made) * 2);
            // The target is forgotten once some sound has been kept; until then the next frame is
            // measured against it too.
            if (skip < static_cast<std::size_t>(made)) soundFromMs_ = 0;
        }
        // Lets go of the samples but keeps the frame itself, which the next call uses again.
        av_frame_unref(f);
        return true;
    }

    AVFrame* audioFrame() {
        if (audioFrame_ == nullptr) audioFrame_.reset(av_frame_alloc());
        return audioFrame_.get();
    }

    // A picture is converted straight to the size it is drawn at, as one larger would only be scaled down again, but
    // never beyond the video's own.
    [[nodiscard]] std::pair<int, int> fitted(int width, int height) const {
        // Each side is clamped by itself. For a video of 1920 x 1080, a request of 2400 x 600
        // gives 1920 x 600, and one of 0 x 0 gives 1 x 1, as a scaler cannot be made for an empty
        // picture.
        return {std::clamp(width, 1, video_->context->width), std::clamp(height, 1, video_->context->height)};
    }

    void convert(std::pair<int, int> size, Picture& picture) {
        const auto [w, h] = size;
        convertedSize_ = size;
        // Gives back the same scaler while sizes and format stay the same, and otherwise frees it
        // and makes a new one, so the old pointer must not be used after this.
        scaler_ =
            sws_getCachedContext(scaler_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format), w,
                                 h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) return;
        picture.width = w;
        picture.height = h;
        picture.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
        std::uint8_t* planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
        // Bytes in one row: four for each pixel, with no padding, so the rows lie tightly packed
        // in rgba.
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    }

    void fail(const std::string& why) {
        std::lock_guard lock(mutex_);
        // The first reason is kept, since later errors often only follow from it.
        if (error_.empty()) error_ = why;
    }

    // libavformat calls this again and again while it blocks, without mutex_ held, which is why
    // interrupt_ is an atomic and not one of the flags under the lock.
    static int interruptCallback(void* self) { return static_cast<FfMedia*>(self)->interrupt_.load() ? 1 : 0; }

    // The reading thread: opens, then reads packets ahead into the queues.
    void run() {
        const OpenState result = open();
        {
            std::lock_guard lock(mutex_);
            state_ = result;
        }
        changed_.notify_all();
        if (result != OpenState::ready) return;
        for (;;) {
            std::uint64_t generation = 0;
            {
                std::unique_lock lock(mutex_);
                // Sleeps when the queues together are full or the input has ended; a seek or the
                // destructor wakes it in either case.
                changed_.wait(lock, [this] {
                    return quit_ || seekPending_ ||
                           (!endOfInput_ && (starving_ || videoPackets_.bytes + audioPackets_.bytes < readAheadBytes));
                });
                if (quit_) return;
                if (seekPending_) {
                    seekPending_ = false;
                    const auto target = static_cast<std::int64_t>(seekMs_ * 1000.0);
                    // Stream -1 means the target is in microseconds, so 2500 ms becomes 2500000.
                    // With the target as upper limit too, reading resumes at or before it, and the
                    // decoding side passes over what comes too early.
                    avformat_seek_file(format_, -1, INT64_MIN, target, target, AVSEEK_FLAG_BACKWARD);
                }
                generation = generation_;
            }
            PacketPtr packet(av_packet_alloc());
            // Read without the lock, as this can block for a long time and the caller must still
            // be able to take packets, seek or quit.
            const int read = av_read_frame(format_, packet.get());
            std::lock_guard lock(mutex_);
            if (generation != generation_) continue;  // a seek came meanwhile
            if (read < 0) {
                // Any failed read ends the input, so that the decoders give out what they hold and
                // waiting calls return; only one that is not the plain end leaves a message.
                if (read != AVERROR_EOF && error_.empty()) error_ = "cannot read: " + describe(read);
                endOfInput_ = true;
            } else if (PacketQueue* q = queueOf(packet->stream_index)) {
                q->bytes += static_cast<std::size_t>(packet->size);
                q->packets.push_back(std::move(packet));
            }
            changed_.notify_all();
        }
    }

    OpenState open() {
        // Made by hand instead of by avformat_open_input, so that the interrupt callback is in
        // place while the opening itself blocks. If that fails, it frees the context and sets
        // format_ to null.
        format_ = avformat_alloc_context();
        format_->interrupt_callback = {&FfMedia::interruptCallback, this};
        AVDictionary* options = nullptr;
        std::string url;
        if (request_.remote) {
            // Only the web's two schemes, redirects included, with the server's certificate checked.
            av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp", 0);
            av_dict_set(&options, "tls_verify", "1", 0);
            av_dict_set(&options, "rw_timeout", "15000000", 0);
            url = request_.address;
        } else {
            av_dict_set(&options, "protocol_whitelist", "file", 0);
            // The prefix keeps a path with a colon in it, such as a:b.mp4, from being read as a
            // protocol name.
            url = "file:" + request_.address;
        }
        const int code = avformat_open_input(&format_, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (code < 0) return failOpen("cannot open: " + describe(code));
        if (const int found = avformat_find_stream_info(format_, nullptr); found < 0) {
            return failOpen("cannot read the streams: " + describe(found));
        }
        video_ = openDecoder(AVMEDIA_TYPE_VIDEO);
        audio_ = openDecoder(AVMEDIA_TYPE_AUDIO);
        if (!video_ && !audio_) return failOpen("holds neither picture nor sound");
        // Sound that cannot be resampled is given up and the video goes on without it. Dropping
        // the decoder also makes hasSound false below.
        if (audio_ && !openResampler()) audio_.reset();

        MediaInfo info;
        if (video_) {
            const AVStream* s = format_->streams[video_->stream];
            info.hasPicture = true;
            info.width = video_->context->width;
            info.height = video_->context->height;
            if (s->duration != AV_NOPTS_VALUE)
                info.durationMs = static_cast<double>(s->duration) * av_q2d(s->time_base) * 1000.0;
        }
        info.hasSound = audio_ != nullptr;
        // Used when there is no picture or its stream gives no length. The container's duration is
        // in microseconds, hence the division by 1000.
        if (info.durationMs <= 0 && format_->duration != AV_NOPTS_VALUE) {
            info.durationMs = static_cast<double>(format_->duration) / 1000.0;
        }
        std::lock_guard lock(mutex_);
        info_ = info;
        return OpenState::ready;
    }

    OpenState failOpen(const std::string& why) {
        std::lock_guard lock(mutex_);
        error_ = why;
        return OpenState::failed;
    }

    std::unique_ptr<Decoder> openDecoder(AVMediaType type) {
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format_, type, -1, -1, &codec, 0);
        if (stream < 0 || codec == nullptr) return nullptr;
        auto d = std::make_unique<Decoder>();
        d->stream = stream;
        d->context = avcodec_alloc_context3(codec);
        if (d->context == nullptr ||
            avcodec_parameters_to_context(d->context, format_->streams[stream]->codecpar) < 0) {
            return nullptr;
        }
        // Threads by slice only: frame threads would hold pictures back and change when each comes out.
        d->context->thread_count = type == AVMEDIA_TYPE_VIDEO ? 4 : 1;
        d->context->thread_type = FF_THREAD_SLICE;
        if (avcodec_open2(d->context, codec, nullptr) < 0) return nullptr;
        return d;
    }

    bool openResampler() {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVCodecContext* c = audio_->context;
        if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLT, request_.sampleRate, &c->ch_layout,
                                c->sample_fmt, c->sample_rate, 0, nullptr) < 0) {
            return false;
        }
        return swr_init(resampler_) >= 0;
    }

    // Both threads read it without a lock, which holds only because nothing changes it after
    // construction.
    OpenRequest request_;
    std::thread reader_;

    // Shared with the reading thread.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    OpenState state_ = OpenState::pending;
    std::string error_;
    MediaInfo info_;
    PacketQueue videoPackets_;
    PacketQueue audioPackets_;
    bool endOfInput_ = false;
    bool starving_ = false;
    bool quit_ = false;
    bool seekPending_ = false;
    double seekMs_ = 0;
    std::uint64_t generation_ = 0;
    std::atomic<bool> interrupt_ = false;

    // Set by the reading thread before the opening is reported, then used by the caller's thread only.
    AVFormatContext* format_ = nullptr;
    std::unique_ptr<Decoder> video_;
    std::unique_ptr<Decoder> audio_;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;

    struct FrameFree {
        void operator()(AVFrame* f) const { av_frame_free(&f); }
    };
    AVFrame* frame_ = nullptr;    // the picture shown
    AVFrame* pending_ = nullptr;  // the next picture, decoded and not yet due
    bool havePending_ = false;
    bool starved_ = false;
    // Negative while no picture has been shown since the opening or the last seek; pictureAt then
    // takes the first one whatever its time.
    double shownMs_ = -1;
    std::pair<int, int> convertedSize_;  // of the picture shown
    std::unique_ptr<AVFrame, FrameFree> audioFrame_;
    std::vector<float> sound_;  // decoded, not yet read
    double soundFromMs_ = 0;
};

}  // namespace

// The plain C name is what dlsym looks for, so it has to match openMediaSymbol. The call returns
// at once, as the opening runs on the new object's thread, and the caller owns the result.
extern "C" __attribute__((visibility("default"))) platform::media::Media* quillomer_open_media(
    const OpenRequest& request) {
    // Failures reach the view as events; the library's own chatter stays out of the program's output.
    av_log_set_level(AV_LOG_QUIET);
    return new FfMedia(request);
}
