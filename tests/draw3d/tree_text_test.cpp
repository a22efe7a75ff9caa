// Part trees and motion trees (the interpreter, the text readers), the part text
// format (writer, reader, bad files), the part builder and the text scene
// description.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Tex3dfWriter.h"
#include "part_fixture.h"

namespace tree_text_test {

using namespace d3test;

namespace {

namespace fs = std::filesystem;

// Adds file helpers to PartTest for tests that feed text to the readers or check what the writers
// produce. dir() supplies the folder, write() fills it and read() brings a file back whole.
struct TreeTest : PartTest {
    // A fresh folder of this test's own under the temporary folder.
    fs::path dir() {
        // The folder carries suite and test name, so two tests never share files, and it is
        // emptied first so that nothing from an earlier run can satisfy a reader. A second call
        // within one test also deletes what that test has written so far, so a test that still
        // needs its files keeps the returned path.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fs::path d = fs::path(scenetest::tmpPath("text")) / (std::string(info->test_suite_name()) + "_" + info->name());
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }
    static void write(const fs::path& p, const std::string& text) {
        // Creating the parents lets a test name a subfolder such as tree/stand.mod directly. The
        // stream below is a temporary, so it is flushed and closed at the end of its statement and
        // a reader opened next sees the whole text.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p) {
        // Binary mode keeps newlines untranslated, so a comparison with a literal string is exact
        // to the byte on each platform.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// ---- the line reader ------------------------------------------------------------

TEST_F(TreeTest, CfgetsSkipsCommentsAndEmptyLinesButKeepsHashDollar) {
    // A line that starts with #$ comes back although it starts with #, while an indented # still
    // counts as a comment. Returned lines keep their leading blanks and their newline, and the
    // last line is returned even though the file ends without one.
    const fs::path p = dir() / "lines.txt";
    write(p, "# a comment\n\n   \t\n  #indented comment\n#$ kept\n  first word\n#\nlast");
    FILE* f = std::fopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[64];
    std::vector<std::string> got;
    while (NgruCfgets(line, sizeof line, f) != nullptr) got.emplace_back(line);
    std::fclose(f);
    EXPECT_EQ(got, (std::vector<std::string>{"#$ kept\n", "  first word\n", "last"}));
}

TEST_F(TreeTest, CfgetsDropsTheRestOfAnOverlongLine) {
    const fs::path p = dir() / "long.txt";
    write(p, std::string(100, 'x') + " tail\nnext\n");
    FILE* f = std::fopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    // Sixteen bytes hold 15 characters and the terminator. The other 85 x's and " tail" must be
    // consumed by the same call, or the second call would return a piece of the long line instead
    // of "next".
    char line[16];
    ASSERT_NE(NgruCfgets(line, sizeof line, f), nullptr);
    EXPECT_EQ(std::string(line), std::string(15, 'x'));
    ASSERT_NE(NgruCfgets(line, sizeof line, f), nullptr);
    EXPECT_EQ(std::string(line), "next\n");
    EXPECT_EQ(NgruCfgets(line, sizeof line, f), nullptr);
    std::fclose(f);
}

// ---- the interpreter ------------------------------------------------------------

std::vector<std::array<float, 16>> captured;

// Draw callback that records the current matrix at the moment a part is drawn. It has to copy,
// because later commands go on changing _transmtx. The list is shared by the tests, so clear it
// before a run.
void capture(int index, void*) {
    std::array<float, 16> m;
    std::memcpy(m.data(), _transmtx, sizeof(float) * 16);
    m[15] = float(index);  // the part index rides along in an element that stays 1
    captured.push_back(m);
}

// For the transforms, argument 0 takes the next unused constant and argument n takes params[n -
// 1]. For op 9 the argument is the part index itself, so {9, 4} draws part 4 and uses up no
// constant.
TEST_F(TreeTest, InterpreterTakesConstantsInOrderAndParametersByNumber) {
    const NGR_PART_COMMAND cmds[] = {
        {1, 0},   // push
        {3, 0},   // translate x by constant 0 (2)
        {5, 1},   // translate z by parameter 0 (-7)
        {9, 4},   // draw part 4
        {2, 0},   // pop
        {4, 0},   // translate y by constant 1 (3)
        {77, 5},  // unknown: nothing
        {10, 2},  // scale by parameter 1 (0.5)
        {9, 1},
        {6, 0},   // rotate x by a constant past the last: 0 degrees
        {9, 2},
    };
    const float constants[] = {2, 3};
    const float params[] = {-7, 0.5f};
    captured.clear();
    // The count of 2 bounds the constants. Translate x takes 2 and translate y takes 3, so the
    // rotation is the third to ask and must get 0 instead of reading past the array.
    NgrRunTreeCommands(cmds, int(std::size(cmds)), constants, 2, params, capture, nullptr);
    ASSERT_EQ(captured.size(), 3u);
    EXPECT_EQ(captured[0][12], 2.0f);
    EXPECT_EQ(captured[0][14], -7.0f);
    EXPECT_EQ(captured[0][15], 4.0f);
    // The pop also undid the z translation. The y translation stays 3 and is not halved, because
    // the later scale acts inside it: a command affects what is drawn after it, in the coordinates
    // set up so far.
    EXPECT_EQ(captured[1][12], 0.0f);  // popped
    EXPECT_EQ(captured[1][13], 3.0f);
    EXPECT_EQ(captured[1][0], 0.5f);
    EXPECT_EQ(captured[1][5], 0.5f);
    EXPECT_NEAR(captured[2][5], 0.5f, 1e-5);  // a turn of 0 degrees (within the cosine's accuracy)
    EXPECT_NEAR(captured[2][6], 0.0f, 1e-5);
    // One push and one pop leave the matrix stack at its starting level. A tree that ended deeper
    // would shift whatever is drawn next.
    EXPECT_EQ(_slevel, 0);
}

TEST_F(TreeTest, SceneTreesDrawTheirPartsUnderTheirCommands) {
    litByAmbientOnly();
    content::SceneTree t;
    // Push, move x by parameter 0, draw list entry 1 (part 2), pop, draw entry 0 (part 1). The
    // argument of op 9 indexes the tree's own parts list, so part 2 is drawn first, and entry 5 is
    // skipped without ending the tree.
    t.commands = {{1, 0}, {3, 1}, {9, 1}, {2, 0}, {9, 0}, {9, 5}};  // index 5 is past the list
    t.parts = {1, 2};
    t.paramCount = 1;
    load({squareAt(0, 0, 5), squareAt(0, 0, 6)}, 0, {t});
    const float params[1] = {1.0f};
    NgrDrawScenePartTree(scene | 1001, params);
    const auto v = triangleVertices();
    // Two squares of two triangles give 12 vertices, so the skipped entry added none. A square's
    // first corner lies at x = -1: moved by 1 it lands at 0 for part 2, and the pop leaves part 1
    // at -1.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].sx, screenX(0, 6));  // part 2 moved one unit right
    EXPECT_FLOAT_EQ(v[6].sx, screenX(-1, 5));
    EXPECT_EQ(_slevel, 0);

    // The environment-mapping variant maps only parts that are mapped already.
    NGR_PART* second = NgrGetScenePart(scene | 2);
    // Starting from texture 3 makes the change visible: after the call with -1 the mapped part
    // holds -1, while part 1, never mapped, must not gain the mapping bit.
    NgrSetPartEnvMapping(second, 3);
    clearRecords();
    NgrDrawScenePartTreeEnvMapping(scene | 1001, -1, params);
    EXPECT_EQ(second->texture_index[0], -1);
    EXPECT_EQ(NgrGetScenePart(scene | 1)->mapping & NGR_MAPPING_ENV, 0);
}

// ---- the part tree text format ------------------------------------------------------

TEST_F(TreeTest, PartTreeTextFormat) {
    const fs::path p = dir() / "body.mod";
    write(p,
          "# a tree\n"
          "{\n"
          "tx 1.5\n"
          "ry $1\n"
          "sx 2\n"
          "sy 3\n"     // dropped
          "sz $4\n"    // dropped
          "i p12\n"
          "tq 9\n"     // no axis: a slot that does nothing
          "}\n"
          "rz -45 ignored words\n"
          "i q3\n");
    NGR_PART_TREE* t = NgrReadPartTree(p.c_str());
    ASSERT_NE(t, nullptr);
    // Pairs of op and argument. $1 becomes argument 2, since 0 is kept for constants, and "i"
    // stores the position in the tree's part list, not the part number. The dropped sy and sz
    // lines leave no slot, whereas "tq" leaves an op 0.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {3, 0}, {7, 2}, {10, 0}, {9, 0},
                                                       {0, 0}, {2, 0}, {8, 0}, {9, 1}};
    ASSERT_EQ(t->command_num, int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t->command[i].op, expected[i].first) << i;
        EXPECT_EQ(t->command[i].arg, expected[i].second) << i;
    }
    // Constants are handed out in order as the commands run, so the 3 of "sy" and the 9 of "tq"
    // must not be stored. Either one would shift -45 away from the rz command it belongs to.
    ASSERT_EQ(t->const_num, 3);
    EXPECT_EQ(t->constant[0], 1.5f);
    EXPECT_EQ(t->constant[1], 2.0f);
    EXPECT_EQ(t->constant[2], -45.0f);
    ASSERT_EQ(t->part_num, 2);
    // Until a scene resolves them, the part entries hold numbers instead of usable parts, so they
    // are read back through NgrPartNumberOf. The letter before the number may be p or q.
    EXPECT_EQ(NgrPartNumberOf(t->part[0]), 12);
    EXPECT_EQ(NgrPartNumberOf(t->part[1]), 3);
    // The count is 1 although the parameter used is number 1, so it is not the highest index plus
    // one. Do not size a parameter array from it: $1 reads params[1].
    EXPECT_EQ(t->param_num, 1);
    captured.clear();
    NgrDrawPartTree(t, nullptr);  // unresolved part numbers are not drawn
    EXPECT_TRUE(triangleVertices().empty());
    NgrFreePartTree(t);
}

TEST_F(TreeTest, PartTreeReaderRefusesUnreadableLines) {
    const fs::path d = dir();
    // One bad line makes the reader return null for the whole file; no partial tree comes back.
    // Part numbers start at 1, so p0 is refused. The lines "i p1" are valid and leave the number
    // before them as the only cause of failure.
    const std::string bad[] = {
        "tx abc\n",
        "ry $\n",
        "ry $x\n",
        "ry $-1\n",
        "i\n",
        "i px\n",
        "i p0\n",
        // numbers no float holds: refused, never turned into an angle
        "rx 1e39\ni p1\n",
        "ry -inf\ni p1\n",
        "sx nan\ni p1\n",
        // words longer than any buffer are cut, not written past it
        "tx 1" + std::string(300, '0') + "\ni p" + std::string(300, '9') + "\n",
    };
    int n = 0;
    for (const std::string& text : bad) {
        const fs::path p = d / ("bad" + std::to_string(n++) + ".mod");
        write(p, text);
        EXPECT_EQ(NgrReadPartTree(p.c_str()), nullptr) << text;
    }
    EXPECT_EQ(NgrReadPartTree((d / "missing.mod").c_str()), nullptr);
}

// ---- the part text format -----------------------------------------------------------

TEST_F(TreeTest, WriterFormatIsExact) {
    content::ScenePart p = quadPart({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {255, 0, 7});
    p.textured = 1;
    p.textureIndex = {1, 1};
    // Three coordinate pairs serve four corners, and the second triangle lists them as 0 2 1. Its
    // last three numbers in the text therefore differ from its vertex indices 0 2 3, which shows
    // that the two sets are not mixed up.
    p.uvs = {{0, 0}, {256, 0}, {256, 256}};
    p.uvIndex = {{0, 1, 2}, {0, 2, 1}};
    NGR_PART* part = load(p, 1);
    const fs::path out = dir() / "quad.dtg";
    ASSERT_EQ(NgrWritePart(out.c_str(), part), 0);
    // The first triangle row holds the plane, the colour index and the texture index; the second
    // holds vertices, edges and coordinate pairs. The texture index reads 0 although the part was
    // built with 1, because loading turned it into a texture number. The plane's last term is a
    // negated zero, so its minus sign is part of the exact text.
    EXPECT_EQ(read(out),
              "#OPTIONS\n"
              "1 0 1 0\n"
              "#cube including this object\n"
              "   0.0000000    0.0000000    0.0000000\n"
              "   1.0000000    0.0000000    0.0000000\n"
              "   0.0000000    1.0000000    0.0000000\n"
              "   1.0000000    1.0000000    0.0000000\n"
              "   0.0000000    0.0000000    0.0000000\n"
              "   1.0000000    0.0000000    0.0000000\n"
              "   0.0000000    1.0000000    0.0000000\n"
              "   1.0000000    1.0000000    0.0000000\n"
              "#TRIANGLE data\n"
              "   2\n"
              "   5\n"
              " 0.000000  0.000000  1.000000 -0.000000    0    0\n"
              "   0    1    2    0    1    2    0    1    2\n"
              " 0.000000  0.000000  1.000000 -0.000000    0    0\n"
              "   0    2    3    2    3    4    0    2    1\n"
              "#Vertex Coordinate\n"
              "   4\n"
              "    0.000000     0.000000     0.000000\n"
              "    1.000000     0.000000     0.000000\n"
              "    1.000000     1.000000     0.000000\n"
              "    0.000000     1.000000     0.000000\n"
              "#Color Table\n"
              "   1\n"
              "255   0   7\n"
              "#Texture coordinate\n"
              "   3\n"
              "    0.000000     0.000000\n"
              "  256.000000     0.000000\n"
              "  256.000000   256.000000\n");
    // This second call of dir() empties the folder, so no/such cannot exist. The writer does not
    // create missing folders; it reports -1.
    EXPECT_EQ(NgrWritePart((dir() / "no" / "such" / "folder.dtg").c_str(), part), -1);
}

// Compares two parts field by field, with a tolerance of 1e-6 because the text keeps six or seven
// decimals. The count checks are ASSERTs so that the loops after them never index past the shorter
// part. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSameParts(const NGR_PART& a, const NGR_PART& b) {
    EXPECT_EQ(a.color_flag, b.color_flag);
    EXPECT_EQ(a.shading, b.shading);
    EXPECT_EQ(a.textured, b.textured);
    EXPECT_EQ(a.mapping, b.mapping);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.bbox[i][k], b.bbox[i][k], 1e-6);
    ASSERT_EQ(a.triangle_num, b.triangle_num);
    EXPECT_EQ(a.edge_num, b.edge_num);
    for (int t = 0; t < a.triangle_num; ++t) {
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(a.plane[t][k], b.plane[t][k], 1e-6);
        EXPECT_EQ(a.color_index[t], b.color_index[t]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a.vertex_index[t][k], b.vertex_index[t][k]);
            // The optional arrays are compared only when the flags say they are in use. A flat
            // part may have no normal indices at all (NgrMakePart leaves the pointer null), so
            // reading them unconditionally could dereference null.
            if (a.shading == 1) {
                EXPECT_EQ(a.normal_index[t][k], b.normal_index[t][k]);
            }
            if (a.textured) {
                EXPECT_EQ(a.uv_index[t][k], b.uv_index[t][k]);
            }
        }
        if (a.textured && !(a.mapping & NGR_MAPPING_ENV)) {
            EXPECT_EQ(a.texture_index[t], b.texture_index[t]);
        }
    }
    // An environment-mapped part is compared by its first texture entry alone, the one that
    // NgrSetPartEnvMapping sets, and not triangle by triangle.
    if (a.mapping & NGR_MAPPING_ENV) {
        EXPECT_EQ(a.texture_index[0], b.texture_index[0]);
    }
    ASSERT_EQ(a.vertex_num, b.vertex_num);
    for (int i = 0; i < a.vertex_num; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.vertex[i][k], b.vertex[i][k], 1e-6);
    ASSERT_EQ(a.color_num, b.color_num);
    EXPECT_EQ(std::memcmp(a.color, b.color, size_t(3 * a.color_num)), 0);
    ASSERT_EQ(a.normal_num, b.normal_num);
    for (int i = 0; i < a.normal_num; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.normal[i][k], b.normal[i][k], 1e-6);
    ASSERT_EQ(a.uv_num, b.uv_num);
    for (int i = 0; i < a.uv_num; ++i)
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(a.uv[i][k], b.uv[i][k], 1e-6);
}

