// Dorak's effect-model parts: the execution's panel (part 4 of the common
// set), six of which fold in around him while his construct charges.
#pragma once

namespace content {

class Mesh;
class TextureBank;

// Part 4 of emcommon.bin: a square panel of electric glass, two units across,
// facing -z, drawn from both sides and unlit.
void executionPanelPart(Mesh& m, TextureBank& bank);

}  // namespace content
