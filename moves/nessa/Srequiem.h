// The light pillar's sprites (Srequiem.cpp): the sparkles that fly into Nessa
// while she raises it (the fighter of their scene slot), the circle at her feet
// and the waves of light (both following the pillar's slot, owner words 0 and
// 1, and fading with its alpha, the slot's second private word), and
// initEffFunc, a shrinking glow following the slot's owner that fades in for 20
// frames and then out (nothing keeps one listed). A namespace: her fairy and
// her noise field have a kiraEffFunc too.
#pragma once

struct EFF_WORK;

namespace requiemFx {
void kiraEffFunc(EFF_WORK* e);
void circleEffFunc(EFF_WORK* e);
void waveEffFunc(EFF_WORK* e);
void initEffFunc(EFF_WORK* e);
}  // namespace requiemFx
