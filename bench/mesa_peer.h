// The peer of the software device: Mesa's llvmpipe through OSMesa, on one
// thread (or as many as threads() says, set before the first get()),
// replaying a FrameStream with the same work the device does.
//
// Same work means the same triangles, lines and points with the same states,
// and the same shortcuts: where the device knows every fragment of a draw has
// alpha 255 (an opaque texture under MODULATE) it neither tests alpha nor
// blends SRCALPHA / INVSRCALPHA, so the peer is told the same (alpha test off,
// blending off; a draw whose alpha test fails 255 is skipped, as the device
// draws nothing of it). GL state is set only where it changes, as a GL port of
// the game would. The frame ends with glFinish.
#pragma once

#ifdef KS_HAVE_OSMESA

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_stream.h"

namespace bench {

// Turns a recorded stream of state changes, draws and clears into OpenGL calls on an off-screen
// context. A Replay uploads the stream's textures, and its draw() walks the commands: state
// commands only update rs_, while a draw command goes through apply(), which translates rs_ into
// GL state, and then drawCmd(), which sends the vertices. gl_, bound_ and params_ mirror what the
// context holds and outlive a Replay, so GL state changed elsewhere must be put back or the mirror
// reset. The context is current on the thread that first calls get(), so later calls belong on
// that thread.
class MesaPeer {
public:
    // One context for the process, 640 x 480 RGB565 where OSMesa offers it.
    static MesaPeer& get() {
        static MesaPeer* p = new MesaPeer();
        return *p;
    }
    bool ok() const { return ok_; }
    bool rgb565() const { return rgb565_; }
    // The rasterizer threads llvmpipe is started with (1: none but the caller's).
    static int& threads() {
        static int n = 1;
        return n;
    }

    // A stream's textures uploaded into the context.
    class Replay {
    public:
        // Keeps a reference to the stream, which must outlive the Replay because draw() reads its
        // states and commands again each time.
        explicit Replay(const FrameStream& f) : f_(f) {
            MesaPeer& m = get();
            if (!m.ok_) return;
            // Slot 0 stands for no texture, so the texture at index i is found under handle i + 1;
            // with three textures the vectors hold four entries.
            names_.assign(f.textures.size() + 1, 0);
            opaque_.assign(f.textures.size() + 1, false);
            if (!f.textures.empty()) glGenTextures(static_cast<GLsizei>(f.textures.size()), names_.data() + 1);
            for (size_t i = 0; i < f.textures.size(); ++i) {
                const StreamTexture& t = f.textures[i];
                glBindTexture(GL_TEXTURE_2D, names_[i + 1]);
                // Only level 0 is uploaded, so the texture is usable only with a minifying filter
                // without mipmaps, which apply() sets before the first draw with it.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w, t.h, 0, GL_BGRA,
                             t.fmt == plat::TexFormat::ARGB1555 ? GL_UNSIGNED_SHORT_1_5_5_5_REV
                                                                : GL_UNSIGNED_SHORT_4_4_4_4_REV,
                             t.texels.data());
                opaque_[i + 1] = t.opaque();
            }
            // The uploads changed the binding without apply() knowing; 0 makes its next textured
            // draw bind again.
            m.bound_ = 0;
        }
        void draw(int onlyPart = -1) { get().draw(*this, onlyPart); }