TEST_F(TreeTest, WriterThenReaderRoundTrip) {
    content::ScenePart smooth = squareAt(0.25f, -0.5f, 5);
    smooth.shading = 1;
    smooth.normals = {{0, 0, 1}, {0.6f, 0, 0.8f}};
    // The -1 entry must survive the trip through text as a negative number. The two triangles also
    // differ in colour, texture and coordinate indices, so swapped rows would be noticed.
    smooth.normalIndex = {{1, 0, 1}, {-1, 0, 0}};
    smooth.textured = 1;
    smooth.textureIndex = {1, 0};
    smooth.uvs = {{0, 0}, {256, 0}, {256, 256}, {0.5f, 128.25f}};
    smooth.uvIndex = {{0, 1, 2}, {0, 2, 3}};
    smooth.colors = {{200, 100, 40}, {1, 2, 3}};
    smooth.colorIndex = {0, 1};
    content::finishPart(smooth);
    content::ScenePart flat = squareAt(2, 1, 3, {9, 8, 7});
    content::ScenePart env = squareAt(0, 0, 4);
    const auto parts = load({smooth, flat, env}, 1);
    NgrSetPartEnvMapping(parts[2], 5);

    const fs::path d = dir();
    int n = 0;
    for (NGR_PART* original : parts) {
        SCOPED_TRACE(n);
        const fs::path file = d / ("part" + std::to_string(n++) + ".dtg");
        ASSERT_EQ(NgrWritePart(file.c_str(), original), 0);
        NGR_PART back;
        // The junk fill proves that the reader sets the fields compared below by itself. With a
        // zeroed struct, a flag or pointer it forgot would pass for a valid 0 or null.
        std::memset(&back, 0xCD, sizeof back);
        ASSERT_EQ(NgrReadPart(file.c_str(), &back), 0);
        EXPECT_EQ(back.edge_index, nullptr);  // text parts keep no edge triples
        expectSameParts(*original, back);
        // The part read back draws as the original does.
        clearRecords();
        NgrDispPart(original);
        const auto first = triangleVertices();
        clearRecords();
        NgrDispPart(&back);
        const auto second = triangleVertices();
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_NEAR(first[i].sx, second[i].sx, 1e-3);
            EXPECT_EQ(first[i].color, second[i].color);
            EXPECT_NEAR(first[i].tu, second[i].tu, 1e-6);
        }
        // The struct lives on the stack, so this releases only the arrays the reader allocated. It
        // has to come after the drawing, which still uses them.
        NgrFreePart(&back);
    }
}

