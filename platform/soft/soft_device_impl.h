// The software device's state (SoftDevice::Impl, which soft_device.h keeps
// out of sight): its buffers, texture slots and render state, and the queue
// of draws, clears and depth fills with the band threads that draw it.
// SoftDevice's calls, the state's set-up and its textures are in
// soft_device.cpp; the queue, the bands and what they draw with (a draw
// call's primitives, the fills of the buffers' runs) in soft_queue.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/device.h"
#include "platform/soft/soft_bands.h"
#include "platform/soft/soft_device.h"
#include "platform/soft/soft_pieces.h"
#include "platform/soft/soft_raster.h"
#include "platform/soft/soft_span.h"
#include "platform/video.h"

namespace plat {

struct SoftDevice::Impl {
    int w, h;
    // A colour buffer and what is known of it: outside its dirty columns every
    // pixel holds `fill` (when `known`).
    struct Frame {
        std::vector<uint16_t> px;
        soft::DirtyRows dirty;
        bool known = true;
        uint16_t fill = 0;
        Frame(int width, int height)
            : px(static_cast<size_t>(width) * height + soft::kBufferPad, 0), dirty(height) {}
    };
    // The frame being drawn and the presented one trade places on present.
    // Right after a present the back buffer still holds the frame before; it is
    // brought up to the presented frame (copied) only when something reads it or
    // draws into it before a whole-frame clear (backStale).
    Frame back, front;
    bool backStale = false;
    std::vector<uint32_t> depth;
    soft::DirtyRows depthDirty;
    bool depthKnown = true;
    uint32_t depthFillValue = soft::kDepthOne;
    uint32_t rs[RS_COUNT] = {};
    bool scene = false;
    uint16_t clear565 = 0;

    struct Slot {
        uint32_t handle = 0;
        soft::Texture tex;
    };
    std::vector<Slot> slots;
    uint32_t serial = 0;  // makes every upload's handle new
    std::unordered_map<SysTexId, soft::Texture> system;
    SysTexId nextSystem = 1;

    std::vector<uint8_t> finite;  // scratch: per-vertex finiteness of a draw (one thread)
    SoftDevice::Path path = SoftDevice::Path::Scalar;  // the code that draws (setPath)
    std::unique_ptr<soft::ShadeCount> shadeCount;  // countShading

    // What one thread writes while it draws: rows' depth results and pass
    // bits, a triangle's row arrays and the fragment-stage set-ups of a draw.
    // One per thread, so bands share nothing they write but their own rows.
    struct Scratch {
        soft::RowScratch row;
        soft::SpanCache spans;
        Scratch(int width, int height) : row(width, height) {}
    };
    std::vector<std::unique_ptr<Scratch>> scratch;  // [thread]

