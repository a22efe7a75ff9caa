// A file for the document check's fixture to name.
#pragma once

struct SHOT_DATA {
    int speed;
};

void shotFly(SHOT_DATA* shot);
void shotFlyStraight(SHOT_DATA* shot);