TEST_F(TreeTest, PartReaderRaisesTheLoadedMaxima) {
    content::ScenePart big = squareAt(0, 0, 5);
    // The added vertices belong to no triangle, yet they count: the maximum follows the size of
    // the vertex array and not the vertices drawn.
    big.vertices.resize(30, {0, 0, -5});
    content::finishPart(big);
    NGR_PART* part = load(big);
    const fs::path file = dir() / "big.dtg";
    ASSERT_EQ(NgrWritePart(file.c_str(), part), 0);
    NgrResetScene();
    // The reset puts the maximum back to 0, so the 30 seen after reading can come only from
    // NgrReadPart and not from the earlier load.
    EXPECT_EQ(_ngr_max_vertex, 0);
    NGR_PART back{};
    ASSERT_EQ(NgrReadPart(file.c_str(), &back), 0);
    EXPECT_EQ(_ngr_max_vertex, 30);
    NgrFreePart(&back);
}

// Each file is the minimal valid part below with one line changed.
TEST_F(TreeTest, PartReaderRefusesBadFiles) {
    // In order: flags, eight box corners, triangle and edge counts, the triangle's two rows, then
    // vertices, colours and coordinate pairs, each list after its count. It has no # headings,
    // which shows that the reader does not need them.
    const std::string good =
        "1 0 1 0\n"
        "0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n"
        "1\n3\n"
        "0 0 1 5 0 1\n"
        "0 1 2 0 1 2 0 1 2\n"
        "3\n0 0 -5\n1 0 -5\n0 1 -5\n"
        "1\n255 255 255\n"
        "3\n0 0\n1 0\n0 1\n";
    const fs::path d = dir();
    {
        // The unchanged text must load first. Otherwise a mistake in it would make all the cases
        // below fail to load for the wrong reason and still pass.
        write(d / "good.dtg", good);
        NGR_PART p{};
        ASSERT_EQ(NgrReadPart((d / "good.dtg").c_str(), &p), 0);
        NgrFreePart(&p);
    }
    struct Case {
        const char* name;
        std::string from, to;
    };
    // Only the first match is replaced, so the search text includes enough of its surroundings to
    // hit the right line. "3\n0 0 -5" picks the vertex count, where a bare 3 would hit the edge
    // count above it.
    const Case cases[] = {
        {"vertex index out of range", "0 1 2 0 1 2 0 1 2", "0 1 3 0 1 2 0 1 2"},
        {"negative vertex index", "0 1 2 0 1 2 0 1 2", "0 -1 2 0 1 2 0 1 2"},
        {"uv index out of range", "0 1 2 0 1 2 0 1 2", "0 1 2 0 1 2 0 1 3"},
        {"missing uv indices", "0 1 2 0 1 2 0 1 2", "0 1 2 0 1 2"},
        {"colour index out of range", "0 0 1 5 0 1", "0 0 1 5 1 1"},
        {"missing texture index", "0 0 1 5 0 1", "0 0 1 5 0"},
        {"textured neither 0 nor 1", "1 0 1 0", "1 0 2 0"},
        {"mapped but untextured", "1 0 1 0", "1 0 0 2"},
        {"flag out of range", "1 0 1 0", "1 300 1 0"},
        {"negative vertex count", "3\n0 0 -5", "-3\n0 0 -5"},
        {"cut short", "3\n0 0\n1 0\n0 1\n", "3\n0 0\n"},
        {"colour channel out of range", "255 255 255", "255 256 255"},
        {"unreadable number", "1 0 -5\n0 1 -5", "1 zero -5\n0 1 -5"},
        {"triangle count too large", "1\n3\n", "40000\n3\n"},
        {"a vertex too far for a float", "1 0 -5\n0 1 -5", "1 0 -5e39\n0 1 -5"},
        {"a plane of no number", "0 0 1 5 0 1", "0 nan 1 5 0 1"},
        {"an infinite uv", "3\n0 0\n1 0\n0 1\n", "3\n0 0\ninf 0\n0 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const fs::path file = d / "bad.dtg";
        write(file, text);
        NGR_PART p;
        // Because the struct starts as junk, the null pointer and zero count checked below must
        // have been written by the reader. A caller therefore finds an empty part after a failure
        // and not stray pointers.
        std::memset(&p, 0xCD, sizeof p);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(NgrReadPart(file.c_str(), &p), -1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("bad.dtg"), std::string::npos) << err;
        EXPECT_EQ(p.vertex, nullptr);
        EXPECT_EQ(p.triangle_num, 0);
    }
    NGR_PART p{};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrReadPart((d / "missing.dtg").c_str(), &p), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.dtg"), std::string::npos);
}

// ---- the part builder ---------------------------------------------------------------

TEST_F(TreeTest, MakePartFansPolygonsNumbersEdgesAndBoxesTheVertices) {
    // A pentagon (0 1 2 3 4) and a quad (0 4 5 6) sharing the edge 0-4.
    const float vertex[7][3] = {{0, 0, -5}, {2, 0, -5}, {3, 1, -5}, {1, 3, -5}, {-1, 1, -5}, {-2, -1, -6}, {-1, -2, -4}};
    // A polygon is its corner count, its colour index and then its vertices: 5, 1, 0 1 2 3 4 is a
    // pentagon in colour 1. The normal and uv index lists hold one entry per corner and no
    // headers, 5 + 4 = 9, so their offsets differ from those here.
    const int32_t polygons[] = {5, 1, 0, 1, 2, 3, 4,   //
                                4, 0, 0, 4, 5, 6};
    const float faceNormal[2][3] = {{0, 0, 1}, {0, 0.6f, 0.8f}};
    const float colour[2][3] = {{1.0f, 0.5f, 0.0f}, {0.2f, 1.5f, -0.1f}};
    // One slot per polygon. The pentagon's slot 1 leads to slotTexture[1], which is 42. Slot 0
    // means no texture, so the -7 stored there must never show up in the part.
    const uint8_t slots[2] = {1, 0};
    const int32_t normalIndex[9] = {0, 1, 0, 1, 0, -1, 0, 0, 0};
    const float normals[2][3] = {{0, 0, 1}, {0, 1, 0}};
    const int32_t uvIndex[9] = {0, 1, 2, 0, 1, 0, 0, 0, 0};
    const float uvs[3][2] = {{0, 0}, {256, 0}, {0, 256}};
    const int32_t slotTexture[2] = {-7, 42};
    NGR_PART_DFILE desc{};
    desc.vertex_num = 7;
    desc.vertex = vertex;
    desc.polygon_num = 2;
    desc.polygon = polygons;
    desc.face_normal = faceNormal;
    desc.option = NGR_DFILE_COLORED | NGR_DFILE_SMOOTH | NGR_DFILE_TEXTURED;
    desc.color_num = 2;
    desc.color = colour;
    desc.texture_slot = slots;
    desc.normal_index = normalIndex;
    desc.normal_num = 2;
    desc.normal = normals;
    desc.uv_index = uvIndex;
    desc.uv_num = 3;
    desc.uv = uvs;
    desc.slot_num = 2;
    desc.slot_texture = slotTexture;

    NGR_PART p;
    ASSERT_EQ(NgrMakePart(&desc, &p), 0);
    EXPECT_EQ(p.color_flag, 1);
    EXPECT_EQ(p.shading, 1);
    EXPECT_EQ(p.textured, 1);
    EXPECT_EQ(p.mapping, 0);
    ASSERT_EQ(p.triangle_num, 5);  // 3 + 2
    // A polygon of n corners becomes n - 2 triangles around its first corner: 0 1 2, 0 2 3 and 0 3
    // 4 for the pentagon. Colour, texture and plane are repeated for each triangle of the fan.
    const int16_t tris[5][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 6}};
    // Edges numbered in order of first use, shared ones found in either direction.
    const int16_t edges[5][3] = {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}, {8, 9, 10}};
    for (int t = 0; t < 5; ++t)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.vertex_index[t][k], tris[t][k]) << t;
            EXPECT_EQ(p.edge_index[t][k], edges[t][k]) << t;
        }
    // Five triangles have 15 sides, and four of them are met again: 0-2 and 0-3 inside the
    // pentagon, 0-4 between the polygons and 0-5 inside the quad. That leaves 11 edges.
    EXPECT_EQ(p.edge_num, 11);
    EXPECT_EQ(p.color_index[0], 1);
    EXPECT_EQ(p.color_index[4], 0);
    EXPECT_FLOAT_EQ(p.plane[0][3], 5.0f);               // -(n . first vertex)
    EXPECT_FLOAT_EQ(p.plane[3][3], 0.6f * 0 + 0.8f * 5);
    EXPECT_EQ(p.texture_index[0], 42);
    EXPECT_EQ(p.texture_index[3], -1);                  // slot 0: none
    // Corner data follows the fan. Triangle 1 uses pentagon corners 0, 2 and 3, so its second
    // entry is uvIndex[2], which is 2. The quad has no texture, so its entries are -1 whatever the
    // list holds.
    EXPECT_EQ(p.uv_index[1][1], 2);
    EXPECT_EQ(p.uv_index[2][2], 1);
    EXPECT_EQ(p.uv_index[3][0], -1);
    EXPECT_EQ(p.normal_index[2][1], 1);
    // One corner of the quad has normal index -1, and that makes the whole quad flat: its other
    // three indices are ignored too, and all its corners use the face normal added at index 2.
    ASSERT_EQ(p.normal_num, 3);                         // the quad's face normal appended
    for (int t = 3; t < 5; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.normal_index[t][k], 2);
    EXPECT_FLOAT_EQ(p.normal[2][1], 0.6f);
    // Colours rounded and clamped.
    EXPECT_EQ(p.color[0][0], 255);
    EXPECT_EQ(p.color[0][1], 128);
    EXPECT_EQ(p.color[1][0], 51);
    EXPECT_EQ(p.color[1][1], 255);
    EXPECT_EQ(p.color[1][2], 0);
    // Box corner i: x from the maximum when bit 0 is set, y bit 1, z bit 2.
    EXPECT_FLOAT_EQ(p.bbox[0][0], -2);
    EXPECT_FLOAT_EQ(p.bbox[0][1], -2);
    EXPECT_FLOAT_EQ(p.bbox[0][2], -6);
    EXPECT_FLOAT_EQ(p.bbox[7][0], 3);
    EXPECT_FLOAT_EQ(p.bbox[7][1], 3);
    EXPECT_FLOAT_EQ(p.bbox[7][2], -4);
    EXPECT_FLOAT_EQ(p.bbox[5][0], 3);
    EXPECT_FLOAT_EQ(p.bbox[5][1], -2);
    EXPECT_FLOAT_EQ(p.bbox[5][2], -4);

    // It draws (the untextured triangles without reading uv index -1).
    litByAmbientOnly();
    NgrDispPartNSP(&p);
    EXPECT_EQ(triangleVertices().size(), 15u);
    NgrFreePart(&p);

    // Uncoloured: one white colour, every colour index 0.
    desc.option = 0;
    // The descriptor still points to colours, normals and coordinates; the option bits alone
    // decide whether they are used. The part was freed just before, because NgrMakePart fills the
    // struct anew.
    ASSERT_EQ(NgrMakePart(&desc, &p), 0);
    EXPECT_EQ(p.color_num, 1);
    EXPECT_EQ(p.color[0][0] & p.color[0][1] & p.color[0][2], 255);
    EXPECT_EQ(p.color_index[0], 0);
    EXPECT_EQ(p.normal_index, nullptr);
    NgrFreePart(&p);

    // Indices that do not fit are refused.
    const int32_t badPolygons[] = {3, 0, 0, 1, 7, 4, 0, 0, 4, 5, 6};
    desc.polygon = badPolygons;
    ASSERT_EQ(NgrMakePart(&desc, &p), -1);
    EXPECT_EQ(p.vertex, nullptr);
}