    // ---- drawing in bands -----------------------------------------------------
    // With more than one thread, draws, clears and depth fills are queued with
    // everything they need (the draw state as it was, the vertices) and drawn
    // when the queue is flushed: the frame is cut into horizontal bands of
    // rows (one per thread, of about the same estimated cost) and each band
    // draws every queued command clipped to its rows, in the order they
    // came. A thread with no band left splits the part of a band with the
    // most left to draw and draws its lower rows from there on
    // (soft_pieces.h), so the threads finish together. Every pixel is drawn
    // by one thread at a time in submission order, so the pixels are those
    // of one thread, whatever the cut.
    //
    // The SIMD code reads and writes pixels in groups that may run up to
    // fifteen pixels past the end of a row into the next one (putting back
    // what it read). So a triangle's row that is the last of a band or piece
    // (but the frame's last) leaves its last sixteen columns to the scalar
    // code (shadeRows in soft_raster.cpp), and the bands draw side by side
    // in one pass.
    //
    // The queue is flushed before anything reads the buffers or changes what
    // queued commands use (a texture slot they draw with), at the scene's end
    // and at present, and when it holds kQueueCommands commands or
    // kQueueVertices vertices.
    static constexpr size_t kQueueCommands = 4096;
    static constexpr size_t kQueueVertices = 65536;
    static constexpr uint32_t kRunTriangles = 32;
    struct Command {
        enum Kind : uint8_t { Draw, FillColor, FillDepth } kind = Draw;
        bool whole = false;      // fill: the whole buffer (dirty marks reset)
        bool onlyDirty = false;  // ... only its dirty columns (the rest holds the value)
        bool pad = false;        // ... and the spare elements after its end
        bool mark = false;       // fill of a rectangle: widen the dirty columns over it
        uint32_t type = 0;       // draw: primitive type, vertices [first, first + count), states[state]
        uint32_t first = 0, count = 0, state = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // fill: columns x1..x2 - 1 of rows y1..y2 - 1
        uint32_t value = 0;
        float yMin = 0, yMax = 0;  // draw: the rows its finite vertices span
    };
    // The commands queued, drawn together at the next flush.
    struct Batch {
        Impl* d = nullptr;
        std::vector<Command> cmds;
        std::vector<TLVertex> verts;
        std::vector<uint8_t> finite;
        std::vector<soft::DrawState> states;
        // The estimated cost of each row of the batch, as differences from
        // the row before ([h] unused): a triangle adds half its bounding
        // box's width to each of its rows. The bands are cut to share it
        // evenly.
        std::vector<float> rowCost;
        std::vector<int> bandStarts;  // band b's rows: bandStarts[b] .. bandStarts[b + 1] - 1
        // [i]: the estimated cost of commands 0..i - 1 ([cmds.size()]: of all).
        std::vector<double> costBefore{0.0};
        void clear() {
            cmds.clear();
            verts.clear();
            finite.clear();
            states.clear();
            costBefore.assign(1, 0.0);
        }
    };
    Batch queue;
    std::vector<double> rowCostBefore;  // [y]: cutBands' estimated cost of rows 0..y - 1

    // The bands as they are drawn, split further while threads are idle.
    soft::FramePieces pieces;
    static constexpr int kSplitsPerThread = 8;  // room for pieces split a frame, per thread

    // The draw state may differ from the last queued draw's (a render state,
    // a texture or the code chosen changed since).
    bool stateChanged = true;
    std::vector<uint8_t> slotQueued;  // [slot]: a queued draw uses its texture
    std::vector<int> slotsMarked;     // the slots marked, cleared at a flush
    int threads = 1;                  // threads drawing (at most h / 2)
    int bands = 1;                    // bands of the frame: kBandsPerThread a thread, at most h / 2
    static constexpr int kBandsPerThread = 1;
    std::unique_ptr<soft::BandPool> pool;  // null: one thread, drawn at once

    // The band threads sleep between frames and are woken just before the
    // scene's run, so that they are awake when it is published without
    // spinning through the queueing: wakeAheadNs before the time the last
    // scene took from its start to its run. The workers are woken together,
    // and a sleeping thread takes 15-250 us to run again (more on a virtual
    // machine): the time ahead grows by what the last worker came late to a
    // scene's run, and shrinks by a sixteenth after a run all came to in time
    // (they spun waiting for it).
    static constexpr int64_t kWakeAheadStartNs = 200'000;
    static constexpr int64_t kWakeAheadMaxNs = 500'000;
    static constexpr int64_t kInTimeNs = 2'000;  // a worker this late to a run came in time
    static constexpr uint32_t kCommandsPerLook = 4;  // queued commands between looks at the clock
    int64_t wakeAheadNs = 0;
    int64_t sceneStart = 0;   // when the scene began (ns)
    int64_t lastQueueNs = 0;  // the last scene's time from its start to its run; 0: none yet
    bool wakePending = false;  // the threads are still to be woken for this scene
    uint32_t untilLook = 0;

    // Buffers of width x height, the render states the original device
    // set-up leaves, one thread.
    Impl(int width, int height);

