// The stand-in fighters' rig: one humanoid skeleton for all thirteen fighters,
// with per-fighter proportions, colours and accessory pieces. It is the single
// description from which both the compiled-in model trees (player/anim/mtdata.cpp) and
// the meshes of the fighter scene files (content/FighterContent.cpp) are made,
// so joints and meshes always agree.
//
// Everything here is constexpr: the trees are built at compile time.
//
// Coordinates are rig units: the model trees and the meshes are made at
// RIG_SCALE model units a rig unit (the model's root scales model units by 32
// into arena units), except the pieces whose place the game's own pose data
// gives (`modelUnits`). An unrotated model faces -x with +y up; its right side
// is -z.
//
// Part indices (the numbers the game logic uses):
//   0 root (no mesh; translation channel 0, rotation channel 1)
//   1 pelvis, 2 abdomen, 3 chest, 4 head (with the face), 5 hip cloth (a skirt for Lirel)
//   6, 7, 8 right upper arm, forearm, hand (8: the weak attack part)
//   9, 10, 11 left upper arm, forearm, hand (11: the strong attack part)
//   12, 13, 14 right thigh, shin, foot; 15, 16, 17 left thigh, shin, foot
//   18, 19 right hand models 1 and 2; 20, 21 left hand models 1 and 2 (not linked)
//   25..62 per-fighter accessory pieces (see accessories())
//   64..95 the flattened copies the plane operation swaps in (player/anim/standin/AccessoryRig.h,
//          which also gives some parts their cloth meshes)
// Parts 1..17 each have their own rotation channel (part p: channel p + 1).
#pragma once

#include <cstdint>