// ---- motion trees ---------------------------------------------------------------------

TEST_F(TreeTest, MotionTreeReadsItsPartsAndDrawsThem) {
    litByAmbientOnly();
    const auto parts = load({squareAt(0, 0, 5), squareAt(0, 0, 6, {1, 2, 3})});
    const fs::path d = dir();
    ASSERT_EQ(NgrWritePart((d / "body.dtg").c_str(), parts[0]), 0);
    ASSERT_EQ(NgrWritePart((d / "arm.dtg").c_str(), parts[1]), 0);
    // A motion tree names part files instead of numbers: "body." in the given folder is body.dtg.
    // The word after it is an option, where "a" sets the NGR_MAPPING_AA bits and "B" leaves them
    // clear.
    write(d / "figure.txt",
          "{\n"
          "tx $0\n"
          "i body. a\n"
          "}\n"
          "i arm. B\n");
    NGR_MOTION_TREE* t = NgrReadMotionTree((d / "figure.txt").c_str(), d.c_str());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->part_num, 2);
    EXPECT_EQ(t->command_num, 5);
    EXPECT_EQ(t->param_num, 1);
    EXPECT_EQ(t->part[0].mapping & NGR_MAPPING_AA, NGR_MAPPING_AA);
    EXPECT_EQ(t->part[1].mapping & NGR_MAPPING_AA, 0);
    const float params[1] = {-1};
    NgrDispMotionTree(t, params);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 12u);
    // Parameter 0 moves the body's first corner from -1 to -2. The arm comes after the closing
    // brace, so it stays at -1.
    EXPECT_FLOAT_EQ(v[0].sx, screenX(-2, 5));
    EXPECT_FLOAT_EQ(v[6].sx, screenX(-1, 6));
    EXPECT_EQ(redOf(v[6].color), 1u);
    NgrFreeMotionTree(t);
    NgrFreeMotionTree(nullptr);

    // The first part loads and the second cannot, and the result is still null: a motion tree is
    // returned with all its parts or not at all.
    write(d / "broken.txt", "i body. a\ni leg.\n");  // leg.dtg does not exist
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrReadMotionTree((d / "broken.txt").c_str(), d.c_str()), nullptr);
    ::testing::internal::GetCapturedStderr();
}