    // The back buffer as the presented frame, if it is not already.
    void syncBack() { syncBackExcept(0, 0, 0, 0); }

    // Right after a present the back buffer holds the frame presented before,
    // which a window may still show by reference: it is told before the first
    // write into it (every first write ends backStale).
    void backChanging() { framePixelsChanging(back.px.data()); }

    // The same, but for columns x1..x2 - 1 of rows y1..y2 - 1, which the
    // caller fills at once (a clear of part of the frame).
    void syncBackExcept(int x1, int y1, int x2, int y2);

    // The texture the render state names, or null.
    const soft::Texture* boundTexture() const;

    // What a draw needs of the device now (its render states, buffers, code).
    soft::DrawState drawState();

    // ---- commands --------------------------------------------------------------
    // Fills what command c fills of rows lo..hi.
    template <typename T>
    void fillRows(T* px, soft::DirtyRows& dirty, const Command& c, int lo, int hi);

    // A draw's state for rows lo..hi with a thread's scratch, its span
    // set-ups made afresh.
    static void bandState(soft::DrawState& band, const soft::DrawState& st, int lo, int hi, Scratch& s);

    // Runs command c over rows lo..hi; a draw's vertices are v (finiteness
    // ok), its state st as bandState made it.
    void runCommand(const Command& c, const soft::DrawState* st, const TLVertex* v, const uint8_t* ok, int lo, int hi);

    // A draw, clear or depth fill: drawn at once with one thread, else queued
    // (a draw's vertices and state copied).
    void submit(const Command& c, const soft::DrawState* st = nullptr, const TLVertex* v = nullptr,
                const uint8_t* ok = nullptr);

    // Wakes the band threads for the scene being queued.
    void wakeThreads();

    // Queues draw q (its vertices queued already; v and ok: the caller's).
    void queueDraw(Batch& b, Command& q, const TLVertex* v, const uint8_t* ok);

    // Adds a draw's primitives to the batch's rowCost.
    // Returns the draw's estimated cost.
    double estimateCost(Batch& batch, uint32_t type, const TLVertex* v, const uint8_t* ok, uint32_t count);

    // Cuts the frame into bands of about the same estimated cost, each of at
    // least two rows.
    void cutBands(Batch& batch);

    // True when every fragment of the draw that passes the depth test writes
    // its depth and a colour that does not depend on the pixel beneath it:
    // triangles under LESSEQUAL or LESS with depth writes, whose fragments
    // all have alpha 255 (an opaque texture under MODULATE, or untextured
    // with alpha 255 at every vertex) or are neither blended nor alpha-tested.
    static bool opaqueDraw(const soft::DrawState& st, uint32_t type, const TLVertex* v, const uint8_t* ok,
                           uint32_t count);

    // Job `job` of batch arg: band `job` drawn, or, for the jobs after the
    // bands (one a thread), pieces split off and drawn while some are worth
    // a split.
    static void drawJob(void* arg, int job, int thread);

    // Every queued command drawn (all bands done).
    void flush();

    // Draws piece p of batch b on thread `thread`: its commands from its next
    // on, each over the rows it has when the command is taken.
    void drawPiece(const Batch& b, int p, int thread);

    // Flushes when a queued draw uses the texture of slot.
    void flushForSlot(int slot);

    // Draws on n threads from now on (soft_device.h, SoftDevice::setThreads).
    void setThreads(int n);

    // Empties t, keeping its store for a later upload when nothing else holds it.
    static void retire(soft::Texture& t);

    // Decodes an upload into a kept store of its size, or a new one.
    static void decode(soft::Texture& t, int w, int h, TexFormat fmt, const uint16_t* texels);

    // True when the device takes an upload of these (validTextureSize, a format it decodes, texels enough).
    static bool validUpload(int w, int h, TexFormat fmt, const uint16_t* texels, size_t count);
};

}  // namespace plat