    private:
        friend class MesaPeer;
        const FrameStream& f_;
        std::vector<GLuint> names_;
        std::vector<bool> opaque_;
    };

private:
    MesaPeer() {
        // One thread: llvmpipe as it runs on one core (no rasterizer threads);
        // more: that many rasterizer threads.
        const std::string n = threads() > 1 ? std::to_string(threads()) : std::string("0");
        // llvmpipe reads this variable when it starts, so it has to be set before the context is
        // created; a later change of threads() has no effect.
        setenv("LP_NUM_THREADS", n.c_str(), 1);
        ctx_ = OSMesaCreateContextExt(OSMESA_RGB_565, 24, 0, 0, nullptr);
        if (ctx_ && OSMesaMakeCurrent(ctx_, buffer_.data(), GL_UNSIGNED_SHORT_5_6_5, kW, kH)) {
            rgb565_ = true;
        } else {
            if (ctx_) OSMesaDestroyContext(ctx_);
            ctx_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
            if (!ctx_ || !OSMesaMakeCurrent(ctx_, buffer32_.data(), GL_UNSIGNED_BYTE, kW, kH)) {
                std::fprintf(stderr, "OSMesa could not start: the llvmpipe peer is skipped\n");
                return;
            }
        }
        OSMesaPixelStore(OSMESA_Y_UP, 0);
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With near 0 and far -1 the z row becomes 2z - 1, so z 0 lands on -1 and z 1 on 1, which
        // the default depth range maps to 0 and 1.
        glOrtho(0, kW, kH, 0, 0, -1);  // screen pixels, y down; z 0..1 to depth 0..1
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glShadeModel(GL_SMOOTH);
        glDisable(GL_CULL_FACE);
        glClearDepth(1.0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // GL keeps an error until it is read, so this one check covers the whole set-up above.
        ok_ = glGetError() == GL_NO_ERROR;
        if (!ok_) std::fprintf(stderr, "OSMesa set-up failed: the llvmpipe peer is skipped\n");
    }

    static constexpr int kW = 640, kH = 480;

    static GLenum cmp(uint32_t f) {
        switch (f) {
            case plat::CMP_NEVER: return GL_NEVER;
            case plat::CMP_LESS: return GL_LESS;
            case plat::CMP_EQUAL: return GL_EQUAL;
            case plat::CMP_LESSEQUAL: return GL_LEQUAL;
            case plat::CMP_GREATER: return GL_GREATER;
            case plat::CMP_NOTEQUAL: return GL_NOTEQUAL;
            case plat::CMP_GREATEREQUAL: return GL_GEQUAL;
            default: return GL_ALWAYS;
        }
    }
    // Has to agree with cmp(), unknown codes included, because apply() uses it to decide on the
    // CPU what GL's alpha test would have done.
    static bool passes(uint32_t f, uint32_t a, uint32_t ref) {
        switch (f) {
            case plat::CMP_NEVER: return false;
            case plat::CMP_LESS: return a < ref;
            case plat::CMP_EQUAL: return a == ref;
            case plat::CMP_LESSEQUAL: return a <= ref;
            case plat::CMP_GREATER: return a > ref;
            case plat::CMP_NOTEQUAL: return a != ref;
            case plat::CMP_GREATEREQUAL: return a >= ref;
            default: return true;
        }
    }
    // Unknown factors act as the device takes them: source one, destination zero.
    static GLenum factor(uint32_t f, GLenum unknown) {
        switch (f) {
            case plat::BLEND_ZERO: return GL_ZERO;
            case plat::BLEND_ONE: return GL_ONE;
            case plat::BLEND_SRCCOLOR: return GL_SRC_COLOR;
            case plat::BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
            case plat::BLEND_SRCALPHA: return GL_SRC_ALPHA;
            case plat::BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
            default: return unknown;
        }
    }
    static GLint address(uint32_t a) {
        return a == plat::TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : a == plat::TADDRESS_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT;
    }

    // GL state of a draw, set only where it changes.
    struct GlState {
        bool depthTest, depthWrite, alphaTest, blend, texture;
        GLenum depthFunc, alphaFunc, src, dst;
        GLint env;
        float alphaRef;
        bool operator==(const GlState&) const = default;
    };
    struct TexParams {
        GLint mag, min, s, t;
        bool operator==(const TexParams&) const = default;
    };

    // False when the draw is skipped (the device draws nothing of it).
    bool apply(const Replay& r) {
        const uint32_t* rs = rs_;
        // A handle beyond the uploaded textures counts as 0, so the draw goes out untextured
        // instead of indexing past names_ and opaque_.
        const uint32_t tex = rs[plat::RS_TEXTUREHANDLE] < r.names_.size() ? rs[plat::RS_TEXTUREHANDLE] : 0;
        GlState g{};
        g.depthTest = rs[plat::RS_ZENABLE] != 0;
        g.depthWrite = rs[plat::RS_ZWRITEENABLE] != 0;
        g.depthFunc = cmp(rs[plat::RS_ZFUNC]);
        g.alphaTest = rs[plat::RS_ALPHATESTENABLE] != 0;
        g.alphaFunc = cmp(rs[plat::RS_ALPHAFUNC]);
        g.alphaRef = static_cast<float>(rs[plat::RS_ALPHAREF]) / 255.f;
        g.blend = rs[plat::RS_ALPHABLENDENABLE] != 0;
        g.src = factor(rs[plat::RS_SRCBLEND], GL_ONE);
        g.dst = factor(rs[plat::RS_DESTBLEND], GL_ZERO);
        g.texture = tex != 0;
        const uint32_t tb = rs[plat::RS_TEXTUREMAPBLEND];
        g.env = tb == plat::TBLEND_DECAL ? GL_REPLACE : tb == plat::TBLEND_DECALALPHA ? GL_DECAL : GL_MODULATE;
        // drawCmd() reads this to send vertex alpha 255, so the multiplication by 1 leaves the
        // texture's alpha unchanged.
        forceAlpha_ = g.texture && tb == plat::TBLEND_MODULATE;  // texture alpha as it is
        if (g.texture && tb == plat::TBLEND_MODULATE && r.opaque_[tex]) {
            // The device's shortcut: every fragment has alpha 255.
            if (g.alphaTest && !passes(rs[plat::RS_ALPHAFUNC], 255, rs[plat::RS_ALPHAREF])) return false;
            g.alphaTest = false;
            // At alpha 255 these factors give source x 1 + destination x 0, the plain source
            // colour; other factor pairs still need blending.
            if (g.src == GL_SRC_ALPHA && g.dst == GL_ONE_MINUS_SRC_ALPHA) g.blend = false;
        }
        // Values without effect are set to fixed ones, so two draws that differ only in the
        // function of a disabled test or blend compare equal and cause no GL calls.
        if (!g.alphaTest) g.alphaFunc = GL_ALWAYS, g.alphaRef = 0;
        if (!g.blend) g.src = GL_ONE, g.dst = GL_ZERO;
        if (!have_ || !(g == gl_)) {
            auto onOff = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
            if (!have_ || g.depthTest != gl_.depthTest) onOff(GL_DEPTH_TEST, g.depthTest);
            if (!have_ || g.depthWrite != gl_.depthWrite) glDepthMask(g.depthWrite ? GL_TRUE : GL_FALSE);
            if (!have_ || g.depthFunc != gl_.depthFunc) glDepthFunc(g.depthFunc);
            if (!have_ || g.alphaTest != gl_.alphaTest) onOff(GL_ALPHA_TEST, g.alphaTest);
            if (!have_ || g.alphaFunc != gl_.alphaFunc || g.alphaRef != gl_.alphaRef) glAlphaFunc(g.alphaFunc, g.alphaRef);
            if (!have_ || g.blend != gl_.blend) onOff(GL_BLEND, g.blend);
            if (!have_ || g.src != gl_.src || g.dst != gl_.dst) glBlendFunc(g.src, g.dst);
            if (!have_ || g.texture != gl_.texture) onOff(GL_TEXTURE_2D, g.texture);
            if (!have_ || g.env != gl_.env) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, g.env);
            gl_ = g;
            have_ = true;
        }
        if (g.texture) {
            const GLuint name = r.names_[tex];
            if (bound_ != name) {
                glBindTexture(GL_TEXTURE_2D, name);
                bound_ = name;
            }
            TexParams p{rs[plat::RS_TEXTUREMAG] == plat::FILTER_NEAREST ? GL_NEAREST : GL_LINEAR,
                        rs[plat::RS_TEXTUREMIN] == plat::FILTER_NEAREST ? GL_NEAREST : GL_LINEAR,
                        address(rs[plat::RS_TEXTUREADDRESSU]), address(rs[plat::RS_TEXTUREADDRESSV])};
            // Indexed by GL name rather than handle, since one context can serve several Replays
            // whose handles overlap. The zero entry matches no real filter or wrap value, so a new
            // texture gets all four parameters. The resize comes before the reference below, which
            // it could invalidate.
            if (params_.size() <= name) params_.resize(name + 1, TexParams{0, 0, 0, 0});
            TexParams& was = params_[name];  // the texture object keeps its parameters
            if (!(p == was)) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.mag);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p.min);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p.s);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p.t);
                was = p;
            }
        }
        return true;
    }

    void drawCmd(const StreamCmd& c) {
        const size_t n = c.verts.size();
        pos_.resize(n * 4);
        uv_.resize(n * 2);
        col_.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            const plat::TLVertex& v = c.verts[i];
            // Homogeneous position with w = 1 / rhw: perspective-correct attributes.
            const float w = v.rhw > 0 ? 1.0f / v.rhw : 1.0f;
            // GL divides by w again, so the pixel position is unchanged: sx 100 with rhw 0.5 gives
            // w 2, x 200, and 200 / 2 = 100.
            pos_[i * 4 + 0] = v.sx * w;
            pos_[i * 4 + 1] = v.sy * w;
            pos_[i * 4 + 2] = v.sz * w;
            pos_[i * 4 + 3] = w;
            uv_[i * 2 + 0] = v.tu;
            uv_[i * 2 + 1] = v.tv;
            // The packed colour is ARGB and GL reads the bytes as R, G, B, A: 0xFF804020 becomes
            // 80, 40, 20, FF in hex.
            col_[i * 4 + 0] = static_cast<uint8_t>(v.color >> 16);
            col_[i * 4 + 1] = static_cast<uint8_t>(v.color >> 8);
            col_[i * 4 + 2] = static_cast<uint8_t>(v.color);
            col_[i * 4 + 3] = forceAlpha_ ? 255 : static_cast<uint8_t>(v.color >> 24);
        }
        glVertexPointer(4, GL_FLOAT, 0, pos_.data());
        glTexCoordPointer(2, GL_FLOAT, 0, uv_.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, col_.data());
        GLenum mode = GL_TRIANGLES;
        switch (c.a) {
            case plat::PT_POINTLIST: mode = GL_POINTS; break;
            case plat::PT_LINELIST: mode = GL_LINES; break;
            case plat::PT_LINESTRIP: mode = GL_LINE_STRIP; break;
            case plat::PT_TRIANGLESTRIP: mode = GL_TRIANGLE_STRIP; break;
            case plat::PT_TRIANGLEFAN: mode = GL_TRIANGLE_FAN; break;
            default: break;
        }
        glDrawArrays(mode, 0, static_cast<GLsizei>(n));
    }

    void clear(const StreamCmd& c) {
        GLbitfield mask = 0;
        if (c.b & plat::CLEAR_TARGET) mask |= GL_COLOR_BUFFER_BIT;
        if (c.b & plat::CLEAR_ZBUFFER) mask |= GL_DEPTH_BUFFER_BIT;
        if (!mask) return;
        // A clear writes depth whatever the depth mask says.
        if (have_ && !gl_.depthWrite) glDepthMask(GL_TRUE);
        if (c.rects.empty()) {
            glClear(mask);
        } else {
            glEnable(GL_SCISSOR_TEST);
            for (const plat::ClearRect& r : c.rects) {
                const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
                const int x2 = std::min(r.x2, kW), y2 = std::min(r.y2, kH);
                // Empty rectangles, and ones wholly outside the target, are dropped; glScissor
                // would refuse a negative size and keep the previous box.
                if (x1 >= x2 || y1 >= y2) continue;
                // GL counts scissor rows from the bottom: a rectangle from y 10 to 50 starts at
                // 480 - 50 = 430 and is 40 high.
                glScissor(x1, kH - y2, x2 - x1, y2 - y1);
                glClear(mask);
            }
            glDisable(GL_SCISSOR_TEST);
        }
        if (have_ && !gl_.depthWrite) glDepthMask(GL_FALSE);
    }

    void draw(const Replay& r, int onlyPart) {
        if (!ok_) return;
        const FrameStream& f = r.f_;
        // Each replay starts from the stream's own initial states, whatever the previous one left
        // in rs_; gl_ stays, as it describes the context.
        std::copy(f.states, f.states + plat::RS_COUNT, rs_);
        glClearColor(f.clearColor[0], f.clearColor[1], f.clearColor[2], 0);
        for (const StreamCmd& c : f.cmds) {
            switch (c.kind) {
                case StreamCmd::State:
                    // Only stored here; GL hears of it when a later draw calls apply(). An index
                    // beyond the table is ignored.
                    if (c.a < plat::RS_COUNT) rs_[c.a] = c.b;
                    break;
                case StreamCmd::Draw:
                    // Only draws are filtered: states and clears still run, so the chosen part
                    // meets the same render states and clears as in a full replay.
                    if (onlyPart >= 0 && c.part != onlyPart) break;
                    if (apply(r)) drawCmd(c);
                    break;
                case StreamCmd::Clear: clear(c); break;
                case StreamCmd::ClearColor: glClearColor(c.f[0], c.f[1], c.f[2], 0); break;
                case StreamCmd::DepthFill:
                    if (have_ && !gl_.depthWrite) glDepthMask(GL_TRUE);
                    glClearDepth(c.f[0]);
                    glClear(GL_DEPTH_BUFFER_BIT);
                    // clear() counts on the depth clear value being 1.
                    glClearDepth(1.0);
                    if (have_ && !gl_.depthWrite) glDepthMask(GL_FALSE);
                    break;
            }
        }
        // Waits until the rendering is complete, so a caller's timing includes the rasterization
        // and not just the queuing of commands.
        glFinish();
    }

    OSMesaContext ctx_ = nullptr;
    std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kW * kH);
    std::vector<uint32_t> buffer32_ = std::vector<uint32_t>(kW * kH);
    bool ok_ = false, rgb565_ = false;
    uint32_t rs_[plat::RS_COUNT] = {};
    GlState gl_{};
    bool have_ = false;
    bool forceAlpha_ = false;
    GLuint bound_ = 0;
    std::vector<TexParams> params_;
    std::vector<float> pos_, uv_;
    std::vector<uint8_t> col_;
};

}  // namespace bench

#endif  // KS_HAVE_OSMESA