// ---- the text scene description ------------------------------------------------------

TEST_F(TreeTest, TextSceneDescriptionLoadsPartsTreesAndTextures) {
    litByAmbientOnly();
    content::ScenePart textured = squareAt(0, 0, 5);
    textured.textured = 1;
    textured.textureIndex = {2, 1};
    textured.uvs = {{0, 0}};
    textured.uvIndex = {{0, 0, 0}, {0, 0, 0}};
    const auto parts = load({textured, squareAt(0, 0, 6)}, 2);
    // Scene 0 holds the originals; texture numbers 0 and 1 are its textures.
    const fs::path d = dir();
    // NgrWritePart does not create folders, so this one must exist first. The scene text gives
    // bare names, and the loader looks for them in part, tree and texture beside the scene file.
    fs::create_directories(d / "part");
    // Write the parts with file texture indices (1-based), as a text source has them.
    parts[0]->texture_index[0] = 2;
    parts[0]->texture_index[1] = 1;
    ASSERT_EQ(NgrWritePart((d / "part" / "plate.dtg").c_str(), parts[0]), 0);
    ASSERT_EQ(NgrWritePart((d / "part" / "back.dtg").c_str(), parts[1]), 0);
    write(d / "tree" / "stand.mod", "{\ntz -1\ni p2\n}\ni p1\n");
    for (const char* name : {"red", "blue"}) {
        content::Texture3df tex;
        tex.largeSide = tex.smallSide = 8;
        tex.texels.assign(64, name[0] == 'r' ? 0xFC00 : 0x801F);
        const auto bytes = content::write3df(tex);
        write(d / "texture" / (std::string(name) + ".3df"), std::string(bytes.begin(), bytes.end()));
    }
    write(d / "scene.txt",
          "# the scene\n"
          "$PARTS\n2\nplate 1\nback 2\n"
          "$TREE\n1\nstand\n"
          "$TEXTURE\n2 2\nblue 2 0\nred 1 0\n");
    const int s = NgrReadSceneInf((d / "scene.txt").c_str());
    // The scene's index sits above bit 24, and the low bits select an item in it: parts from 1,
    // trees from 1001, textures from 2001. The result is combined with those numbers below.
    ASSERT_EQ(s, 1 << 24);
    NGR_PART* plate = NgrGetScenePart(s | 1);
    ASSERT_NE(plate, nullptr);
    // Texture indices became the new scene's texture numbers (red is 2, blue 3).
    EXPECT_EQ(NgrGetSceneTextureID(s | 2001), 2);
    EXPECT_EQ(NgrGetSceneTextureID(s | 2002), 3);
    EXPECT_EQ(plate->texture_index[0], 3);
    EXPECT_EQ(plate->texture_index[1], 2);
    NGR_PART_TREE* tree = NgrGetScenePartTree(s | 1001);
    ASSERT_NE(tree, nullptr);
    // Loading the scene replaced the part numbers with the scene's own parts, in the order the
    // tree file mentions them: p2 first, then p1.
    EXPECT_EQ(tree->part[0], NgrGetScenePart(s | 2));
    EXPECT_EQ(tree->part[1], plate);
    clearRecords();
    NgrDrawScenePartTree(s | 1001, nullptr);
    EXPECT_EQ(triangleVertices().size(), 12u);
    EXPECT_EQ(NgrSceneTextureNum(1), 2);

    // An unknown section word ends the load.
    write(d / "wrong.txt", "$PARTS\n1\nplate 1\n$MUSIC\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrReadSceneInf((d / "wrong.txt").c_str()), -1);
    // The test matches the message as the loader spells it, so changing that text means changing
    // this line too.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Illigal command in"), std::string::npos);
    // A table position named twice, or none at all, is refused.
    write(d / "twice.txt", "$TEXTURE\n2 2\nred 1 0\nblue 1 0\n");
    // The first number after $TEXTURE counts the lines, the second the table positions. Here one
    // line fills position 1 of 2, and the gap is refused.
    write(d / "hole.txt", "$TEXTURE\n1 2\nred 1 0\n");
    write(d / "outside.txt", "$PARTS\n1\nplate 1\n$TEXTURE\n1 1\nred 1 0\n");  // plate names texture 2
    // absent.txt is never written, so the list also covers a scene file that cannot be opened.
    for (const char* name : {"twice.txt", "hole.txt", "outside.txt", "absent.txt"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(NgrReadSceneInf((d / name).c_str()), -1) << name;
        ::testing::internal::GetCapturedStderr();
    }
    // Five loads failed after the good one, and the count is still 2. A failed load must not leave
    // a scene behind, even when, as in outside.txt, its part was listed before the error showed.
    EXPECT_EQ(NgrSceneCount(), 2);
}

}  // namespace

}  // namespace tree_text_test
