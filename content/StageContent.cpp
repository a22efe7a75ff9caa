// The table of stand-in stages, each a scene file and its texture animation,
// and the writing of them; every stage's scene is a file of content/stages/,
// built with the kit of content/stages/StageKit.h.
#include "content/StageContent.h"

#include <string>
#include <vector>

#include "content/ContentShared.h"
#include "content/SceneWriter.h"
#include "content/stages/StageKit.h"
#include "content/stages/Stages.h"
#include "stage/haikeiData.h"

namespace content {

namespace stagekit {
namespace {

// The order here is the order in which the files are listed and written. Lookups return the first
// match, so file names have to stay distinct across the entries.
const StageDef kStages[] = {
    bg2Stage(),
    bg3Stage(),
    bg5Stage(),
    bg6Stage(),
    bg7Stage(),
    bg8Stage(),
    bg9Stage(),
    bg10Stage(),
    bg12Stage(),
    bg13Stage(),
    bg14Stage(),
    bg15Stage(),
    bg16Stage(),
};

// Linear search by scene name, or by texture-animation name when texAnim is set. A stage without
// an animation has a null texAnimFile, which is replaced before the comparison because a
// std::string must not be compared with a null pointer.
const StageDef* defOf(const std::string& name, bool texAnim) {
    for (const StageDef& d : kStages)
        if (name == (texAnim ? (d.texAnimFile ? d.texAnimFile : "") : d.file)) return &d;
    return nullptr;
}

}  // namespace
}  // namespace stagekit

Scene stageScene(const std::string& fileName) {
    const stagekit::StageDef* d = stagekit::defOf(fileName, false);
    return d ? d->scene() : Scene{};
}

std::vector<SceneTexture> stageTexAnimFrames(const std::string& fileName) {
    const stagekit::StageDef* d = stagekit::defOf(fileName, true);
    if (!d || !d->scripts) return {};
    // Each frame id the scripts name, painted for its script's target.
    std::vector<SceneTexture> frames;
    // Indexed by frame id minus 2000, so id 2001 uses slot 1; a target of 0 means that no script
    // names the frame.
    std::vector<int> target(4096, 0), index(4096, 0), count(4096, 0);
    // Starting at frameMinimum pads the list to that length even when the scripts stop at a lower
    // id.
    int last = d->frameMinimum;
    for (int k = 0; d->scripts[k]; ++k) {
        const std::vector<int> ids = stagekit::scriptFrames(d->scripts[k]);
        for (size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i] - 2000;
            if (id <= 0 || id >= 4096) continue;
            // The value of the script's first entry is taken as the target texture. If two scripts
            // name the same id, the later one overwrites the slot.
            target[size_t(id)] = d->scripts[k][0].value - 2000;
            index[size_t(id)] = int(i);
            count[size_t(id)] = int(ids.size());
            last = std::max(last, id);
        }
    }
    for (int id = 1; id <= last; ++id) {
        bool alpha = false;
        if (target[size_t(id)] > 0) {
            const int t = target[size_t(id)];
            const Canvas c = d->frame(t, index[size_t(id)], count[size_t(id)]);
            // The format follows the texture the frame is copied over.
            alpha = d->animAlpha && size_t(t) < d->animAlpha->size() && (*d->animAlpha)[size_t(t)];
            frames.push_back(toTexture(c, alpha));
        } else if (d->extraFrame) {
            const Canvas c = d->extraFrame(id + 2000, alpha);
            frames.push_back(toTexture(c, alpha));
        } else {
            // An id that nothing paints still takes its place, since the list is positional:
            // element 0 is frame 2001, element 1 is 2002.
            frames.push_back(toTexture(Canvas(8, 8, rgb(64, 64, 64)), false));
        }
    }
    return frames;
}

std::vector<std::string> stageFileNames() {
    std::vector<std::string> out;
    for (const stagekit::StageDef& d : stagekit::kStages) {
        out.emplace_back(d.file);
        if (d.texAnimFile) out.emplace_back(d.texAnimFile);
    }
    return out;
}

bool writeStageContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    for (const stagekit::StageDef& d : stagekit::kStages) {
        // The first failed save ends the run; files saved before it are not removed here.
        if (!bin.save(d.file, writeScene(d.scene(), Compression::Whole), err)) return false;
        if (d.texAnimFile &&
            !bin.save(d.texAnimFile, writeMultiTexture(stageTexAnimFrames(d.texAnimFile), Compression::Whole), err))
            return false;
    }
    return true;
}

}  // namespace content