namespace standin {

constexpr int RIG_PARTS = 96;     // part count of every stand-in model
constexpr int RIG_CHANNELS = 19;  // channel 0 root translation, 1 root rotation, 2..18 parts 1..17
constexpr int RIG_BODY = 18;      // parts 0..17 are the body

// Model units a rig unit. A fighter then stands some 370 arena units tall with
// the pelvis at its position: the soles 200 below it, its body radius, so that
// its feet reach the floor where the barrier stops it, the top of its head 165
// to 200 above it, so that the camera's shots frame it as they were made to
// (content/README.md, "The fighters' size": the victory shot's close
// three-quarter view and the story talk shot hold the whole head below the
// display's top band; no eye of the fly-in, the cube build or a victory or
// defeat path enters a part).
constexpr float RIG_SCALE = 0.5f;

// Model variants: the plain and the "c" costume, and Ondrei's two extra forms.
enum RigVariant : int { RIG_PLAIN = 0, RIG_COSTUME = 1, RIG_FORM2 = 2, RIG_FORM3 = 3 };

// Mesh shapes of the scene generator.
enum RigMesh : uint8_t {
    MESH_NONE = 0,
    MESH_BOX,     // box lo..hi
    MESH_LIMB,    // box lo..hi whose bottom (lo.y) end is narrowed by `taper`
    MESH_HEAD,    // head box with the face texture on its front (-x) side and a hair cap
    MESH_SKIRT,   // open cone from radius lo.x at y = hi.y down to radius hi.x at y = lo.y, `rings` rings
    MESH_TAIL,    // tapered tube hanging along -y, `rings` rings of 12, closed at the tip
    MESH_HAIR,    // tapered tube along -y, `rings` rings of 4 and a tip
    MESH_WING,    // flat ten-point wing outline in the x-y plane, two layers (20 vertices)
    MESH_RING,    // flat ring of beads in the y-z plane
    MESH_CREST,   // wedge crest on top of the head
    MESH_CLOTH,       // a cloth piece of player/anim/standin/AccessoryRig.h
    MESH_CLOTH_FLAT,  // the flattened copy of a cloth piece
    MESH_PILE,    // box lo..hi with a point below its bottom: vertices 1, 3, 5, 7 the bottom
                  // corners, 8 the point (Brond's sliding rods)
};

// Colour slots of a fighter's palette.
enum RigColor : uint8_t {
    COL_SKIN = 0,
    COL_HAIR,
    COL_MAIN,    // torso
    COL_SECOND,  // limbs
    COL_ACCENT,  // hands, feet, belt
    COL_TRIM,    // accessories
    COL_NUM,
};

struct Rgb8 {
    uint8_t r, g, b;
};

struct RigPart {
    int8_t parent = -1;        // part index of the parent; -1: the root, or not in the tree
    bool inTree = false;       // the row is a child of its parent in the tree
    uint16_t flags = 0;        // part flags of the row (2 linked, 1 opaque, 4 translucent, 8 unshaded, RIG_TURNED)
    int8_t channel = 0;        // rotation channel (> 0), or 0 for a static rotation
    bool staticScale = false;  // the row has a static scale entry (value `scale`)
    float t[3] = {0, 0, 0};    // joint offset from the parent (static translation)
    float r[3] = {0, 0, 0};    // static rotation (x, y, z) in degrees, when channel is 0
    float scale = 1.0f;
    RigMesh mesh = MESH_NONE;
    RigColor color = COL_MAIN;
    float lo[3] = {0, 0, 0};   // mesh extent in part space
    float hi[3] = {0, 0, 0};
    float taper = 1.0f;        // MESH_LIMB: width factor at the bottom
    int8_t rings = 0;          // MESH_SKIRT, MESH_TAIL, MESH_HAIR
    bool modelUnits = false;   // t, lo and hi are model units: a piece the game's pose data places
};

// Part flag: the part's own frame (its matrix and its mesh) is turned half round
// about its y axis, so that its +x points forward; its children hang from the
// frame before the turn, so the body stands as before.
constexpr uint16_t RIG_TURNED = 0x20;

// The scale of a part's joint offset and mesh: model units per unit of its row.
constexpr float rigUnit(const RigPart& q) { return q.modelUnits ? 1.0f : RIG_SCALE; }

struct Rig {
    int fighter = 0;
    int variant = 0;
    RigPart part[RIG_PARTS];
    Rgb8 color[COL_NUM];
    int faceTexture = 1;   // scene texture (1-based) that shows the face
    int textureCount = 1;  // textures in the scene file
    int eyeTexture = 0;    // Brond's eye texture (0: none)
};

// Body radius per fighter (the same values as the fighter record's size table).
constexpr int16_t kRigRadius[13] = {200, 200, 190, 180, 210, 180, 190, 200, 230, 200, 170, 200, 200};
// The torso's share of the height: the abdomen, the chest and the neck are this
// much shorter than the limbs' height factor makes them (the fighter's
// proportions; content/README.md, "The fighters' size").
constexpr float kRigTorso = 0.7f;
// Height factor per fighter.
constexpr float kRigHeight[13] = {1.0f, 1.05f, 1.0f, 0.94f, 1.08f, 0.95f, 1.0f, 1.02f, 1.1f, 1.0f, 0.9f, 1.0f, 1.03f};
// Face texture k per fighter (the model's texture 2000 + k shows the face).
constexpr int kRigFaceTexture[13] = {7, 6, 13, 7, 6, 11, 12, 7, 21, 8, 5, 5, 7};

// Palettes: plain costume, then the "c" costume.
constexpr Rgb8 kRigPalette[13][2][COL_NUM] = {
    // Ravo: fire
    {{{232, 188, 150}, {250, 120, 20}, {200, 40, 30}, {90, 40, 30}, {250, 200, 60}, {255, 150, 40}},
     {{232, 188, 150}, {250, 220, 80}, {40, 40, 48}, {160, 30, 30}, {250, 120, 20}, {255, 200, 60}}},
    // Solen: ice
    {{{240, 222, 210}, {210, 225, 240}, {220, 235, 250}, {70, 120, 190}, {150, 210, 250}, {180, 230, 255}},
     {{240, 222, 210}, {230, 230, 240}, {40, 70, 130}, {200, 220, 240}, {120, 180, 230}, {200, 240, 255}}},
    // Dorak: lightning
    {{{210, 170, 130}, {96, 60, 32}, {240, 210, 40}, {60, 60, 70}, {250, 250, 200}, {255, 240, 90}},
     {{210, 170, 130}, {52, 90, 176}, {60, 60, 70}, {240, 210, 40}, {120, 200, 255}, {140, 220, 255}}},
    // Tamuron: monk
    {{{200, 150, 110}, {40, 30, 30}, {240, 150, 30}, {120, 70, 40}, {200, 60, 40}, {150, 110, 60}},
     {{200, 150, 110}, {40, 30, 30}, {100, 40, 90}, {220, 200, 160}, {240, 150, 30}, {230, 210, 120}}},
    // Vorlash: gravity
    {{{190, 160, 150}, {30, 30, 36}, {110, 50, 160}, {50, 42, 72}, {180, 120, 240}, {120, 100, 90}},
     {{190, 160, 150}, {176, 78, 40}, {48, 96, 76}, {54, 70, 68}, {200, 220, 90}, {90, 80, 70}}},
    // Lirel: wind
    {{{245, 215, 195}, {120, 200, 90}, {240, 250, 240}, {60, 170, 90}, {200, 240, 120}, {150, 255, 170}},
     {{245, 215, 195}, {238, 140, 170}, {240, 150, 60}, {250, 245, 230}, {250, 200, 220}, {255, 220, 120}}},
    // Ondrei: light
    {{{240, 210, 180}, {242, 208, 122}, {245, 240, 225}, {170, 150, 220}, {200, 170, 240}, {255, 250, 230}},
     {{240, 210, 180}, {136, 84, 48}, {60, 60, 90}, {220, 180, 60}, {250, 220, 90}, {200, 220, 255}}},
    // Zhal: time
    {{{225, 200, 180}, {24, 40, 80}, {30, 40, 110}, {200, 170, 70}, {240, 220, 120}, {60, 60, 140}},
     {{225, 200, 180}, {128, 132, 146}, {195, 145, 80}, {40, 30, 25}, {230, 200, 120}, {200, 170, 90}}},
    // Brond: machine
    {{{160, 165, 175}, {80, 85, 95}, {140, 145, 155}, {90, 95, 105}, {240, 120, 30}, {230, 200, 60}},
     {{160, 165, 175}, {60, 60, 60}, {70, 110, 70}, {60, 70, 60}, {230, 200, 60}, {240, 120, 30}}},
    // Ikarumi: darkness, with crimson and pale trims that hold on a night stage
    {{{230, 205, 200}, {64, 38, 92}, {62, 52, 94}, {70, 62, 102}, {200, 36, 82}, {210, 190, 225}},
     {{230, 205, 200}, {176, 150, 206}, {90, 20, 40}, {25, 20, 30}, {150, 150, 170}, {200, 200, 215}}},
    // Nessa: fairy
    {{{250, 225, 215}, {250, 170, 210}, {230, 170, 240}, {250, 220, 240}, {200, 120, 230}, {255, 210, 240}},
     {{250, 225, 215}, {170, 230, 250}, {160, 220, 170}, {250, 250, 220}, {120, 200, 150}, {200, 255, 210}}},
    // Fenro: water
    {{{215, 185, 160}, {20, 72, 110}, {25, 115, 205}, {15, 85, 95}, {225, 240, 250}, {120, 230, 220}},
     {{215, 185, 160}, {46, 160, 128}, {225, 235, 245}, {20, 135, 150}, {40, 80, 110}, {20, 135, 150}}},
    // Ylvane: flame knight
    {{{235, 200, 175}, {225, 170, 95}, {205, 210, 220}, {170, 175, 190}, {220, 180, 70}, {150, 20, 35}},
     {{235, 200, 175}, {60, 40, 30}, {50, 58, 86}, {50, 58, 86}, {200, 160, 60}, {60, 60, 150}}},
};
// Ondrei's extra forms.
constexpr Rgb8 kRigOndreiForm[2][COL_NUM] = {
    {{240, 210, 180}, {250, 250, 255}, {200, 220, 255}, {240, 240, 250}, {150, 200, 255}, {220, 240, 255}},
    {{240, 210, 180}, {60, 40, 80}, {60, 30, 80}, {30, 20, 40}, {200, 90, 240}, {180, 120, 255}},
};

namespace rigdetail {

constexpr void set3(float* d, float x, float y, float z) {
    d[0] = x;
    d[1] = y;
    d[2] = z;
}

// A body part on a rotation channel.
constexpr void body(Rig& g, int p, int parent, float tx, float ty, float tz, RigMesh mesh, RigColor col,
                    float lx, float ly, float lz, float hx, float hy, float hz, float taper = 1.0f) {
    RigPart& q = g.part[p];
    q.parent = int8_t(parent);
    q.inTree = parent >= 0;
    q.flags = 3;
    q.channel = int8_t(p + 1);
    set3(q.t, tx, ty, tz);
    q.mesh = mesh;
    q.color = col;
    set3(q.lo, lx, ly, lz);
    set3(q.hi, hx, hy, hz);
    q.taper = taper;
}

// An accessory piece on static sources.
constexpr RigPart& piece(Rig& g, int p, int parent, uint16_t flags, float tx, float ty, float tz, float rx, float ry,
                         float rz, RigMesh mesh, RigColor col, float lx, float ly, float lz, float hx, float hy,
                         float hz) {
    RigPart& q = g.part[p];
    q.parent = int8_t(parent);
    q.inTree = true;
    q.flags = flags;
    q.channel = 0;
    set3(q.t, tx, ty, tz);
    set3(q.r, rx, ry, rz);
    q.mesh = mesh;
    q.color = col;
    set3(q.lo, lx, ly, lz);
    set3(q.hi, hx, hy, hz);
    return q;
}

// Brond's pieces. Ordinary pieces, always drawn: the backpack 33 on the chest
// with the two rods 25 and 42 inside it (they slide out upward, their points
// downward), the shoulder pads 29 and 46, and the fins 50 and 51 along the front
// of the forearms (they bend forward). Attachments, drawn only while his accessory
// routine links them: 26 and 43 stand in for the forearms 7 and 10 (each with a
// pair of claws, 27/28 and 44/45, front and back), 52 for the chest 3 (with two
// two-piece cannons, 53/54 and 55/56), 30 and 47 for the shoulder pads (each a
// missile pod with a lid, 31/48, and a rack that slides forward, 32/49). An
// attachment root hangs from the parent of the part it stands in for and takes
// that part's sources at run time, so it stands exactly where the part stands;
// every piece the routine poses has static sources.
constexpr void brondRig(Rig& g, float w, float ht, float bulk, float ua, float fa, float aw) {
    const float cw = w * bulk;
    // The rods and the missile pods stand where the machines' pose data puts
    // them, in model units; the backpack is wide enough to hold the rods.
    piece(g, 33, 3, 3, 2.2f * w, 1.2f * ht, 0, 0, 0, 0, MESH_BOX, COL_ACCENT, -0.9f, 0, -4.0f, 0.9f, 5.6f * ht, 4.0f);
    for (int s = 0; s < 2; ++s)
        piece(g, s == 0 ? 25 : 42, 33, 3, 0, -0.25f, s == 0 ? 1.65f : -1.65f, 0, 0, 0, MESH_PILE, COL_TRIM, -0.3f,
              0.9f, -0.2f, 0.3f, 3.2f, 0.2f)
            .modelUnits = true;
    // The chest's stand-in and its cannons (53, 54 on the right, 55, 56 on the left).
    piece(g, 52, 2, 0, 0, 3.2f * ht, 0, 0, 0, 0, MESH_LIMB, COL_TRIM, -2.1f * cw, 0, -2.9f * cw, 2.0f * cw, 4.6f * ht,
          2.9f * cw)
        .taper = 0.8f;
    for (int s = 0; s < 2; ++s) {
        const float z = s == 0 ? -1.0f : 1.0f;  // the right side is -z
        const int mount = s == 0 ? 53 : 55;
        piece(g, mount, 52, 0, 0.6f, 4.3f * ht, z * 1.7f * cw, 0, 0, 0, MESH_BOX, COL_ACCENT, -3.0f, -0.4f, -0.4f, 0.4f,
              0.4f, 0.4f);
        piece(g, mount + 1, mount, 0, -3.0f, 0, 0, 0, 0, 0, MESH_BOX, COL_TRIM, -2.6f, -0.3f, -0.3f, 0, 0.3f, 0.3f);
    }
    for (int s = 0; s < 2; ++s) {
        const float z = s == 0 ? -1.0f : 1.0f;
        const int upper = s == 0 ? 6 : 9, fore = upper + 1;
        const int pad = s == 0 ? 29 : 46, root = s == 0 ? 26 : 43, fin = s == 0 ? 50 : 51;
        piece(g, pad, upper, 3, 0, 0.5f, 0, 0, 0, 0, MESH_BOX, COL_ACCENT, -1.5f, -1.0f, -1.5f, 1.5f, 0.5f, 1.5f);
        // The missile pod: a housing behind, the lid over the rack in front.
        piece(g, pad + 1, upper, 0, 0, 0.5f * RIG_SCALE, 0, 0, 0, 0, MESH_BOX, COL_TRIM, 0.1f, -1.9f, -1.3f, 1.6f,
              0.6f, 1.3f)
            .modelUnits = true;
        piece(g, pad + 2, pad + 1, 0, -0.025f, -0.925f, -z * 0.575f, 0, 0, 0, MESH_BOX, COL_TRIM, -1.9f, -0.06f,
              -1.2f + 0.6f * z, 0.1f, 0.06f, 1.2f + 0.6f * z)
            .modelUnits = true;
        piece(g, pad + 3, pad + 1, 0, 0.125f, -1.225f, z * 0.025f, 0, 0, 0, MESH_BOX, COL_ACCENT, -1.8f, -0.3f, -0.55f,
              0, 0.3f, 0.55f)
            .modelUnits = true;
        // The forearm's stand-in, a gauntlet with a pair of claws round the hand.
        piece(g, root, upper, 0, 0, -ua, 0, 0, 0, 0, MESH_LIMB, COL_TRIM, -1.25f * aw, -fa, -1.25f * aw, 1.25f * aw,
              0.2f, 1.25f * aw)
            .taper = 1.2f;
        for (int k = 0; k < 2; ++k)
            piece(g, root + 1 + k, root, 0, k == 0 ? -0.6f : 0.6f, -fa, 0, 0, 0, 0, MESH_BOX, COL_ACCENT, -0.15f, -1.8f,
                  -0.5f, 0.15f, 0, 0.5f);
        piece(g, fin, fore, 3, -0.85f * aw - 0.1f, -0.2f, 0, 0, 0, 0, MESH_BOX, COL_ACCENT, -0.12f, -2.6f, -0.35f,
              0.12f, 0, 0.35f);
    }
}

}  // namespace rigdetail

// Cloth pieces and alternative parts (player/anim/standin/AccessoryRig.h).
constexpr void addAccessoryRig(Rig& g);

// The rig of a fighter (0..12) and variant.
constexpr Rig makeRig(int fighter, int variant) {
    using namespace rigdetail;
    Rig g{};
    g.fighter = fighter;
    g.variant = variant;
    const int pal = variant == RIG_COSTUME || variant == RIG_FORM3 ? 1 : 0;
    for (int c = 0; c < COL_NUM; ++c) {
        g.color[c] = kRigPalette[fighter][pal][c];
        if (fighter == 6 && variant >= RIG_FORM2) g.color[c] = kRigOndreiForm[variant - RIG_FORM2][c];
    }
    g.faceTexture = kRigFaceTexture[fighter];
    g.textureCount = g.faceTexture;
    if (fighter == 8) {
        g.eyeTexture = 19;
        if (g.textureCount < 19) g.textureCount = 19;
    }

    const float w = float(kRigRadius[fighter]) / 200.0f;  // widths follow the body radius
    const float h = kRigHeight[fighter];                  // lengths follow the height factor
    const float ht = h * kRigTorso;                       // the torso's: abdomen, chest, neck
    const bool female = fighter == 5 || fighter == 9 || fighter == 10;
    const float sh = female ? 0.85f : 1.0f;                // shoulder width
    const float hip = female ? 1.1f : 1.0f;
    const float head = fighter == 10 ? 1.15f : 1.0f;       // Nessa's big head
    const float bulk = fighter == 8 ? 1.25f : (fighter == 4 ? 1.12f : 1.0f);  // Brond, Vorlash

    body(g, 0, -1, 0, 0, 0, MESH_NONE, COL_MAIN, 0, 0, 0, 0, 0, 0);
    g.part[0].flags = 2;
    g.part[0].channel = 1;
    body(g, 1, 0, 0, 0, 0, MESH_BOX, COL_ACCENT, -1.4f * w, -1.5f * h, -2.1f * w * hip, 1.4f * w, 1.0f * h,
         2.1f * w * hip);
    body(g, 2, 1, 0, 1.0f * h, 0, MESH_LIMB, COL_MAIN, -1.45f * w, 0, -1.8f * w, 1.45f * w, 3.2f * ht,
         1.8f * w, 1.0f);
    body(g, 3, 2, 0, 3.2f * ht, 0, MESH_LIMB, COL_MAIN, -1.9f * w * bulk, 0, -2.6f * w * sh * bulk,
         1.8f * w * bulk, 4.4f * ht, 2.6f * w * sh * bulk, 0.75f);
    // Limb meshes hang from their joint along -y; MESH_LIMB narrows the bottom end.
    g.part[3].taper = 0.78f;
    body(g, 4, 3, 0, 4.5f * ht, 0, MESH_HEAD, COL_SKIN, -1.45f * head, 0, -1.25f * head, 1.35f * head,
         4.0f * head, 1.25f * head);
    body(g, 5, 1, 0, -0.7f * h, 0, MESH_SKIRT, COL_ACCENT, 2.2f * w * hip, -1.8f * h, 0, 2.5f * w * hip, 0, 0);
    g.part[5].rings = 2;
    const float sx = 2.9f * w * sh * bulk + 0.4f;  // shoulder joint distance
    const float ua = 3.6f * h, fa = 3.2f * h, th = 5.4f * h, sn = 5.2f * h;
    const float aw = 0.85f * w * bulk, lw = 1.05f * w * bulk;
    for (int s = 0; s < 2; ++s) {
        const float z = s == 0 ? -1.0f : 1.0f;  // right side is -z
        const int b = s == 0 ? 6 : 9;
        body(g, b, 3, 0, 3.9f * ht, z * sx, MESH_LIMB, COL_SECOND, -aw, -ua, -aw, aw, 0.4f, aw, 0.8f);
        body(g, b + 1, b, 0, -ua, 0, MESH_LIMB, COL_SECOND, -aw * 0.85f, -fa, -aw * 0.85f, aw * 0.85f, 0.2f,
             aw * 0.85f, 0.8f);
        body(g, b + 2, b + 1, 0, -fa, 0, MESH_BOX, COL_ACCENT, -0.75f * w * bulk, -1.5f * h, -0.6f * w * bulk,
             0.75f * w * bulk, 0, 0.6f * w * bulk);
        const int l = s == 0 ? 12 : 15;
        body(g, l, 1, 0, -1.4f * h, z * 1.3f * w * hip, MESH_LIMB, COL_SECOND, -lw, -th, -lw, lw, 0.3f, lw,
             0.75f);
        body(g, l + 1, l, 0, -th, 0, MESH_LIMB, COL_SECOND, -lw * 0.8f, -sn, -lw * 0.8f, lw * 0.8f, 0.2f,
             lw * 0.8f, 0.8f);
        body(g, l + 2, l + 1, 0, -sn, 0, MESH_BOX, COL_ACCENT, -2.3f * w, -0.9f * h, -0.7f * w, 0.7f * w, 0,
             0.7f * w);
        // Hand models (linked at run time): an open hand and a blade hand.
        const int hm = s == 0 ? 18 : 20;
        for (int k = 0; k < 2; ++k) {
            RigPart& q = g.part[hm + k];
            q.parent = int8_t(b + 1);
            q.inTree = true;
            q.flags = 0;
            q.channel = int8_t(b + 2 + 1);  // the base hand's channel
            set3(q.t, 0, -fa, 0);
            q.mesh = MESH_BOX;
            q.color = COL_SKIN;
            if (k == 0) {
                set3(q.lo, -0.9f * w, -1.9f * h, -0.25f * w);
                set3(q.hi, 0.9f * w, 0, 0.25f * w);
            } else {
                set3(q.lo, -0.35f * w, -2.4f * h, -0.5f * w);
                set3(q.hi, 0.35f * w, 0, 0.5f * w);
            }
        }
    }

    // Accessory pieces of each fighter.
    switch (fighter) {
    case 0:  // Ravo: a flame crest
        piece(g, 52, 4, 3, 0.4f, 3.6f * head, 0, 0, 0, -25, MESH_CREST, COL_HAIR, -0.6f, 0, -0.9f, 2.2f, 2.6f,
              0.9f);
        break;
    case 1:  // Solen: two coat tails
        piece(g, 49, 1, 3, 1.3f * w, -0.6f * h, -1.0f * w, 0, 0, 12, MESH_BOX, COL_MAIN, -0.2f, -6.5f * h, -0.9f,
              0.2f, 0, 0.9f);
        piece(g, 50, 1, 3, 1.3f * w, -0.6f * h, 1.0f * w, 0, 0, 12, MESH_BOX, COL_MAIN, -0.2f, -6.5f * h, -0.9f,
              0.2f, 0, 0.9f);
        break;
    case 3: {  // Tamuron: the ring of beads behind his back, turned about a point before his chest
        // (its routine spins it from there; the rest pose is the spin's first pose).
        // The point is the spin's data, in model units: so is the ring's mesh.
        const float cx = 2.6f * w * RIG_SCALE + 1.76f, cy = 2.6f * ht * RIG_SCALE + 0.16f, r = 2.2f;
        piece(g, 49, 3, 3, -1.76f, -0.16f, 0, 0, 0, 0, MESH_RING, COL_TRIM, cx - 0.3f, cy - r, -r, cx + 0.3f, cy + r, r)
            .modelUnits = true;
        break;
    }
    case 5:  // Lirel: a long skirt and a ribbon chain from the back of the head
        g.part[5].lo[1] = -4.6f * h;
        g.part[5].lo[0] = 2.1f * w * hip;
        g.part[5].hi[0] = 3.4f * w * hip;
        g.part[5].rings = 4;
        piece(g, 56, 4, 3, 1.4f, 3.2f, 0, 0, 0, 15, MESH_BOX, COL_TRIM, -0.15f, -1.4f, -0.5f, 0.15f, 0, 0.5f);
        for (int i = 57; i <= 60; ++i)
            piece(g, i, i - 1, 3, 0, -1.4f, 0, 0, 0, 8, MESH_BOX, COL_TRIM, -0.15f, -1.4f, -0.45f, 0.15f, 0, 0.45f);
        break;
    case 6:  // Ondrei: translucent wings, 57 the left and 58 the right
        // His wing routine poses both parts on static sources; they start where
        // it puts them at rest (the wing meshes of player/anim/standin/AccessoryRig.h are
        // shaped for that place).
        for (int s = 0; s < 2; ++s) {
            RigPart& q = piece(g, 57 + s, 3, 6, -0.725f, -1.1f, 0.75f, 0, 0, 0, MESH_WING, COL_TRIM, 0, 0, -5.0f,
                               5.0f, 10.0f, 5.0f);
            q.modelUnits = true;  // the wing routine's places
            q.staticScale = true;
            q.scale = 1.0f;
        }
        break;
    case 7:  // Zhal: long hair and a coat (player/anim/standin/AccessorySwing.h)
        // Part 59 is posed by his win and lose tables, whose rest pose is zero: it
        // stands at the head's origin, its mesh (the hair's knot) where the hair starts.
        piece(g, 59, 4, 3, 0, 0, 0, 0, 0, 0, MESH_BOX, COL_HAIR, 0.5f, 2.8f, -1.1f, 1.6f, 3.7f, 1.1f);
        piece(g, 60, 59, 3, 1.2f, 3.0f, 0, 0, 0, 5, MESH_HAIR, COL_HAIR, -0.9f, -7.5f, -1.0f, 0.9f, 0, 1.0f);
        // The coat hangs behind the pelvis, turned half round like a cape.
        for (int i = 61; i <= 62; ++i)
            piece(g, i, 1, 3, 1.5f * w, 0.6f * h, 0, 0, 180, 0, MESH_BOX, COL_MAIN, -0.2f, -8.0f, -1.5f, 0.2f, 0,
                  1.5f);
        break;
    case 8: {  // Brond: a backpack and his attachment machines
        brondRig(g, w, ht, bulk, ua, fa, aw);
        break;
    }
    case 9:  // Ikarumi: the two ends of her scarf
        for (int s = 0; s < 2; ++s)
            piece(g, 53 + s, 3, 3, 1.7f * w, 4.2f * ht, (s == 0 ? -0.7f : 0.7f) * w, 0, 0, 18, MESH_BOX, COL_ACCENT,
                  -0.15f, -5.5f, -0.45f, 0.15f, 0, 0.45f);
        break;
    case 10:  // Nessa: two tails and two pointed ears
        for (int s = 0; s < 2; ++s) {
            const float z = s == 0 ? -0.7f : 0.7f;
            piece(g, 55 + s, 1, 3, 1.5f * w, -0.6f * h, z, 0, 0, 35, MESH_TAIL, COL_HAIR, -0.6f, -7.0f, -0.6f, 0.6f,
                  0, 0.6f)
                .rings = 5;
            // The ears hang along -y like cloth, so they are turned upright.
            piece(g, 57 + s, 4, 3, 0.2f, 3.3f * head, z * 1.6f, z * 40.0f, 0, 180, MESH_CREST, COL_SKIN, -0.4f, 0,
                  -0.2f, 0.4f, 1.6f, 0.2f);
        }
        break;
    case 12:  // Ylvane: a cape (56 outside, 57 inside) and cloth flaps on the legs
        // The cape hangs from the upper back, turned half round so that it faces
        // backward; the cloth meshes come from player/anim/standin/AccessoryRig.h.
        for (int s = 0; s < 2; ++s)
            piece(g, 56 + s, 3, 3, 1.9f * w, 4.2f * ht, 0, 0, 180, 0, MESH_BOX, COL_TRIM, -0.15f, -9.0f * h, -2.4f * w,
                  0.15f, 0, 2.4f * w);
        // A flap in front of each thigh (59 the first leg, 61 the second) and one
        // behind it (60, 62), turned half round.
        for (int s = 0; s < 2; ++s) {
            const int leg = s == 0 ? 12 : 15;
            const float lw = 1.05f * w + 0.15f;
            piece(g, 59 + 2 * s, leg, 3, -lw, 0.2f, 0, 0, 0, 0, MESH_BOX, COL_SECOND, -0.12f, -3.6f * h, -0.8f * w,
                  0.12f, 0, 0.8f * w);
            piece(g, 60 + 2 * s, leg, 3, lw, 0.2f, 0, 0, 180, 0, MESH_BOX, COL_SECOND, -0.12f, -3.6f * h, -0.8f * w,
                  0.12f, 0, 0.8f * w);
        }
        break;
    default:
        break;
    }
    // The "c" costume and Ondrei's extra forms carry shoulder plates.
    if (variant != RIG_PLAIN && fighter != 8) {
        for (int s = 0; s < 2; ++s) {
            const float z = s == 0 ? -1.0f : 1.0f;
            piece(g, 22 + s, s == 0 ? 6 : 9, 3, 0, 0.5f, z * 0.3f, 0, 0, 0, MESH_BOX, COL_TRIM, -1.1f * w, -1.2f,
                  -0.9f * w, 1.1f * w, 0.5f, 0.9f * w);
        }
    }
    addAccessoryRig(g);
    // Every pelvis's frame faces forward: the shots and the face check that
    // place their eyes in part 1 take its +x as the front.
    g.part[1].flags |= RIG_TURNED;
    return g;
}

// The scene part number (from 1) of part index p's mesh: meshes are written in
// part-index order. 0 when the part has no mesh.
constexpr int rigScenePart(const Rig& g, int p) {
    if (g.part[p].mesh == MESH_NONE) return 0;
    int n = 0;
    for (int i = 0; i <= p; ++i)
        if (g.part[i].mesh != MESH_NONE) ++n;
    return n;
}

}  // namespace standin

#include "player/anim/standin/AccessoryRig.h"
