// Stand-ins for the part display until it lands: scene parts are not drawn.
void NgrDrawScenePart(int) {}
void NgrDrawScenePartNSP(int) {}
