// The camera's path records and shot tables: the eye paths of the victory,
// defeat, neutral, story talk and story clear shots, relative to their fighter
// in its own frame (it faces -x, y up, its right hand at -z; arena units), and
// the tables that pick them by fighter, shot kind and episode.
//
// Victory paths drop or sweep in from afar and settle on a close three-quarter
// view; defeat and talk shots hold a fixed eye; story clear shots circle in from
// high above. Every eye stays outside the fighter's body and above its feet.
// The talk records left all zero are not used by the story tables.
#include "stage/cameraPath.h"

#include <cstring>

namespace {

// A record: look offset, then its points (speed 100, quadratic curve).
constexpr CAMERA_PATH R(int lx, int ly, int lz, int n, CAMERA_POINTS points) {
    // Each record passes 0 for the count and n overwrites it. Since points is taken by value, only
    // this copy changes, and the 7, 4, 3 or 1 typed after the look offset is what lands in the
    // table. Nothing compares n with the points listed, so adding or removing a point means
    // changing n as well. With three points listed and n = 4, the count would take in a
    // zero-filled fourth point at {0, 0, 0}; with n = 2 it would leave out the last one.
    points.count = n;
    // The values fill CAMERA_PATH by position, so this order must follow the member order of the
    // struct. For winCamera11, R(-80, 100, 5, 7, ...) gives 100, then 0, then the look offset
    // {-80, 100, 5} and seven points. The first two values are the same for each record built
    // here, so a shot that needs another speed needs a new parameter or its own initializer.
    return CAMERA_PATH{100, 0, {lx, ly, lz}, points};
}

}  // namespace

namespace {

// The records by name, in their order.
enum : int {
    // The enumerators count up from 0, and each is the index of its record in cameraPathData and
    // of its text in kPathNames. Inserting, removing or moving one shifts all that follow, so the
    // three lists must change together: an extra name after winCamera14 (3) would make winCamera21
    // 5 while its record stayed at 4. winCamera11 has a path of its own, with first eye {500,
    // 2500, -500} and a look offset of 5 in z, where the other victory records look at z 0.
    winCamera11, winCamera12, winCamera13, winCamera14, winCamera21,
    // Most victory records with the same last digit share one path shape, scaled per fighter and
    // turned around y. winCamera32 starts at height 1900, 900 away in the x-z plane; winCamera22
    // starts at {-931, 1995, 164}, which is 1900 * 1.05 high and about 945 away, again 1.05 times.
    // A change to the shape of one shot therefore has to be scaled and turned for the other
    // fighters if they are to stay alike.
    winCamera22, winCamera23, winCamera24, winCamera31, winCamera32,
    // The 4x records are the shared shapes at 0.94: winCamera41 starts at height 2162 (2300 *
    // 0.94), winCamera42 at 1786 (1900 * 0.94) and winCamera43 at 470 (500 * 0.94). The unscaled
    // heights can be read from the 3x records, which makes those the handy reference when a value
    // has to be checked.
    winCamera33, winCamera34, winCamera41, winCamera42, winCamera43,
    // winCamera44 starts far out in front at {-2441, 526, 128}, about 2444 away, which is 2600 *
    // 0.94. The 5x records use 1.08, so their start heights are 2484, 2052, 540 and 605 against
    // 2300, 1900, 500 and 560. In the second, third and fourth of them the look height grows too,
    // for example from 120 to 130 in winCamera52.
    winCamera44, winCamera51, winCamera52, winCamera53, winCamera54,
    // The 6x records are scaled by 0.95 and start at heights 2185, 1805, 475 and 532. winCamera71
    // begins the unscaled set of the seventh fighter: its heights equal those of winCamera31, 2300
    // at the start and 40 at the end, and only the turn around y differs, {580, 2300, -391}
    // against {552, 2300, -431}.
    winCamera61, winCamera62, winCamera63, winCamera64, winCamera71,
    // The 7A records follow directly after winCamera74 at index 28, so the seventh fighter takes
    // twelve victory entries where the others take four. An index can't be computed as fighter * 4
    // + shot beyond that point: winCamera81 is 36, not 28. winCamera7A1 to winCamera7A4 hold the
    // same values as winCamera51 to winCamera54, but they are separate records, and changing one
    // set leaves the other as it was.
    winCamera72, winCamera73, winCamera74, winCamera7A1, winCamera7A2,
    // The 7B records have the same scale as the 7A ones, 1.08, and differ by a turn of about 14
    // degrees around y. winCamera7A2 starts at {-940, 2052, 246} and winCamera7B2 at {-972, 2052,
    // 11}: the height is equal and both lie about 972 away in the x-z plane. In winDemoCamera1 the
    // 7A set fills kinds 6 to 9 and the 7B set kinds 10 to 13 of Ondrei's row.
    winCamera7A3, winCamera7A4, winCamera7B1, winCamera7B2, winCamera7B3,
    // The 8x records are scaled by 1.02, with start heights 2346, 1938, 510 and 571. Zhal's row of
    // winDemoCamera1 puts winCamera81 at both kinds 10 and 11, so winCamera82 and winCamera83 come
    // one kind later than in the other rows and winCamera84 appears only at kinds 4 and 9.
    winCamera7B4, winCamera81, winCamera82, winCamera83, winCamera84,
    // The 9x records have the largest scale, 1.10: winCamera91 starts at height 2530, winCamera92
    // at 2090, winCamera93 at 550 and winCamera94 at 616. From winCameraA1 on, letters carry on
    // the fighter numbering, so winCameraA1 belongs to the row after winCamera9x and is not
    // related to winCamera7A1, which is a form of the seventh fighter.
    winCamera91, winCamera92, winCamera93, winCamera94, winCameraA1,
    // winCameraA1 to winCameraA4 repeat winCamera31 to winCamera34 value for value. They are kept
    // as records of their own, so tuning the Dorak shots doesn't move Ikarumi's, and an edit meant
    // for both has to be made twice.
    winCameraA2, winCameraA3, winCameraA4, winCameraB1, winCameraB2,
    // The B records have the smallest scale, 0.90: start heights 2070, 1710, 450 and 504, with the
    // distances reduced alike, so winCameraB2 begins about 810 away in the x-z plane instead of
    // 900. The C records are unscaled; winCameraC1 is winCamera31 turned by about 16 degrees
    // around y, which moves its last eye from {-514, 40, 167} to {-540, 40, 19}.
    winCameraB3, winCameraB4, winCameraC1, winCameraC2, winCameraC3,
    // The D records are scaled by 1.03, for example 1957 from 1900 in winCameraD2. winCameraD4 is
    // index 59 and closes the victory block of 60 records, twelve of the fighters having four each
    // and the seventh twelve.
    winCameraC4, winCameraD1, winCameraD2, winCameraD3, winCameraD4,
    // The defeat block starts at index 60 with three records per fighter. They hold one point, so
    // the eye has nowhere to travel, loseCameraD3 being the exception. loseCamera11 has its own
    // framing: it looks at {-25, 0, -20} from height 195, where the other first defeat shots look
    // about 10 up at z -15 from a multiple of 200.
    loseCamera11, loseCamera12, loseCamera13, loseCamera21, loseCamera22,
    // The second defeat shots look down steeply: loseCamera32 stands 950 up and 800 away in the
    // x-z plane, aimed only 40 up. The third ones look from behind the fighter, since it faces -x
    // and their eye has a positive x, for example 545 in loseCamera23 and 630 in loseCamera33.
    loseCamera23, loseCamera31, loseCamera32, loseCamera33, loseCamera41,
    // The per-fighter scales of the victory records hold here too. loseCamera42 stands at height
    // 893 (950 * 0.94) and loseCamera43 at 301 (320 * 0.94), while loseCamera51 to loseCamera53
    // stand at 216, 1026 and 346, which are 200, 950 and 320 times 1.08.
    loseCamera42, loseCamera43, loseCamera51, loseCamera52, loseCamera53,
    // loseCamera61 stands at height 190, which is 200 * 0.95. loseCamera71 and loseCamera72 are
    // unscaled at 200 and 950; as in the victory set, they differ from the 3x records by a turn
    // around y only, so {-827, 200, -799} and {-881, 200, -739} are both about 1150 away.
    loseCamera61, loseCamera62, loseCamera63, loseCamera71, loseCamera72,
    // The 7A defeat records repeat loseCamera51 to loseCamera53 value for value, as the 7A victory
    // records repeat the 5x ones. In loseDemoCamera1 Ondrei's row reads them at kinds 4 to 6 and
    // the 7B records at kinds 7 to 9, where the other rows come back to their own three shots.
    loseCamera73, loseCamera7A1, loseCamera7A2, loseCamera7A3, loseCamera7B1,
    // loseCamera7B2 keeps the height 1026 and the distance of about 864 of loseCamera7A2 and only
    // turns around y, from {-267, 1026, 822} to {-432, 1026, 748}. loseCamera81 is index 87: six
    // fighters with three records and one with nine come before it in the block that starts at 60.
    loseCamera7B2, loseCamera7B3, loseCamera81, loseCamera82, loseCamera83,
    // The 9x records are again the largest, with eye heights 220, 1045 and 352 from 200, 950 and
    // 320 times 1.10. loseCameraA1 and loseCameraA2 have the values of loseCamera31 and
    // loseCamera32.
    loseCamera91, loseCamera92, loseCamera93, loseCameraA1, loseCameraA2,
    // loseCameraA3 likewise matches loseCamera33. The B records stand closest, at heights 180, 855
    // and 288, which is 0.90 of the unscaled values; loseCameraB1 is about 1035 away in the x-z
    // plane instead of 1150.
    loseCameraA3, loseCameraB1, loseCameraB2, loseCameraB3, loseCameraC1,
    // loseCameraD3 is the one defeat record with more than one point. Its count is 3: the eye list
    // runs from {426, 721, -1485} to {-335, 309, -974}, given twice, so the shot starts behind the
    // fighter and ends in front of it. Copying a neighbour's count of 1 onto it would leave only
    // the far first point.
    loseCameraC2, loseCameraC3, loseCameraD1, loseCameraD2, loseCameraD3,
    // The neutral block starts at index 105 with one record per fighter. The points run from the
    // right-hand side of the fighter (negative z) across its front to the other side (positive z),
    // with x negative throughout. neutralCamera31 goes from {-737, 260, -516} to {-509, 140, 509},
    // sinking from 260 to 140 on the way.
    neutralCamera11, neutralCamera21, neutralCamera31, neutralCamera41, neutralCamera51,
    // neutralCamera71 is the record of the seventh fighter, which has no separate 7A or 7B entry
    // here, so all its forms share this path. neutralCameraA1 repeats neutralCamera31. The start
    // heights follow the known scales, for example 247 (260 * 0.95) in neutralCamera61 and 286
    // (260 * 1.10) in neutralCamera91.
    neutralCamera61, neutralCamera71, neutralCamera81, neutralCamera91, neutralCameraA1,
    // neutralCameraD1 is index 117, and the talk block of the first side starts at 118 with three
    // records per fighter. player1Camera11 and player1Camera12 are all zero, eye and look offset
    // alike, which gives no direction to look in. Fill in both before pointing a table at such a
    // record.
    neutralCameraB1, neutralCameraC1, neutralCameraD1, player1Camera11, player1Camera12,
    // player1Camera21 has a framing of its own, looking 110 up from {-447, 200, -248}.
    // player1Camera31 shows the common one: eye 190 high and about 520 away, aimed 115 up. The
    // eyes of this block have negative z, on the fighter's right-hand side.
    player1Camera13, player1Camera21, player1Camera22, player1Camera23, player1Camera31,
    // The second talk shots stand lower and farther round to the side than the first.
    // player1Camera31 is at {-473, 190, -217} and player1Camera32 at {-297, 120, -521}, so
    // alternating between them between episodes changes both height and angle. The 4x pair is the
    // same framing at 0.94, for example height 179 from 190.
    player1Camera32, player1Camera33, player1Camera41, player1Camera42, player1Camera43,
    // The look height is scaled with the eye, so that larger and smaller fighters fill the picture
    // alike: player1Camera51 aims 124 up from height 205, and player1Camera61 aims 109 up from
    // height 180, against 115 and 190 in the unscaled records.
    player1Camera51, player1Camera52, player1Camera53, player1Camera61, player1Camera62,
    // player1Camera71 and player1Camera72 are unscaled and hold for the seventh fighter in each of
    // its forms, since the talk block has no 7A or 7B records. From player1Camera81 on, only the
    // first talk record of a fighter carries values, and the second and third are zero.
    player1Camera63, player1Camera71, player1Camera72, player1Camera73, player1Camera81,
    // Because player1Camera82 and player1Camera92 are zero, the rows of Zhal and Brond in
    // playerStartData keep the first record in every episode while the action still alternates
    // between ACT_TALK0 and ACT_TALK1. Switching their odd episodes to the second record, as
    // Dorak's row does, needs real values here first.
    player1Camera82, player1Camera83, player1Camera91, player1Camera92, player1Camera93,
    // player1CameraA1 repeats player1Camera31. player1CameraB1 has the 0.90 eye, 171 high and
    // about 468 away, but looks 119 up, higher than the 115 of the unscaled records, so its aim
    // can't be recomputed from the scale.
    player1CameraA1, player1CameraA2, player1CameraA3, player1CameraB1, player1CameraB2,
    // player1CameraC1 is player1Camera31 turned around y: {-424, 190, -301} and {-473, 190, -217}
    // are both 190 high and about 520 away. player1CameraD1 uses 1.03, with eye height 196 and
    // distance about 536.
    player1CameraB3, player1CameraC1, player1CameraC2, player1CameraC3, player1CameraD1,
    // The talk block of the second side starts at index 157, 39 after the first, in the same
    // order. The second record of a pair is therefore always 39 above the first: player1Camera21
    // is 121 and player2Camera21 is 160. The story talk entries name both, the player1 record
    // first and the player2 record second.
    player1CameraD2, player1CameraD3, player2Camera11, player2Camera12, player2Camera13,
    // The filled player2 records mirror the player1 ones by flipping the sign of z, which puts the
    // eye on the fighter's left-hand side: player1Camera32 is {-297, 120, -521} and
    // player2Camera32 is {-297, 120, 521}. player2Camera21 is the exception, a separate low shot
    // from {-224, 19, 460} where the mirror would be {-447, 200, 248}, so it must not be
    // regenerated by flipping z.
    player2Camera21, player2Camera22, player2Camera23, player2Camera31, player2Camera32,
    // player2Camera41 and player2Camera42 keep x, y and the look offset of their player1 partners;
    // only z changes, from -244 to 244 and from -412 to 412. A retouch of one side has to be
    // carried to the other by hand, as no code derives one from the other.
    player2Camera33, player2Camera41, player2Camera42, player2Camera43, player2Camera51,
    // player2Camera52 at {-396, 130, 513} and player2Camera62 at {-305, 114, 482} are again
    // mirrored second shots. enemyStartData picks them for a few episodes, such as player2Camera62
    // in the second entry of Vorlash's row, so a change here shows on the CPU side as well as on
    // the human side.
    player2Camera52, player2Camera53, player2Camera61, player2Camera62, player2Camera63,
    // player2Camera71 and player2Camera72 mirror the seventh fighter's pair, with z 239 and 535.
    // player2Camera82 is zero like its player1 partner: the pairs are filled or left zero
    // together, which lets a table entry name both sides without checking them separately.
    player2Camera71, player2Camera72, player2Camera73, player2Camera81, player2Camera82,
    // player2Camera91 mirrors player1Camera91 with z 352, and player2CameraA1 holds the values of
    // player2Camera31, just as player1CameraA1 holds those of player1Camera31.
    player2Camera83, player2Camera91, player2Camera92, player2Camera93, player2CameraA1,
    // player2CameraB1 keeps the raised aim of its partner, 119 up, with the eye at {-405, 171,
    // 234}. The zero records around it still take an index each: dropping them would move all
    // later talk and story records and break the fixed distance of 39 between the two sides.
    player2CameraA2, player2CameraA3, player2CameraB1, player2CameraB2, player2CameraB3,
    // player2CameraC1 at {-424, 190, 301} and player2CameraD1 at {-497, 196, 201} are the mirrored
    // shots of the last two fighters. They have one point each, so the eye stands still for as
    // long as the talk lasts.
    player2CameraC1, player2CameraC2, player2CameraC3, player2CameraD1, player2CameraD2,
    // The story clear block starts at index 196 with three records per fighter. Unlike the talk
    // shots, these aren't mirrored: playerClearData names the same record for both sides.
    // storyCamera12 has its own path with look offset {0, 0, 0}; it starts at {2000, 500, 0} and
    // ends at {-496, 44, 50}, the point where winCamera11 ends too.
    player2CameraD3, storyCamera11, storyCamera12, storyCamera13, storyCamera21,
    // The other second clear shots look at {-20, 115, 0} whatever the fighter's size, while their
    // eye points are scaled: storyCamera22 starts 525 high (500 * 1.05) and storyCamera32 500
    // high, about 2000 away. They have four points, the last given twice, so moving the end of the
    // path means changing two points.
    storyCamera22, storyCamera23, storyCamera31, storyCamera32, storyCamera33,
    // storyCamera41 starts at height 1316, which is 1400 * 0.94, and storyCamera43 at 2068, which
    // is 2200 * 0.94. With 1.08 the matching starts of the 5x set are 1512 for storyCamera51 and
    // 540 for storyCamera52.
    storyCamera41, storyCamera42, storyCamera43, storyCamera51, storyCamera52,
    // storyCamera53 and storyCamera63 are steep descents with seven points, from heights 2376 and
    // 2090 down to 248 and 218. storyCamera71 is the easiest first shot to compare with, as it is
    // unscaled and starts right on the x axis at {1600, 1400, 0}.
    storyCamera53, storyCamera61, storyCamera62, storyCamera63, storyCamera71,
    // From storyCamera83 on, the third clear shot changes shape: four points instead of seven,
    // starting low and far to the left-hand side at {-1096, 306, 1473} and not from some 2200 up
    // as storyCamera73 does. A count copied from the earlier third shots would be wrong for it.
    storyCamera72, storyCamera73, storyCamera81, storyCamera82, storyCamera83,
    // storyCamera93 has the low four-point shape at 1.10, starting 330 high from a base of 300.
    // storyCameraA1 and storyCameraA2 repeat storyCamera31 and storyCamera32.
    storyCamera91, storyCamera92, storyCamera93, storyCameraA1, storyCameraA2,
    // storyCameraA3 is not a copy of storyCamera33: it takes the low four-point path, starting 300
    // high where storyCamera33 starts 2200 high. It is the one place where Ikarumi's records
    // depart from Dorak's. storyCameraB3 is the same low shape at 0.90, starting at 270.
    storyCameraA3, storyCameraB1, storyCameraB2, storyCameraB3, storyCameraC1,
    // storyCameraD3 is the only clear record with three points: it begins behind the fighter at
    // {1157, 618, -861} and ends at {-626, 227, -207}, which is given twice. It is index 234, the
    // last of 235, so a new record added after it leaves all existing indices alone, provided
    // CAMERA_PATH_NUM, the data and the name list grow with it.
    storyCameraC2, storyCameraC3, storyCameraD1, storyCameraD2, storyCameraD3,
};

}  // namespace

// The rows are placed by position alone; the name after each row is only a comment and isn't
// checked. Surplus rows fail to compile, but a missing one leaves a zero record at the end and
// shifts what follows it. The seven-point rows give the first point twice and the fourth three
// times, the shorter paths give the last point twice, and these repeats count toward n. When such
// a point moves, all its copies have to move: in winCamera12 {-533, 60, -316} stands three times.
const CAMERA_PATH cameraPathData[CAMERA_PATH_NUM] = {
    R(-80, 100, 5, 7, {0, {{500, 2500, -500}, {500, 2500, -500}, {50, 350, -200}, {-455, -210, -345}, {-455, -210, -345}, {-455, -210, -345}, {-496, 44, 50}}}),  // winCamera11
    R(-60, 120, 0, 7, {0, {{-849, 1900, 298}, {-849, 1900, 298}, {-760, 700, -9}, {-533, 60, -316}, {-533, 60, -316}, {-533, 60, -316}, {-406, 120, -495}}}),  // winCamera12
    R(-50, 136, 0, 7, {0, {{1043, 500, 776}, {1043, 500, 776}, {-26, 260, 900}, {-597, -120, 56}, {-597, -120, 56}, {-597, -120, 56}, {-588, -60, -121}}}),  // winCamera13
    R(-40, 117, 0, 7, {0, {{-2600, 560, -45}, {-2600, 560, -45}, {-1276, 350, -248}, {-512, 231, -228}, {-512, 231, -228}, {-512, 231, -228}, {-497, 252, -299}}}),  // winCamera14
    R(-70, 93, 0, 7, {0, {{699, 2415, -227}, {699, 2415, -227}, {-362, 441, -463}, {-604, -147, 295}, {-604, -147, 295}, {-604, -147, 295}, {-567, 42, -20}}}),  // winCamera21
    R(-60, 126, 0, 7, {0, {{-931, 1995, 164}, {-931, 1995, 164}, {-786, 735, -139}, {-499, 63, -418}, {-499, 63, -418}, {-499, 63, -418}, {-336, 126, -582}}}),  // winCamera22
    R(-50, 142, 0, 7, {0, {{1283, 525, 467}, {1283, 525, 467}, {245, 273, 913}, {-584, -126, 236}, {-584, -126, 236}, {-584, -126, 236}, {-628, -63, 55}}}),  // winCamera23
    R(-40, 123, 0, 7, {0, {{-2696, 588, -427}, {-2696, 588, -427}, {-1291, 368, -444}, {-499, 242, -312}, {-499, 242, -312}, {-499, 242, -312}, {-473, 265, -383}}}),  // winCamera24
    R(-70, 88, 0, 7, {0, {{552, 2300, -431}, {552, 2300, -431}, {-475, 420, -297}, {-445, -140, 460}, {-445, -140, 460}, {-445, -140, 460}, {-514, 40, 167}}}),  // winCamera31
    R(-60, 120, 0, 7, {0, {{-900, 1900, 10}, {-900, 1900, 10}, {-717, 700, -252}, {-404, 60, -470}, {-404, 60, -470}, {-404, 60, -470}, {-226, 120, -599}}}),  // winCamera32
    R(-50, 136, 0, 7, {0, {{1162, 500, 583}, {1162, 500, 583}, {130, 260, 890}, {-579, -120, 159}, {-579, -120, 159}, {-579, -120, 159}, {-600, -60, -17}}}),  // winCamera33
    R(-40, 117, 0, 7, {0, {{-2486, 560, -760}, {-2486, 560, -760}, {-1158, 350, -590}, {-429, 231, -360}, {-429, 231, -360}, {-429, 231, -360}, {-396, 252, -424}}}),  // winCamera34
    R(-70, 82, 0, 7, {0, {{570, 2162, -329}, {570, 2162, -329}, {-403, 395, -338}, {-474, -132, 370}, {-474, -132, 370}, {-474, -132, 370}, {-500, 38, 88}}}),  // winCamera41
    R(-60, 113, 0, 7, {0, {{-773, 1786, 344}, {-773, 1786, 344}, {-713, 658, 50}, {-524, 56, -255}, {-524, 56, -255}, {-524, 56, -255}, {-418, 113, -433}}}),  // winCamera42
    R(-50, 128, 0, 7, {0, {{1021, 470, 671}, {1021, 470, 671}, {25, 244, 846}, {-558, -113, 85}, {-558, -113, 85}, {-558, -113, 85}, {-558, -56, -82}}}),  // winCamera43
    R(-40, 110, 0, 7, {0, {{-2441, 526, 128}, {-2441, 526, 128}, {-1213, 329, -149}, {-495, 217, -180}, {-495, 217, -180}, {-495, 217, -180}, {-486, 237, -248}}}),  // winCamera44
    R(-70, 95, 0, 7, {0, {{701, 2484, -283}, {701, 2484, -283}, {-405, 454, -449}, {-599, -151, 346}, {-599, -151, 346}, {-599, -151, 346}, {-583, 43, 20}}}),  // winCamera51
    R(-60, 130, 0, 7, {0, {{-940, 2052, 246}, {-940, 2052, 246}, {-817, 756, -76}, {-546, 65, -387}, {-546, 65, -387}, {-546, 65, -387}, {-393, 130, -568}}}),  // winCamera52
    R(-50, 147, 0, 7, {0, {{1076, 540, 902}, {1076, 540, 902}, {-85, 281, 968}, {-648, -130, 23}, {-648, -130, 23}, {-648, -130, 23}, {-626, -65, -168}}}),  // winCamera53
    R(-40, 126, 0, 7, {0, {{-2797, 605, -245}, {-2797, 605, -245}, {-1356, 378, -363}, {-534, 249, -284}, {-534, 249, -284}, {-534, 249, -284}, {-513, 272, -359}}}),  // winCamera54
    R(-70, 83, 0, 7, {0, {{494, 2185, -445}, {494, 2185, -445}, {-470, 399, -250}, {-391, -133, 466}, {-391, -133, 466}, {-391, -133, 466}, {-476, 38, 192}}}),  // winCamera61
    R(-60, 114, 0, 7, {0, {{-851, 1805, 79}, {-851, 1805, 79}, {-698, 665, -183}, {-419, 57, -414}, {-419, 57, -414}, {-419, 57, -414}, {-260, 114, -550}}}),  // winCamera62
    R(-50, 130, 0, 7, {0, {{1134, 475, 489}, {1134, 475, 489}, {173, 247, 837}, {-540, -114, 182}, {-540, -114, 182}, {-540, -114, 182}, {-570, -57, 17}}}),  // winCamera63
    R(-40, 111, 0, 7, {0, {{-2407, 532, -556}, {-2407, 532, -556}, {-1137, 332, -483}, {-430, 220, -313}, {-430, 220, -313}, {-430, 220, -313}, {-403, 239, -376}}}),  // winCamera64
    R(-70, 88, 0, 7, {0, {{580, 2300, -391}, {580, 2300, -391}, {-453, 420, -329}, {-476, -140, 428}, {-476, -140, 428}, {-476, -140, 428}, {-524, 40, 131}}}),  // winCamera71
    R(-60, 120, 0, 7, {0, {{-898, 1900, -63}, {-898, 1900, -63}, {-694, 700, -309}, {-364, 60, -502}, {-364, 60, -502}, {-364, 60, -502}, {-176, 120, -615}}}),  // winCamera72
    R(-50, 136, 0, 7, {0, {{1126, 500, 650}, {1126, 500, 650}, {78, 260, 897}, {-587, -120, 125}, {-587, -120, 125}, {-587, -120, 125}, {-598, -60, -52}}}),  // winCamera73
    R(-40, 117, 0, 7, {0, {{-2581, 560, 317}, {-2581, 560, 317}, {-1298, 350, -68}, {-538, 231, -154}, {-538, 231, -154}, {-538, 231, -154}, {-534, 252, -227}}}),  // winCamera74
    R(-70, 95, 0, 7, {0, {{701, 2484, -283}, {701, 2484, -283}, {-405, 454, -449}, {-599, -151, 346}, {-599, -151, 346}, {-599, -151, 346}, {-583, 43, 20}}}),  // winCamera7A1
    R(-60, 130, 0, 7, {0, {{-940, 2052, 246}, {-940, 2052, 246}, {-817, 756, -76}, {-546, 65, -387}, {-546, 65, -387}, {-546, 65, -387}, {-393, 130, -568}}}),  // winCamera7A2
    R(-50, 147, 0, 7, {0, {{1076, 540, 902}, {1076, 540, 902}, {-85, 281, 968}, {-648, -130, 23}, {-648, -130, 23}, {-648, -130, 23}, {-626, -65, -168}}}),  // winCamera7A3
    R(-40, 126, 0, 7, {0, {{-2797, 605, -245}, {-2797, 605, -245}, {-1356, 378, -363}, {-534, 249, -284}, {-534, 249, -284}, {-534, 249, -284}, {-513, 272, -359}}}),  // winCamera7A4
    R(-70, 95, 0, 7, {0, {{596, 2484, -465}, {596, 2484, -465}, {-513, 454, -320}, {-480, -151, 497}, {-480, -151, 497}, {-480, -151, 497}, {-555, 43, 180}}}),  // winCamera7B1
    R(-60, 130, 0, 7, {0, {{-972, 2052, 11}, {-972, 2052, 11}, {-775, 756, -272}, {-436, 65, -508}, {-436, 65, -508}, {-436, 65, -508}, {-244, 130, -647}}}),  // winCamera7B2
    R(-50, 147, 0, 7, {0, {{1255, 540, 630}, {1255, 540, 630}, {141, 281, 962}, {-625, -130, 171}, {-625, -130, 171}, {-625, -130, 171}, {-648, -65, -19}}}),  // winCamera7B3
    R(-40, 126, 0, 7, {0, {{-2685, 605, -821}, {-2685, 605, -821}, {-1251, 378, -637}, {-463, 249, -389}, {-463, 249, -389}, {-463, 249, -389}, {-427, 272, -458}}}),  // winCamera7B4
    R(-70, 90, 0, 7, {0, {{642, 2346, -313}, {642, 2346, -313}, {-411, 428, -397}, {-541, -143, 365}, {-541, -143, 365}, {-541, -143, 365}, {-548, 41, 58}}}),  // winCamera81
    R(-60, 122, 0, 7, {0, {{-866, 1938, 304}, {-866, 1938, 304}, {-775, 714, -9}, {-544, 61, -323}, {-544, 61, -323}, {-544, 61, -323}, {-414, 122, -505}}}),  // winCamera82
    R(-50, 138, 0, 7, {0, {{1064, 510, 792}, {1064, 510, 792}, {-27, 265, 918}, {-609, -122, 57}, {-609, -122, 57}, {-609, -122, 57}, {-599, -61, -124}}}),  // winCamera83
    R(-40, 120, 0, 7, {0, {{-2652, 571, -46}, {-2652, 571, -46}, {-1302, 357, -253}, {-522, 236, -232}, {-522, 236, -232}, {-522, 236, -232}, {-507, 257, -305}}}),  // winCamera84
    R(-70, 97, 0, 7, {0, {{732, 2530, -238}, {732, 2530, -238}, {-379, 462, -485}, {-633, -154, 309}, {-633, -154, 309}, {-633, -154, 309}, {-594, 44, -21}}}),  // winCamera91
    R(-60, 132, 0, 7, {0, {{-975, 2090, 172}, {-975, 2090, 172}, {-823, 770, -145}, {-522, 66, -438}, {-522, 66, -438}, {-522, 66, -438}, {-352, 132, -610}}}),  // winCamera92
    R(-50, 150, 0, 7, {0, {{1344, 550, 489}, {1344, 550, 489}, {256, 286, 956}, {-612, -132, 247}, {-612, -132, 247}, {-612, -132, 247}, {-657, -66, 58}}}),  // winCamera93
    R(-40, 129, 0, 7, {0, {{-2825, 616, -447}, {-2825, 616, -447}, {-1352, 385, -466}, {-522, 254, -326}, {-522, 254, -326}, {-522, 254, -326}, {-496, 277, -402}}}),  // winCamera94
    R(-70, 88, 0, 7, {0, {{552, 2300, -431}, {552, 2300, -431}, {-475, 420, -297}, {-445, -140, 460}, {-445, -140, 460}, {-445, -140, 460}, {-514, 40, 167}}}),  // winCameraA1
    R(-60, 120, 0, 7, {0, {{-900, 1900, 10}, {-900, 1900, 10}, {-717, 700, -252}, {-404, 60, -470}, {-404, 60, -470}, {-404, 60, -470}, {-226, 120, -599}}}),  // winCameraA2
    R(-50, 136, 0, 7, {0, {{1162, 500, 583}, {1162, 500, 583}, {130, 260, 890}, {-579, -120, 159}, {-579, -120, 159}, {-579, -120, 159}, {-600, -60, -17}}}),  // winCameraA3
    R(-40, 117, 0, 7, {0, {{-2486, 560, -760}, {-2486, 560, -760}, {-1158, 350, -590}, {-429, 231, -360}, {-429, 231, -360}, {-429, 231, -360}, {-396, 252, -424}}}),  // winCameraA4
    R(-70, 79, 0, 7, {0, {{546, 2070, -315}, {546, 2070, -315}, {-386, 378, -324}, {-454, -126, 355}, {-454, -126, 355}, {-454, -126, 355}, {-479, 36, 84}}}),  // winCameraB1
    R(-60, 108, 0, 7, {0, {{-740, 1710, 329}, {-740, 1710, 329}, {-682, 630, 48}, {-502, 54, -245}, {-502, 54, -245}, {-502, 54, -245}, {-400, 108, -414}}}),  // winCameraB2
    R(-50, 122, 0, 7, {0, {{978, 450, 643}, {978, 450, 643}, {24, 234, 810}, {-534, -108, 81}, {-534, -108, 81}, {-534, -108, 81}, {-534, -54, -78}}}),  // winCameraB3
    R(-40, 105, 0, 7, {0, {{-2337, 504, 122}, {-2337, 504, 122}, {-1161, 315, -143}, {-474, 208, -172}, {-474, 208, -172}, {-474, 208, -172}, {-465, 227, -237}}}),  // winCameraB4
    R(-70, 88, 0, 7, {0, {{649, 2300, -262}, {649, 2300, -262}, {-375, 420, -416}, {-554, -140, 320}, {-554, -140, 320}, {-554, -140, 320}, {-540, 40, 19}}}),  // winCameraC1
    R(-60, 120, 0, 7, {0, {{-871, 1900, 228}, {-871, 1900, 228}, {-757, 700, -71}, {-506, 60, -359}, {-506, 60, -359}, {-506, 60, -359}, {-364, 120, -526}}}),  // winCameraC2
    R(-50, 136, 0, 7, {0, {{996, 500, 836}, {996, 500, 836}, {-78, 260, 897}, {-600, -120, 21}, {-600, -120, 21}, {-600, -120, 21}, {-580, -60, -155}}}),  // winCameraC3
    R(-40, 117, 0, 7, {0, {{-2590, 560, -227}, {-2590, 560, -227}, {-1256, 350, -336}, {-494, 231, -263}, {-494, 231, -263}, {-494, 231, -263}, {-475, 252, -333}}}),  // winCameraC4
    R(-70, 90, 0, 7, {0, {{536, 2369, -482}, {536, 2369, -482}, {-509, 433, -271}, {-424, -144, 505}, {-424, -144, 505}, {-424, -144, 505}, {-516, 41, 208}}}),  // winCameraD1
    R(-60, 123, 0, 7, {0, {{-923, 1957, 86}, {-923, 1957, 86}, {-757, 721, -198}, {-454, 62, -449}, {-454, 62, -449}, {-454, 62, -449}, {-282, 124, -596}}}),  // winCameraD2
    R(-50, 140, 0, 7, {0, {{1229, 515, 530}, {1229, 515, 530}, {187, 268, 908}, {-585, -124, 198}, {-585, -124, 198}, {-585, -124, 198}, {-618, -62, 18}}}),  // winCameraD3
    R(-40, 120, 0, 7, {0, {{-2609, 577, -602}, {-2609, 577, -602}, {-1233, 360, -523}, {-467, 238, -339}, {-467, 238, -339}, {-467, 238, -339}, {-437, 260, -407}}}),  // winCameraD4
    R(-25, 0, -20, 1, {0, {{-885, 195, -740}}}),  // loseCamera11
    R(-10, 40, 0, 1, {0, {{-535, 950, 595}}}),  // loseCamera12
    R(-20, 60, 0, 1, {0, {{772, 320, -603}}}),  // loseCamera13
    R(-25, 10, -15, 1, {0, {{-1024, 210, -640}}}),  // loseCamera21
    R(-10, 42, 0, 1, {0, {{-315, 998, 779}}}),  // loseCamera22
    R(-20, 63, 0, 1, {0, {{545, 336, -873}}}),  // loseCamera23
    R(-25, 10, -15, 1, {0, {{-881, 200, -739}}}),  // loseCamera31
    R(-10, 40, 0, 1, {0, {{-400, 950, 693}}}),  // loseCamera32
    R(-20, 60, 0, 1, {0, {{630, 320, -751}}}),  // loseCamera33
    R(-25, 9, -15, 1, {0, {{-723, 188, -803}}}),  // loseCamera41
    R(-10, 38, 0, 1, {0, {{-463, 893, 593}}}),  // loseCamera42
    R(-20, 56, 0, 1, {0, {{685, 301, -616}}}),  // loseCamera43
    R(-25, 11, -15, 1, {0, {{-1097, 216, -583}}}),  // loseCamera51
    R(-10, 43, 0, 1, {0, {{-267, 1026, 822}}}),  // loseCamera52
    R(-20, 65, 0, 1, {0, {{497, 346, -935}}}),  // loseCamera53
    R(-25, 10, -15, 1, {0, {{-884, 190, -642}}}),  // loseCamera61
    R(-10, 38, 0, 1, {0, {{-333, 902, 683}}}),  // loseCamera62
    R(-20, 57, 0, 1, {0, {{547, 304, -753}}}),  // loseCamera63
    R(-25, 10, -15, 1, {0, {{-827, 200, -799}}}),  // loseCamera71
    R(-10, 40, 0, 1, {0, {{-447, 950, 663}}}),  // loseCamera72
    R(-20, 60, 0, 1, {0, {{681, 320, -705}}}),  // loseCamera73
    R(-25, 11, -15, 1, {0, {{-1097, 216, -583}}}),  // loseCamera7A1
    R(-10, 43, 0, 1, {0, {{-267, 1026, 822}}}),  // loseCamera7A2
    R(-20, 65, 0, 1, {0, {{497, 346, -935}}}),  // loseCamera7A3
    R(-25, 11, -15, 1, {0, {{-951, 216, -798}}}),  // loseCamera7B1
    R(-10, 43, 0, 1, {0, {{-432, 1026, 748}}}),  // loseCamera7B2
    R(-20, 65, 0, 1, {0, {{680, 346, -811}}}),  // loseCamera7B3
    R(-25, 10, -15, 1, {0, {{-722, 204, -924}}}),  // loseCamera81
    R(-10, 41, 0, 1, {0, {{-546, 969, 606}}}),  // loseCamera82
    R(-20, 61, 0, 1, {0, {{788, 326, -615}}}),  // loseCamera83
    R(-25, 11, -15, 1, {0, {{-1073, 220, -670}}}),  // loseCamera91
    R(-10, 44, 0, 1, {0, {{-330, 1045, 816}}}),  // loseCamera92
    R(-20, 66, 0, 1, {0, {{571, 352, -914}}}),  // loseCamera93
    R(-25, 10, -15, 1, {0, {{-881, 200, -739}}}),  // loseCameraA1
    R(-10, 40, 0, 1, {0, {{-400, 950, 693}}}),  // loseCameraA2
    R(-20, 60, 0, 1, {0, {{630, 320, -751}}}),  // loseCameraA3
    R(-25, 9, -15, 1, {0, {{-693, 180, -769}}}),  // loseCameraB1
    R(-10, 36, 0, 1, {0, {{-443, 855, 567}}}),  // loseCameraB2
    R(-20, 54, 0, 1, {0, {{655, 288, -590}}}),  // loseCameraB3
    R(-25, 10, -15, 1, {0, {{-1015, 200, -540}}}),  // loseCameraC1
    R(-10, 40, 0, 1, {0, {{-247, 950, 761}}}),  // loseCameraC2
    R(-20, 60, 0, 1, {0, {{460, 320, -865}}}),  // loseCameraC3
    R(-25, 10, -15, 1, {0, {{-958, 206, -696}}}),  // loseCameraD1
    R(-10, 41, 0, 1, {0, {{-361, 978, 741}}}),  // loseCameraD2
    R(-20, 62, 0, 3, {0, {{426, 721, -1485}, {-335, 309, -974}, {-335, 309, -974}}}),  // loseCameraD3
    R(-40, 130, 0, 7, {0, {{-636, 260, -636}, {-636, 260, -636}, {-753, 200, -202}, {-634, 150, 296}, {-634, 150, 296}, {-634, 150, 296}, {-590, 140, 413}}}),  // neutralCamera11
    R(-40, 136, 0, 7, {0, {{-586, 273, -741}, {-586, 273, -741}, {-761, 210, -302}, {-698, 158, 231}, {-698, 158, 231}, {-698, 158, 231}, {-665, 147, 359}}}),  // neutralCamera21
    R(-40, 130, 0, 7, {0, {{-737, 260, -516}, {-737, 260, -516}, {-777, 200, -68}, {-573, 150, 402}, {-573, 150, 402}, {-573, 150, 402}, {-509, 140, 509}}}),  // neutralCamera31
    R(-40, 122, 0, 7, {0, {{-632, 244, -562}, {-632, 244, -562}, {-718, 188, -148}, {-579, 141, 312}, {-579, 141, 312}, {-579, 141, 312}, {-531, 132, 420}}}),  // neutralCamera41
    R(-40, 140, 0, 7, {0, {{-646, 281, -726}, {-646, 281, -726}, {-800, 216, -265}, {-703, 162, 279}, {-703, 162, 279}, {-703, 162, 279}, {-662, 151, 408}}}),  // neutralCamera51
    R(-40, 124, 0, 7, {0, {{-490, 247, -700}, {-490, 247, -700}, {-672, 190, -313}, {-642, 142, 172}, {-642, 142, 172}, {-642, 142, 172}, {-620, 133, 289}}}),  // neutralCamera61
    R(-40, 130, 0, 7, {0, {{-706, 260, -558}, {-706, 260, -558}, {-772, 200, -113}, {-596, 150, 367}, {-596, 150, 367}, {-596, 150, 367}, {-538, 140, 479}}}),  // neutralCamera71
    R(-40, 133, 0, 7, {0, {{-649, 265, -649}, {-649, 265, -649}, {-768, 204, -206}, {-647, 153, 302}, {-647, 153, 302}, {-647, 153, 302}, {-602, 143, 421}}}),  // neutralCamera81
    R(-40, 143, 0, 7, {0, {{-614, 286, -777}, {-614, 286, -777}, {-797, 220, -317}, {-731, 165, 242}, {-731, 165, 242}, {-731, 165, 242}, {-697, 154, 376}}}),  // neutralCamera91
    R(-40, 130, 0, 7, {0, {{-737, 260, -516}, {-737, 260, -516}, {-777, 200, -68}, {-573, 150, 402}, {-573, 150, 402}, {-573, 150, 402}, {-509, 140, 509}}}),  // neutralCameraA1
    R(-40, 117, 0, 7, {0, {{-605, 234, -538}, {-605, 234, -538}, {-687, 180, -142}, {-555, 135, 299}, {-555, 135, 299}, {-555, 135, 299}, {-508, 126, 402}}}),  // neutralCameraB1
    R(-40, 130, 0, 7, {0, {{-598, 260, -672}, {-598, 260, -672}, {-740, 200, -245}, {-651, 150, 258}, {-651, 150, 258}, {-651, 150, 258}, {-613, 140, 378}}}),  // neutralCameraC1
    R(-40, 134, 0, 7, {0, {{-532, 268, -759}, {-532, 268, -759}, {-728, 206, -340}, {-696, 154, 187}, {-696, 154, 187}, {-696, 154, 187}, {-672, 144, 313}}}),  // neutralCameraD1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera11
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera12
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera13
    R(0, 110, 0, 1, {0, {{-447, 200, -248}}}),  // player1Camera21
    R(0, 121, 0, 1, {0, {{-361, 126, -516}}}),  // player1Camera22
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera23
    R(0, 115, 0, 1, {0, {{-473, 190, -217}}}),  // player1Camera31
    R(0, 115, 0, 1, {0, {{-297, 120, -521}}}),  // player1Camera32
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera33
    R(0, 108, 0, 1, {0, {{-423, 179, -244}}}),  // player1Camera41
    R(0, 108, 0, 1, {0, {{-385, 113, -412}}}),  // player1Camera42
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera43
    R(0, 124, 0, 1, {0, {{-458, 205, -325}}}),  // player1Camera51
    R(0, 124, 0, 1, {0, {{-396, 130, -513}}}),  // player1Camera52
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera53
    R(0, 109, 0, 1, {0, {{-458, 180, -185}}}),  // player1Camera61
    R(0, 109, 0, 1, {0, {{-305, 114, -482}}}),  // player1Camera62
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera63
    R(0, 115, 0, 1, {0, {{-462, 190, -239}}}),  // player1Camera71
    R(0, 115, 0, 1, {0, {{-272, 120, -535}}}),  // player1Camera72
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera73
    R(0, 117, 0, 1, {0, {{-447, 194, -286}}}),  // player1Camera81
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera82
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera83
    R(0, 127, 0, 1, {0, {{-451, 209, -352}}}),  // player1Camera91
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera92
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1Camera93
    R(0, 115, 0, 1, {0, {{-473, 190, -217}}}),  // player1CameraA1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraA2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraA3
    R(0, 119, 0, 1, {0, {{-405, 171, -234}}}),  // player1CameraB1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraB2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraB3
    R(0, 115, 0, 1, {0, {{-424, 190, -301}}}),  // player1CameraC1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraC2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraC3
    R(0, 118, 0, 1, {0, {{-497, 196, -201}}}),  // player1CameraD1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraD2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player1CameraD3
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera11
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera12
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera13
    R(0, 110, 0, 1, {0, {{-224, 19, 460}}}),  // player2Camera21
    R(0, 121, 0, 1, {0, {{-361, 126, 516}}}),  // player2Camera22
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera23
    R(0, 115, 0, 1, {0, {{-473, 190, 217}}}),  // player2Camera31
    R(0, 115, 0, 1, {0, {{-297, 120, 521}}}),  // player2Camera32
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera33
    R(0, 108, 0, 1, {0, {{-423, 179, 244}}}),  // player2Camera41
    R(0, 108, 0, 1, {0, {{-385, 113, 412}}}),  // player2Camera42
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera43
    R(0, 124, 0, 1, {0, {{-458, 205, 325}}}),  // player2Camera51
    R(0, 124, 0, 1, {0, {{-396, 130, 513}}}),  // player2Camera52
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera53
    R(0, 109, 0, 1, {0, {{-458, 180, 185}}}),  // player2Camera61
    R(0, 109, 0, 1, {0, {{-305, 114, 482}}}),  // player2Camera62
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera63
    R(0, 115, 0, 1, {0, {{-462, 190, 239}}}),  // player2Camera71
    R(0, 115, 0, 1, {0, {{-272, 120, 535}}}),  // player2Camera72
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera73
    R(0, 117, 0, 1, {0, {{-447, 194, 286}}}),  // player2Camera81
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera82
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera83
    R(0, 127, 0, 1, {0, {{-451, 209, 352}}}),  // player2Camera91
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera92
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2Camera93
    R(0, 115, 0, 1, {0, {{-473, 190, 217}}}),  // player2CameraA1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraA2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraA3
    R(0, 119, 0, 1, {0, {{-405, 171, 234}}}),  // player2CameraB1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraB2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraB3
    R(0, 115, 0, 1, {0, {{-424, 190, 301}}}),  // player2CameraC1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraC2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraC3
    R(0, 118, 0, 1, {0, {{-497, 196, 201}}}),  // player2CameraD1
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraD2
    R(0, 0, 0, 1, {0, {{0, 0, 0}}}),  // player2CameraD3
    R(-50, 130, 0, 7, {0, {{1589, 1400, 186}, {1589, 1400, 186}, {344, 700, -1150}, {-551, 90, 238}, {-551, 90, 238}, {-551, 90, 238}, {-518, 80, 341}}}),  // storyCamera11
    R(0, 0, 0, 4, {0, {{2000, 500, 0}, {0, 250, 500}, {-496, 44, 50}, {-496, 44, 50}}}),  // storyCamera12
    R(-30, 160, 0, 7, {0, {{-479, 2200, -143}, {-479, 2200, -143}, {-596, 900, -367}, {-486, 250, -432}, {-486, 250, -432}, {-486, 250, -432}, {-409, 230, -518}}}),  // storyCamera13
    R(-50, 136, 0, 7, {0, {{1654, 1470, -292}, {1654, 1470, -292}, {0, 735, -1260}, {-483, 94, 405}, {-483, 94, 405}, {-483, 94, 405}, {-418, 84, 499}}}),  // storyCamera21
    R(-20, 115, 0, 4, {0, {{-365, 525, -2068}, {-724, 262, 607}, {-545, 63, 220}, {-545, 63, 220}}}),  // storyCamera22
    R(-30, 168, 0, 7, {0, {{-525, 2310, 0}, {-525, 2310, 0}, {-710, 945, -190}, {-619, 262, -288}, {-619, 262, -288}, {-619, 262, -288}, {-568, 242, -397}}}),  // storyCamera23
    R(-50, 130, 0, 7, {0, {{1597, 1400, -93}, {1597, 1400, -93}, {139, 700, -1192}, {-501, 90, 330}, {-501, 90, 330}, {-501, 90, 330}, {-451, 80, 425}}}),  // storyCamera31
    R(-20, 115, 0, 4, {0, {{-116, 500, -1997}, {-752, 250, 495}, {-540, 60, 148}, {-540, 60, 148}}}),  // storyCamera32
    R(-30, 160, 0, 7, {0, {{-497, 2200, -58}, {-497, 2200, -58}, {-651, 900, -258}, {-553, 250, -341}, {-553, 250, -341}, {-553, 250, -341}, {-493, 230, -439}}}),  // storyCamera33
    R(-50, 122, 0, 7, {0, {{1501, 1316, 87}, {1501, 1316, 87}, {260, 658, -1098}, {-504, 85, 253}, {-504, 85, 253}, {-504, 85, 253}, {-467, 75, 348}}}),  // storyCamera41
    R(-20, 115, 0, 4, {0, {{109, 470, -1877}, {-756, 235, 380}, {-520, 56, 79}, {-520, 56, 79}}}),  // storyCamera42
    R(-30, 150, 0, 7, {0, {{-457, 2068, -108}, {-457, 2068, -108}, {-579, 846, -312}, {-479, 235, -379}, {-479, 235, -379}, {-479, 235, -379}, {-412, 216, -463}}}),  // storyCamera43
    R(-50, 140, 0, 7, {0, {{1702, 1512, 300}, {1702, 1512, 300}, {443, 756, -1218}, {-609, 97, 222}, {-609, 97, 222}, {-609, 97, 222}, {-580, 86, 335}}}),  // storyCamera51
    R(-20, 115, 0, 4, {0, {{375, 540, -2127}, {-913, 270, 332}, {-604, 65, 21}, {-604, 65, 21}}}),  // storyCamera52
    R(-30, 173, 0, 7, {0, {{-507, 2376, -185}, {-507, 2376, -185}, {-619, 972, -434}, {-496, 270, -496}, {-496, 270, -496}, {-496, 270, -496}, {-409, 248, -584}}}),  // storyCamera53
    R(-50, 124, 0, 7, {0, {{1510, 1330, -176}, {1510, 1330, -176}, {66, 665, -1138}, {-457, 86, 340}, {-457, 86, 340}, {-457, 86, 340}, {-404, 76, 428}}}),  // storyCamera61
    R(-20, 115, 0, 4, {0, {{-221, 475, -1887}, {-686, 238, 511}, {-504, 57, 170}, {-504, 57, 170}}}),  // storyCamera62
    R(-30, 152, 0, 7, {0, {{-474, 2090, -28}, {-474, 2090, -28}, {-631, 855, -209}, {-544, 238, -293}, {-544, 238, -293}, {-544, 238, -293}, {-492, 218, -389}}}),  // storyCamera63
    R(-50, 130, 0, 7, {0, {{1600, 1400, 0}, {1600, 1400, 0}, {208, 700, -1182}, {-520, 90, 300}, {-520, 90, 300}, {-520, 90, 300}, {-475, 80, 399}}}),  // storyCamera71
    R(-20, 115, 0, 4, {0, {{0, 500, -2000}, {-779, 250, 450}, {-548, 60, 116}, {-548, 60, 116}}}),  // storyCamera72
    R(-30, 160, 0, 7, {0, {{-492, 2200, -87}, {-492, 2200, -87}, {-634, 900, -296}, {-532, 250, -373}, {-532, 250, -373}, {-532, 250, -373}, {-467, 230, -467}}}),  // storyCamera73
    R(-50, 133, 0, 7, {0, {{1621, 1428, 189}, {1621, 1428, 189}, {351, 714, -1173}, {-562, 92, 242}, {-562, 92, 242}, {-562, 92, 242}, {-528, 82, 348}}}),  // storyCamera81
    R(-20, 115, 0, 4, {0, {{237, 510, -2026}, {-843, 255, 364}, {-569, 61, 53}, {-569, 61, 53}}}),  // storyCamera82
    R(-30, 143, 0, 4, {0, {{-1096, 306, 1473}, {-1013, 255, -118}, {-547, 184, -275}, {-547, 184, -275}}}),  // storyCamera83
    R(-50, 143, 0, 7, {0, {{1733, 1540, -306}, {1733, 1540, -306}, {0, 770, -1320}, {-506, 99, 424}, {-506, 99, 424}, {-506, 99, 424}, {-438, 88, 522}}}),  // storyCamera91
    R(-20, 115, 0, 4, {0, {{-382, 550, -2167}, {-758, 275, 636}, {-571, 66, 231}, {-571, 66, 231}}}),  // storyCamera92
    R(-30, 154, 0, 4, {0, {{-677, 330, 1861}, {-1083, 275, 191}, {-650, 198, -115}, {-650, 198, -115}}}),  // storyCamera93
    R(-50, 130, 0, 7, {0, {{1597, 1400, -93}, {1597, 1400, -93}, {139, 700, -1192}, {-501, 90, 330}, {-501, 90, 330}, {-501, 90, 330}, {-451, 80, 425}}}),  // storyCameraA1
    R(-20, 115, 0, 4, {0, {{-116, 500, -1997}, {-752, 250, 495}, {-540, 60, 148}, {-540, 60, 148}}}),  // storyCameraA2
    R(-30, 140, 0, 4, {0, {{-808, 300, 1609}, {-998, 250, 58}, {-575, 180, -172}, {-575, 180, -172}}}),  // storyCameraA3
    R(-50, 117, 0, 7, {0, {{1438, 1260, 84}, {1438, 1260, 84}, {249, 630, -1051}, {-483, 81, 242}, {-483, 81, 242}, {-483, 81, 242}, {-448, 72, 333}}}),  // storyCameraB1
    R(-20, 115, 0, 4, {0, {{105, 450, -1797}, {-724, 225, 364}, {-498, 54, 76}, {-498, 54, 76}}}),  // storyCameraB2
    R(-30, 126, 0, 4, {0, {{-890, 270, 1353}, {-898, 225, -52}, {-496, 162, -214}, {-496, 162, -214}}}),  // storyCameraB3
    R(-50, 130, 0, 7, {0, {{1576, 1400, 278}, {1576, 1400, 278}, {410, 700, -1128}, {-564, 90, 205}, {-564, 90, 205}, {-564, 90, 205}, {-537, 80, 310}}}),  // storyCameraC1
    R(-20, 115, 0, 4, {0, {{347, 500, -1970}, {-846, 250, 308}, {-560, 60, 20}, {-560, 60, 20}}}),  // storyCameraC2
    R(-30, 140, 0, 4, {0, {{-1157, 300, 1379}, {-985, 250, -174}, {-520, 180, -300}, {-520, 180, -300}}}),  // storyCameraC3
    R(-50, 134, 0, 7, {0, {{1637, 1442, -191}, {1637, 1442, -191}, {72, 721, -1234}, {-496, 93, 369}, {-496, 93, 369}, {-496, 93, 369}, {-438, 82, 465}}}),  // storyCameraD1
    R(-20, 115, 0, 4, {0, {{-239, 515, -2046}, {-744, 258, 554}, {-546, 62, 185}, {-546, 62, 185}}}),  // storyCameraD2
    R(-30, 144, 0, 3, {0, {{1157, 618, -861}, {-626, 227, -207}, {-626, 227, -207}}}),  // storyCameraD3
};

namespace {

// Holds the text of each enumerator at the same index, so that a path can be turned into its name
// and back. The strings are typed by hand and not generated from the enum, so a renamed or moved
// record must be changed here too. A name left out would shift the later ones and leave a null
// pointer at the end, which cameraPathByName would hand to strcmp. Names must stay unique, because
// the search stops at the first match.
const char* const kPathNames[CAMERA_PATH_NUM] = {
    "winCamera11", "winCamera12", "winCamera13", "winCamera14",
    "winCamera21", "winCamera22", "winCamera23", "winCamera24",
    "winCamera31", "winCamera32", "winCamera33", "winCamera34",
    "winCamera41", "winCamera42", "winCamera43", "winCamera44",
    "winCamera51", "winCamera52", "winCamera53", "winCamera54",
    "winCamera61", "winCamera62", "winCamera63", "winCamera64",
    "winCamera71", "winCamera72", "winCamera73", "winCamera74",
    "winCamera7A1", "winCamera7A2", "winCamera7A3", "winCamera7A4",
    "winCamera7B1", "winCamera7B2", "winCamera7B3", "winCamera7B4",
    "winCamera81", "winCamera82", "winCamera83", "winCamera84",
    "winCamera91", "winCamera92", "winCamera93", "winCamera94",
    "winCameraA1", "winCameraA2", "winCameraA3", "winCameraA4",
    "winCameraB1", "winCameraB2", "winCameraB3", "winCameraB4",
    "winCameraC1", "winCameraC2", "winCameraC3", "winCameraC4",
    "winCameraD1", "winCameraD2", "winCameraD3", "winCameraD4",
    "loseCamera11", "loseCamera12", "loseCamera13", "loseCamera21",
    "loseCamera22", "loseCamera23", "loseCamera31", "loseCamera32",
    "loseCamera33", "loseCamera41", "loseCamera42", "loseCamera43",
    "loseCamera51", "loseCamera52", "loseCamera53", "loseCamera61",
    "loseCamera62", "loseCamera63", "loseCamera71", "loseCamera72",
    "loseCamera73", "loseCamera7A1", "loseCamera7A2", "loseCamera7A3",
    "loseCamera7B1", "loseCamera7B2", "loseCamera7B3", "loseCamera81",
    "loseCamera82", "loseCamera83", "loseCamera91", "loseCamera92",
    "loseCamera93", "loseCameraA1", "loseCameraA2", "loseCameraA3",
    "loseCameraB1", "loseCameraB2", "loseCameraB3", "loseCameraC1",
    "loseCameraC2", "loseCameraC3", "loseCameraD1", "loseCameraD2",
    "loseCameraD3", "neutralCamera11", "neutralCamera21", "neutralCamera31",
    "neutralCamera41", "neutralCamera51", "neutralCamera61", "neutralCamera71",
    "neutralCamera81", "neutralCamera91", "neutralCameraA1", "neutralCameraB1",
    "neutralCameraC1", "neutralCameraD1", "player1Camera11", "player1Camera12",
    "player1Camera13", "player1Camera21", "player1Camera22", "player1Camera23",
    "player1Camera31", "player1Camera32", "player1Camera33", "player1Camera41",
    "player1Camera42", "player1Camera43", "player1Camera51", "player1Camera52",
    "player1Camera53", "player1Camera61", "player1Camera62", "player1Camera63",
    "player1Camera71", "player1Camera72", "player1Camera73", "player1Camera81",
    "player1Camera82", "player1Camera83", "player1Camera91", "player1Camera92",
    "player1Camera93", "player1CameraA1", "player1CameraA2", "player1CameraA3",
    "player1CameraB1", "player1CameraB2", "player1CameraB3", "player1CameraC1",
    "player1CameraC2", "player1CameraC3", "player1CameraD1", "player1CameraD2",
    "player1CameraD3", "player2Camera11", "player2Camera12", "player2Camera13",
    "player2Camera21", "player2Camera22", "player2Camera23", "player2Camera31",
    "player2Camera32", "player2Camera33", "player2Camera41", "player2Camera42",
    "player2Camera43", "player2Camera51", "player2Camera52", "player2Camera53",
    "player2Camera61", "player2Camera62", "player2Camera63", "player2Camera71",
    "player2Camera72", "player2Camera73", "player2Camera81", "player2Camera82",
    "player2Camera83", "player2Camera91", "player2Camera92", "player2Camera93",
    "player2CameraA1", "player2CameraA2", "player2CameraA3", "player2CameraB1",
    "player2CameraB2", "player2CameraB3", "player2CameraC1", "player2CameraC2",
    "player2CameraC3", "player2CameraD1", "player2CameraD2", "player2CameraD3",
    "storyCamera11", "storyCamera12", "storyCamera13", "storyCamera21",
    "storyCamera22", "storyCamera23", "storyCamera31", "storyCamera32",
    "storyCamera33", "storyCamera41", "storyCamera42", "storyCamera43",
    "storyCamera51", "storyCamera52", "storyCamera53", "storyCamera61",
    "storyCamera62", "storyCamera63", "storyCamera71", "storyCamera72",
    "storyCamera73", "storyCamera81", "storyCamera82", "storyCamera83",
    "storyCamera91", "storyCamera92", "storyCamera93", "storyCameraA1",
    "storyCameraA2", "storyCameraA3", "storyCameraB1", "storyCameraB2",
    "storyCameraB3", "storyCameraC1", "storyCameraC2", "storyCameraC3",
    "storyCameraD1", "storyCameraD2", "storyCameraD3",
};

// Turns an enumerator into the address of its record, so the tables below point into
// cameraPathData and copy nothing. C(neutralCamera11) is &cameraPathData[105]. Entries that reuse
// a shot hold the same pointer, so an edit to the record reaches each of them, and cameraPathName
// can name any entry by its address. The index isn't checked; pass the enumerators and not bare
// numbers, which would go stale when the list is reordered.
constexpr const CAMERA_PATH* C(int i) { return &cameraPathData[i]; }

}  // namespace

// Shot kinds 0..13: neutral, victory 1..4, victory 1 (story clear), then
// victory 1..4 twice (Ondrei: his second and third forms; Zhal: 1, 1, 2, 3).
const CAMERA_PATH* const winDemoCamera1[FIGHTER_NUM][WIN_CAMERA_KINDS] = {
    {// Ravo
     C(neutralCamera11), C(winCamera11), C(winCamera12), C(winCamera13), C(winCamera14),
     C(winCamera11), C(winCamera11), C(winCamera12), C(winCamera13), C(winCamera14),
     C(winCamera11), C(winCamera12), C(winCamera13), C(winCamera14),
    },
    {// Solen
     C(neutralCamera21), C(winCamera21), C(winCamera22), C(winCamera23), C(winCamera24),
     C(winCamera21), C(winCamera21), C(winCamera22), C(winCamera23), C(winCamera24),
     C(winCamera21), C(winCamera22), C(winCamera23), C(winCamera24),
    },
    {// Dorak
     C(neutralCamera31), C(winCamera31), C(winCamera32), C(winCamera33), C(winCamera34),
     C(winCamera31), C(winCamera31), C(winCamera32), C(winCamera33), C(winCamera34),
     C(winCamera31), C(winCamera32), C(winCamera33), C(winCamera34),
    },
    {// Tamuron
     C(neutralCamera41), C(winCamera41), C(winCamera42), C(winCamera43), C(winCamera44),
     C(winCamera41), C(winCamera41), C(winCamera42), C(winCamera43), C(winCamera44),
     C(winCamera41), C(winCamera42), C(winCamera43), C(winCamera44),
    },
    {// Vorlash
     C(neutralCamera51), C(winCamera51), C(winCamera52), C(winCamera53), C(winCamera54),
     C(winCamera51), C(winCamera51), C(winCamera52), C(winCamera53), C(winCamera54),
     C(winCamera51), C(winCamera52), C(winCamera53), C(winCamera54),
    },
    {// Lirel
     C(neutralCamera61), C(winCamera61), C(winCamera62), C(winCamera63), C(winCamera64),
     C(winCamera61), C(winCamera61), C(winCamera62), C(winCamera63), C(winCamera64),
     C(winCamera61), C(winCamera62), C(winCamera63), C(winCamera64),
    },
    {// Ondrei
     C(neutralCamera71), C(winCamera71), C(winCamera72), C(winCamera73), C(winCamera74),
     C(winCamera71), C(winCamera7A1), C(winCamera7A2), C(winCamera7A3), C(winCamera7A4),
     C(winCamera7B1), C(winCamera7B2), C(winCamera7B3), C(winCamera7B4),
    },
    {// Zhal
     C(neutralCamera81), C(winCamera81), C(winCamera82), C(winCamera83), C(winCamera84),
     C(winCamera81), C(winCamera81), C(winCamera82), C(winCamera83), C(winCamera84),
     C(winCamera81), C(winCamera81), C(winCamera82), C(winCamera83),
    },
    {// Brond
     C(neutralCamera91), C(winCamera91), C(winCamera92), C(winCamera93), C(winCamera94),
     C(winCamera91), C(winCamera91), C(winCamera92), C(winCamera93), C(winCamera94),
     C(winCamera91), C(winCamera92), C(winCamera93), C(winCamera94),
    },
    {// Ikarumi
     C(neutralCameraA1), C(winCameraA1), C(winCameraA2), C(winCameraA3), C(winCameraA4),
     C(winCameraA1), C(winCameraA1), C(winCameraA2), C(winCameraA3), C(winCameraA4),
     C(winCameraA1), C(winCameraA2), C(winCameraA3), C(winCameraA4),
    },
    {// Nessa
     C(neutralCameraB1), C(winCameraB1), C(winCameraB2), C(winCameraB3), C(winCameraB4),
     C(winCameraB1), C(winCameraB1), C(winCameraB2), C(winCameraB3), C(winCameraB4),
     C(winCameraB1), C(winCameraB2), C(winCameraB3), C(winCameraB4),
    },
    {// Fenro
     C(neutralCameraC1), C(winCameraC1), C(winCameraC2), C(winCameraC3), C(winCameraC4),
     C(winCameraC1), C(winCameraC1), C(winCameraC2), C(winCameraC3), C(winCameraC4),
     C(winCameraC1), C(winCameraC2), C(winCameraC3), C(winCameraC4),
    },
    {// Ylvane
     C(neutralCameraD1), C(winCameraD1), C(winCameraD2), C(winCameraD3), C(winCameraD4),
     C(winCameraD1), C(winCameraD1), C(winCameraD2), C(winCameraD3), C(winCameraD4),
     C(winCameraD1), C(winCameraD2), C(winCameraD3), C(winCameraD4),
    },
};

// Shot kinds 0..9: defeat 1, 1, 2, 3, then 1..3 twice (Ondrei: his forms).
const CAMERA_PATH* const loseDemoCamera1[FIGHTER_NUM][LOSE_CAMERA_KINDS] = {
    {// Ravo
     C(loseCamera11), C(loseCamera11), C(loseCamera12), C(loseCamera13), C(loseCamera11),
     C(loseCamera12), C(loseCamera13), C(loseCamera11), C(loseCamera12), C(loseCamera13),
    },
    {// Solen
     C(loseCamera21), C(loseCamera21), C(loseCamera22), C(loseCamera23), C(loseCamera21),
     C(loseCamera22), C(loseCamera23), C(loseCamera21), C(loseCamera22), C(loseCamera23),
    },
    {// Dorak
     C(loseCamera31), C(loseCamera31), C(loseCamera32), C(loseCamera33), C(loseCamera31),
     C(loseCamera32), C(loseCamera33), C(loseCamera31), C(loseCamera32), C(loseCamera33),
    },
    {// Tamuron
     C(loseCamera41), C(loseCamera41), C(loseCamera42), C(loseCamera43), C(loseCamera41),
     C(loseCamera42), C(loseCamera43), C(loseCamera41), C(loseCamera42), C(loseCamera43),
    },
    {// Vorlash
     C(loseCamera51), C(loseCamera51), C(loseCamera52), C(loseCamera53), C(loseCamera51),
     C(loseCamera52), C(loseCamera53), C(loseCamera51), C(loseCamera52), C(loseCamera53),
    },
    {// Lirel
     C(loseCamera61), C(loseCamera61), C(loseCamera62), C(loseCamera63), C(loseCamera61),
     C(loseCamera62), C(loseCamera63), C(loseCamera61), C(loseCamera62), C(loseCamera63),
    },
    {// Ondrei
     C(loseCamera71), C(loseCamera71), C(loseCamera72), C(loseCamera73), C(loseCamera7A1),
     C(loseCamera7A2), C(loseCamera7A3), C(loseCamera7B1), C(loseCamera7B2), C(loseCamera7B3),
    },
    {// Zhal
     C(loseCamera81), C(loseCamera81), C(loseCamera82), C(loseCamera83), C(loseCamera81),
     C(loseCamera82), C(loseCamera83), C(loseCamera81), C(loseCamera82), C(loseCamera83),
    },
    {// Brond
     C(loseCamera91), C(loseCamera91), C(loseCamera92), C(loseCamera93), C(loseCamera91),
     C(loseCamera92), C(loseCamera93), C(loseCamera91), C(loseCamera92), C(loseCamera93),
    },
    {// Ikarumi
     C(loseCameraA1), C(loseCameraA1), C(loseCameraA2), C(loseCameraA3), C(loseCameraA1),
     C(loseCameraA2), C(loseCameraA3), C(loseCameraA1), C(loseCameraA2), C(loseCameraA3),
    },
    {// Nessa
     C(loseCameraB1), C(loseCameraB1), C(loseCameraB2), C(loseCameraB3), C(loseCameraB1),
     C(loseCameraB2), C(loseCameraB3), C(loseCameraB1), C(loseCameraB2), C(loseCameraB3),
    },
    {// Fenro
     C(loseCameraC1), C(loseCameraC1), C(loseCameraC2), C(loseCameraC3), C(loseCameraC1),
     C(loseCameraC2), C(loseCameraC3), C(loseCameraC1), C(loseCameraC2), C(loseCameraC3),
    },
    {// Ylvane
     C(loseCameraD1), C(loseCameraD1), C(loseCameraD2), C(loseCameraD3), C(loseCameraD1),
     C(loseCameraD2), C(loseCameraD3), C(loseCameraD1), C(loseCameraD2), C(loseCameraD3),
    },
};

// Talk shots of a human side, by its fighter: it talks (TALK0 and TALK1 in turn,
// with the four talk faces; Solen always TALK0). Ravo, whose script has no talk,
// strikes a win pose instead and is framed as Dorak is.
const STORY_CAMERA_ENTRY playerStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {// Ravo
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1Camera32), C(player2Camera32), ACT_WON1, 6},
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1Camera32), C(player2Camera32), ACT_WON1, 6},
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1Camera32), C(player2Camera32), ACT_WON1, 6},
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1Camera32), C(player2Camera32), ACT_WON1, 6},
    },
    {// Solen
     {C(player1Camera21), C(player2Camera21), ACT_TALK0, 13}, {C(player1Camera21), C(player2Camera21), ACT_TALK0, 14},
     {C(player1Camera21), C(player2Camera21), ACT_TALK0, 15}, {C(player1Camera21), C(player2Camera21), ACT_TALK0, 12},
     {C(player1Camera21), C(player2Camera21), ACT_TALK0, 13}, {C(player1Camera21), C(player2Camera21), ACT_TALK0, 14},
     {C(player1Camera21), C(player2Camera21), ACT_TALK0, 15}, {C(player1Camera21), C(player2Camera21), ACT_TALK0, 12},
    },
    {// Dorak
     {C(player1Camera31), C(player2Camera31), ACT_TALK0, 14}, {C(player1Camera32), C(player2Camera32), ACT_TALK1, 15},
     {C(player1Camera31), C(player2Camera31), ACT_TALK0, 12}, {C(player1Camera32), C(player2Camera32), ACT_TALK1, 13},
     {C(player1Camera31), C(player2Camera31), ACT_TALK0, 14}, {C(player1Camera32), C(player2Camera32), ACT_TALK1, 15},
     {C(player1Camera31), C(player2Camera31), ACT_TALK0, 12}, {C(player1Camera32), C(player2Camera32), ACT_TALK1, 13},
    },
    {// Tamuron
     {C(player1Camera41), C(player2Camera41), ACT_TALK0, 15}, {C(player1Camera42), C(player2Camera42), ACT_TALK1, 12},
     {C(player1Camera41), C(player2Camera41), ACT_TALK0, 13}, {C(player1Camera42), C(player2Camera42), ACT_TALK1, 14},
     {C(player1Camera41), C(player2Camera41), ACT_TALK0, 15}, {C(player1Camera42), C(player2Camera42), ACT_TALK1, 12},
     {C(player1Camera41), C(player2Camera41), ACT_TALK0, 13}, {C(player1Camera42), C(player2Camera42), ACT_TALK1, 14},
    },
    {// Vorlash
     {C(player1Camera51), C(player2Camera51), ACT_TALK0, 12}, {C(player1Camera52), C(player2Camera52), ACT_TALK1, 13},
     {C(player1Camera51), C(player2Camera51), ACT_TALK0, 14}, {C(player1Camera52), C(player2Camera52), ACT_TALK1, 15},
     {C(player1Camera51), C(player2Camera51), ACT_TALK0, 12}, {C(player1Camera52), C(player2Camera52), ACT_TALK1, 13},
     {C(player1Camera51), C(player2Camera51), ACT_TALK0, 14}, {C(player1Camera52), C(player2Camera52), ACT_TALK1, 15},
    },
    {// Lirel
     {C(player1Camera61), C(player2Camera61), ACT_TALK0, 13}, {C(player1Camera62), C(player2Camera62), ACT_TALK1, 14},
     {C(player1Camera61), C(player2Camera61), ACT_TALK0, 15}, {C(player1Camera62), C(player2Camera62), ACT_TALK1, 12},
     {C(player1Camera61), C(player2Camera61), ACT_TALK0, 13}, {C(player1Camera62), C(player2Camera62), ACT_TALK1, 14},
     {C(player1Camera61), C(player2Camera61), ACT_TALK0, 15}, {C(player1Camera62), C(player2Camera62), ACT_TALK1, 12},
    },
    {// Ondrei
     {C(player1Camera71), C(player2Camera71), ACT_TALK0, 14}, {C(player1Camera72), C(player2Camera72), ACT_TALK1, 15},
     {C(player1Camera71), C(player2Camera71), ACT_TALK0, 12}, {C(player1Camera72), C(player2Camera72), ACT_TALK1, 13},
     {C(player1Camera71), C(player2Camera71), ACT_TALK0, 14}, {C(player1Camera72), C(player2Camera72), ACT_TALK1, 15},
     {C(player1Camera71), C(player2Camera71), ACT_TALK0, 12}, {C(player1Camera72), C(player2Camera72), ACT_TALK1, 13},
    },
    {// Zhal
     {C(player1Camera81), C(player2Camera81), ACT_TALK0, 15}, {C(player1Camera81), C(player2Camera81), ACT_TALK1, 12},
     {C(player1Camera81), C(player2Camera81), ACT_TALK0, 13}, {C(player1Camera81), C(player2Camera81), ACT_TALK1, 14},
     {C(player1Camera81), C(player2Camera81), ACT_TALK0, 15}, {C(player1Camera81), C(player2Camera81), ACT_TALK1, 12},
     {C(player1Camera81), C(player2Camera81), ACT_TALK0, 13}, {C(player1Camera81), C(player2Camera81), ACT_TALK1, 14},
    },
    {// Brond
     {C(player1Camera91), C(player2Camera91), ACT_TALK0, 12}, {C(player1Camera91), C(player2Camera91), ACT_TALK1, 13},
     {C(player1Camera91), C(player2Camera91), ACT_TALK0, 14}, {C(player1Camera91), C(player2Camera91), ACT_TALK1, 15},
     {C(player1Camera91), C(player2Camera91), ACT_TALK0, 12}, {C(player1Camera91), C(player2Camera91), ACT_TALK1, 13},
     {C(player1Camera91), C(player2Camera91), ACT_TALK0, 14}, {C(player1Camera91), C(player2Camera91), ACT_TALK1, 15},
    },
    {// Ikarumi
     {C(player1CameraA1), C(player2CameraA1), ACT_TALK0, 13}, {C(player1CameraA1), C(player2CameraA1), ACT_TALK1, 14},
     {C(player1CameraA1), C(player2CameraA1), ACT_TALK0, 15}, {C(player1CameraA1), C(player2CameraA1), ACT_TALK1, 12},
     {C(player1CameraA1), C(player2CameraA1), ACT_TALK0, 13}, {C(player1CameraA1), C(player2CameraA1), ACT_TALK1, 14},
     {C(player1CameraA1), C(player2CameraA1), ACT_TALK0, 15}, {C(player1CameraA1), C(player2CameraA1), ACT_TALK1, 12},
    },
    {// Nessa
     {C(player1CameraB1), C(player2CameraB1), ACT_TALK0, 14}, {C(player1CameraB1), C(player2CameraB1), ACT_TALK1, 15},
     {C(player1CameraB1), C(player2CameraB1), ACT_TALK0, 12}, {C(player1CameraB1), C(player2CameraB1), ACT_TALK1, 13},
     {C(player1CameraB1), C(player2CameraB1), ACT_TALK0, 14}, {C(player1CameraB1), C(player2CameraB1), ACT_TALK1, 15},
     {C(player1CameraB1), C(player2CameraB1), ACT_TALK0, 12}, {C(player1CameraB1), C(player2CameraB1), ACT_TALK1, 13},
    },
    {// Fenro
     {C(player1CameraC1), C(player2CameraC1), ACT_TALK0, 15}, {C(player1CameraC1), C(player2CameraC1), ACT_TALK1, 12},
     {C(player1CameraC1), C(player2CameraC1), ACT_TALK0, 13}, {C(player1CameraC1), C(player2CameraC1), ACT_TALK1, 14},
     {C(player1CameraC1), C(player2CameraC1), ACT_TALK0, 15}, {C(player1CameraC1), C(player2CameraC1), ACT_TALK1, 12},
     {C(player1CameraC1), C(player2CameraC1), ACT_TALK0, 13}, {C(player1CameraC1), C(player2CameraC1), ACT_TALK1, 14},
    },
    {// Ylvane
     {C(player1CameraD1), C(player2CameraD1), ACT_TALK0, 12}, {C(player1CameraD1), C(player2CameraD1), ACT_TALK1, 13},
     {C(player1CameraD1), C(player2CameraD1), ACT_TALK0, 14}, {C(player1CameraD1), C(player2CameraD1), ACT_TALK1, 15},
     {C(player1CameraD1), C(player2CameraD1), ACT_TALK0, 12}, {C(player1CameraD1), C(player2CameraD1), ACT_TALK1, 13},
     {C(player1CameraD1), C(player2CameraD1), ACT_TALK0, 14}, {C(player1CameraD1), C(player2CameraD1), ACT_TALK1, 15},
    },
};

// Talk shots of the CPU side, by its human opponent's fighter: the story route's
// opponent of each episode, framed by its own talk record. Any fighter may take
// these rows, so each strikes a win pose, which every fighter has.
const STORY_CAMERA_ENTRY enemyStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {// Ravo
     {C(player1CameraD1), C(player2CameraD1), ACT_WON0, 5}, {C(player1Camera42), C(player2Camera42), ACT_WON1, 6},
     {C(player1Camera91), C(player2Camera91), ACT_WON2, 7}, {C(player1Camera72), C(player2Camera72), ACT_WON0, 5},
     {C(player1Camera61), C(player2Camera61), ACT_WON1, 6}, {C(player1Camera81), C(player2Camera81), ACT_WON2, 7},
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1Camera21), C(player2Camera21), ACT_WON1, 6},
    },
    {// Solen
     {C(player1CameraA1), C(player2CameraA1), ACT_WON1, 6}, {C(player1Camera72), C(player2Camera72), ACT_WON2, 7},
     {C(player1Camera61), C(player2Camera61), ACT_WON0, 5}, {C(player1Camera42), C(player2Camera42), ACT_WON1, 6},
     {C(player1Camera51), C(player2Camera51), ACT_WON2, 7}, {C(player1Camera32), C(player2Camera32), ACT_WON0, 5},
     {C(player1Camera81), C(player2Camera81), ACT_WON1, 6}, {C(player1Camera32), C(player2Camera32), ACT_WON2, 7},
    },
    {// Dorak
     {C(player1Camera61), C(player2Camera61), ACT_WON2, 7}, {C(player1Camera72), C(player2Camera72), ACT_WON0, 5},
     {C(player1Camera51), C(player2Camera51), ACT_WON1, 6}, {C(player1CameraD1), C(player2CameraD1), ACT_WON2, 7},
     {C(player1CameraC1), C(player2CameraC1), ACT_WON0, 5}, {C(player1Camera21), C(player2Camera21), ACT_WON1, 6},
     {C(player1CameraB1), C(player2CameraB1), ACT_WON2, 7}, {C(player1Camera81), C(player2Camera81), ACT_WON0, 5},
    },
    {// Tamuron
     {C(player1CameraD1), C(player2CameraD1), ACT_WON0, 5}, {C(player1CameraC1), C(player2CameraC1), ACT_WON1, 6},
     {C(player1Camera71), C(player2Camera71), ACT_WON2, 7}, {C(player1Camera32), C(player2Camera32), ACT_WON0, 5},
     {C(player1Camera51), C(player2Camera51), ACT_WON1, 6}, {C(player1Camera21), C(player2Camera21), ACT_WON2, 7},
     {C(player1CameraA1), C(player2CameraA1), ACT_WON0, 5}, {C(player1Camera81), C(player2Camera81), ACT_WON1, 6},
    },
    {// Vorlash
     {C(player1Camera41), C(player2Camera41), ACT_WON1, 6}, {C(player1Camera62), C(player2Camera62), ACT_WON2, 7},
     {C(player1CameraB1), C(player2CameraB1), ACT_WON0, 5}, {C(player1Camera32), C(player2Camera32), ACT_WON1, 6},
     {C(player1Camera91), C(player2Camera91), ACT_WON2, 7}, {C(player1CameraD1), C(player2CameraD1), ACT_WON0, 5},
     {C(player1Camera21), C(player2Camera21), ACT_WON1, 6}, {C(player1CameraC1), C(player2CameraC1), ACT_WON2, 7},
    },
    {// Lirel
     {C(player1Camera51), C(player2Camera51), ACT_WON2, 7}, {C(player1CameraD1), C(player2CameraD1), ACT_WON0, 5},
     {C(player1CameraA1), C(player2CameraA1), ACT_WON1, 6}, {C(player1Camera91), C(player2Camera91), ACT_WON2, 7},
     {C(player1CameraC1), C(player2CameraC1), ACT_WON0, 5}, {C(player1Camera72), C(player2Camera72), ACT_WON1, 6},
     {C(player1Camera81), C(player2Camera81), ACT_WON2, 7}, {C(player1Camera21), C(player2Camera21), ACT_WON0, 5},
    },
    {// Ondrei
     {C(player1CameraC1), C(player2CameraC1), ACT_WON0, 5}, {C(player1Camera91), C(player2Camera91), ACT_WON1, 6},
     {C(player1CameraD1), C(player2CameraD1), ACT_WON2, 7}, {C(player1CameraB1), C(player2CameraB1), ACT_WON0, 5},
     {C(player1Camera21), C(player2Camera21), ACT_WON1, 6}, {C(player1Camera62), C(player2Camera62), ACT_WON2, 7},
     {C(player1Camera81), C(player2Camera81), ACT_WON0, 5}, {C(player1Camera72), C(player2Camera72), ACT_WON1, 6},
    },
    {// Zhal
     {C(player1CameraC1), C(player2CameraC1), ACT_WON1, 6}, {C(player1Camera32), C(player2Camera32), ACT_WON2, 7},
     {C(player1CameraD1), C(player2CameraD1), ACT_WON0, 5}, {C(player1Camera72), C(player2Camera72), ACT_WON1, 6},
     {C(player1Camera61), C(player2Camera61), ACT_WON2, 7}, {C(player1Camera91), C(player2Camera91), ACT_WON0, 5},
     {C(player1CameraA1), C(player2CameraA1), ACT_WON1, 6}, {C(player1Camera21), C(player2Camera21), ACT_WON2, 7},
    },
    {// Brond
     {C(player1CameraA1), C(player2CameraA1), ACT_WON2, 7}, {C(player1Camera52), C(player2Camera52), ACT_WON0, 5},
     {C(player1Camera71), C(player2Camera71), ACT_WON1, 6}, {C(player1Camera62), C(player2Camera62), ACT_WON2, 7},
     {C(player1Camera81), C(player2Camera81), ACT_WON0, 5}, {C(player1CameraC1), C(player2CameraC1), ACT_WON1, 6},
     {C(player1CameraD1), C(player2CameraD1), ACT_WON2, 7}, {C(player1Camera21), C(player2Camera21), ACT_WON0, 5},
    },
    {// Ikarumi
     {C(player1Camera91), C(player2Camera91), ACT_WON0, 5}, {C(player1CameraB1), C(player2CameraB1), ACT_WON1, 6},
     {C(player1Camera31), C(player2Camera31), ACT_WON2, 7}, {C(player1Camera42), C(player2Camera42), ACT_WON0, 5},
     {C(player1CameraD1), C(player2CameraD1), ACT_WON1, 6}, {C(player1CameraC1), C(player2CameraC1), ACT_WON2, 7},
     {C(player1Camera51), C(player2Camera51), ACT_WON0, 5}, {C(player1Camera81), C(player2Camera81), ACT_WON1, 6},
    },
    {// Nessa
     {C(player1Camera71), C(player2Camera71), ACT_WON1, 6}, {C(player1Camera42), C(player2Camera42), ACT_WON2, 7},
     {C(player1Camera91), C(player2Camera91), ACT_WON0, 5}, {C(player1CameraD1), C(player2CameraD1), ACT_WON1, 6},
     {C(player1CameraC1), C(player2CameraC1), ACT_WON2, 7}, {C(player1Camera21), C(player2Camera21), ACT_WON0, 5},
     {C(player1Camera31), C(player2Camera31), ACT_WON1, 6}, {C(player1Camera81), C(player2Camera81), ACT_WON2, 7},
    },
    {// Fenro
     {C(player1Camera31), C(player2Camera31), ACT_WON2, 7}, {C(player1Camera42), C(player2Camera42), ACT_WON0, 5},
     {C(player1Camera61), C(player2Camera61), ACT_WON1, 6}, {C(player1Camera72), C(player2Camera72), ACT_WON2, 7},
     {C(player1CameraA1), C(player2CameraA1), ACT_WON0, 5}, {C(player1Camera81), C(player2Camera81), ACT_WON1, 6},
     {C(player1Camera51), C(player2Camera51), ACT_WON2, 7}, {C(player1Camera21), C(player2Camera21), ACT_WON0, 5},
    },
    {// Ylvane
     {C(player1Camera31), C(player2Camera31), ACT_WON0, 5}, {C(player1CameraB1), C(player2CameraB1), ACT_WON1, 6},
     {C(player1Camera41), C(player2Camera41), ACT_WON2, 7}, {C(player1Camera72), C(player2Camera72), ACT_WON0, 5},
     {C(player1Camera61), C(player2Camera61), ACT_WON1, 6}, {C(player1CameraA1), C(player2CameraA1), ACT_WON2, 7},
     {C(player1Camera81), C(player2Camera81), ACT_WON0, 5}, {C(player1Camera52), C(player2Camera52), ACT_WON1, 6},
    },
};

// Story clear shots by fighter: its three clear paths in turn, with one of its
// three win poses.
const STORY_CAMERA_ENTRY playerClearData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {// Ravo
     {C(storyCamera11), C(storyCamera11), ACT_WON0, 5}, {C(storyCamera12), C(storyCamera12), ACT_WON1, 6},
     {C(storyCamera13), C(storyCamera13), ACT_WON2, 7}, {C(storyCamera11), C(storyCamera11), ACT_WON0, 5},
     {C(storyCamera12), C(storyCamera12), ACT_WON1, 6}, {C(storyCamera13), C(storyCamera13), ACT_WON2, 7},
     {C(storyCamera11), C(storyCamera11), ACT_WON0, 5}, {C(storyCamera12), C(storyCamera12), ACT_WON1, 6},
    },
    {// Solen
     {C(storyCamera21), C(storyCamera21), ACT_WON2, 7}, {C(storyCamera22), C(storyCamera22), ACT_WON0, 5},
     {C(storyCamera23), C(storyCamera23), ACT_WON1, 6}, {C(storyCamera21), C(storyCamera21), ACT_WON2, 7},
     {C(storyCamera22), C(storyCamera22), ACT_WON0, 5}, {C(storyCamera23), C(storyCamera23), ACT_WON1, 6},
     {C(storyCamera21), C(storyCamera21), ACT_WON2, 7}, {C(storyCamera22), C(storyCamera22), ACT_WON0, 5},
    },
    {// Dorak
     {C(storyCamera31), C(storyCamera31), ACT_WON1, 6}, {C(storyCamera32), C(storyCamera32), ACT_WON2, 7},
     {C(storyCamera33), C(storyCamera33), ACT_WON0, 5}, {C(storyCamera31), C(storyCamera31), ACT_WON1, 6},
     {C(storyCamera32), C(storyCamera32), ACT_WON2, 7}, {C(storyCamera33), C(storyCamera33), ACT_WON0, 5},
     {C(storyCamera31), C(storyCamera31), ACT_WON1, 6}, {C(storyCamera32), C(storyCamera32), ACT_WON2, 7},
    },
    {// Tamuron
     {C(storyCamera41), C(storyCamera41), ACT_WON0, 5}, {C(storyCamera42), C(storyCamera42), ACT_WON1, 6},
     {C(storyCamera43), C(storyCamera43), ACT_WON2, 7}, {C(storyCamera41), C(storyCamera41), ACT_WON0, 5},
     {C(storyCamera42), C(storyCamera42), ACT_WON1, 6}, {C(storyCamera43), C(storyCamera43), ACT_WON2, 7},
     {C(storyCamera41), C(storyCamera41), ACT_WON0, 5}, {C(storyCamera42), C(storyCamera42), ACT_WON1, 6},
    },
    {// Vorlash
     {C(storyCamera51), C(storyCamera51), ACT_WON2, 7}, {C(storyCamera52), C(storyCamera52), ACT_WON0, 5},
     {C(storyCamera53), C(storyCamera53), ACT_WON1, 6}, {C(storyCamera51), C(storyCamera51), ACT_WON2, 7},
     {C(storyCamera52), C(storyCamera52), ACT_WON0, 5}, {C(storyCamera53), C(storyCamera53), ACT_WON1, 6},
     {C(storyCamera51), C(storyCamera51), ACT_WON2, 7}, {C(storyCamera52), C(storyCamera52), ACT_WON0, 5},
    },
    {// Lirel
     {C(storyCamera61), C(storyCamera61), ACT_WON1, 6}, {C(storyCamera62), C(storyCamera62), ACT_WON2, 7},
     {C(storyCamera63), C(storyCamera63), ACT_WON0, 5}, {C(storyCamera61), C(storyCamera61), ACT_WON1, 6},
     {C(storyCamera62), C(storyCamera62), ACT_WON2, 7}, {C(storyCamera63), C(storyCamera63), ACT_WON0, 5},
     {C(storyCamera61), C(storyCamera61), ACT_WON1, 6}, {C(storyCamera62), C(storyCamera62), ACT_WON2, 7},
    },
    {// Ondrei
     {C(storyCamera71), C(storyCamera71), ACT_WON0, 5}, {C(storyCamera72), C(storyCamera72), ACT_WON1, 6},
     {C(storyCamera73), C(storyCamera73), ACT_WON2, 7}, {C(storyCamera71), C(storyCamera71), ACT_WON0, 5},
     {C(storyCamera72), C(storyCamera72), ACT_WON1, 6}, {C(storyCamera73), C(storyCamera73), ACT_WON2, 7},
     {C(storyCamera71), C(storyCamera71), ACT_WON0, 5}, {C(storyCamera72), C(storyCamera72), ACT_WON1, 6},
    },
    {// Zhal
     {C(storyCamera81), C(storyCamera81), ACT_WON2, 7}, {C(storyCamera82), C(storyCamera82), ACT_WON0, 5},
     {C(storyCamera83), C(storyCamera83), ACT_WON1, 6}, {C(storyCamera81), C(storyCamera81), ACT_WON2, 7},
     {C(storyCamera82), C(storyCamera82), ACT_WON0, 5}, {C(storyCamera83), C(storyCamera83), ACT_WON1, 6},
     {C(storyCamera81), C(storyCamera81), ACT_WON2, 7}, {C(storyCamera82), C(storyCamera82), ACT_WON0, 5},
    },
    {// Brond
     {C(storyCamera91), C(storyCamera91), ACT_WON1, 6}, {C(storyCamera92), C(storyCamera92), ACT_WON2, 7},
     {C(storyCamera93), C(storyCamera93), ACT_WON0, 5}, {C(storyCamera91), C(storyCamera91), ACT_WON1, 6},
     {C(storyCamera92), C(storyCamera92), ACT_WON2, 7}, {C(storyCamera93), C(storyCamera93), ACT_WON0, 5},
     {C(storyCamera91), C(storyCamera91), ACT_WON1, 6}, {C(storyCamera92), C(storyCamera92), ACT_WON2, 7},
    },
    {// Ikarumi
     {C(storyCameraA1), C(storyCameraA1), ACT_WON0, 5}, {C(storyCameraA2), C(storyCameraA2), ACT_WON1, 6},
     {C(storyCameraA3), C(storyCameraA3), ACT_WON2, 7}, {C(storyCameraA1), C(storyCameraA1), ACT_WON0, 5},
     {C(storyCameraA2), C(storyCameraA2), ACT_WON1, 6}, {C(storyCameraA3), C(storyCameraA3), ACT_WON2, 7},
     {C(storyCameraA1), C(storyCameraA1), ACT_WON0, 5}, {C(storyCameraA2), C(storyCameraA2), ACT_WON1, 6},
    },
    {// Nessa
     {C(storyCameraB1), C(storyCameraB1), ACT_WON2, 7}, {C(storyCameraB2), C(storyCameraB2), ACT_WON0, 5},
     {C(storyCameraB3), C(storyCameraB3), ACT_WON1, 6}, {C(storyCameraB1), C(storyCameraB1), ACT_WON2, 7},
     {C(storyCameraB2), C(storyCameraB2), ACT_WON0, 5}, {C(storyCameraB3), C(storyCameraB3), ACT_WON1, 6},
     {C(storyCameraB1), C(storyCameraB1), ACT_WON2, 7}, {C(storyCameraB2), C(storyCameraB2), ACT_WON0, 5},
    },
    {// Fenro
     {C(storyCameraC1), C(storyCameraC1), ACT_WON1, 6}, {C(storyCameraC2), C(storyCameraC2), ACT_WON2, 7},
     {C(storyCameraC3), C(storyCameraC3), ACT_WON0, 5}, {C(storyCameraC1), C(storyCameraC1), ACT_WON1, 6},
     {C(storyCameraC2), C(storyCameraC2), ACT_WON2, 7}, {C(storyCameraC3), C(storyCameraC3), ACT_WON0, 5},
     {C(storyCameraC1), C(storyCameraC1), ACT_WON1, 6}, {C(storyCameraC2), C(storyCameraC2), ACT_WON2, 7},
    },
    {// Ylvane
     {C(storyCameraD1), C(storyCameraD1), ACT_WON0, 5}, {C(storyCameraD2), C(storyCameraD2), ACT_WON1, 6},
     {C(storyCameraD3), C(storyCameraD3), ACT_WON2, 7}, {C(storyCameraD1), C(storyCameraD1), ACT_WON0, 5},
     {C(storyCameraD2), C(storyCameraD2), ACT_WON1, 6}, {C(storyCameraD3), C(storyCameraD3), ACT_WON2, 7},
     {C(storyCameraD1), C(storyCameraD1), ACT_WON0, 5}, {C(storyCameraD2), C(storyCameraD2), ACT_WON1, 6},
    },
};

// Finds the name from where the record lies in cameraPathData and not from its values. This
// matters because some records are equal: Ondrei's kind 6 in winDemoCamera1 points at index 28 and
// gives "winCamera7A1", although winCamera51 at index 16 holds the same numbers. The returned text
// is a string literal, so the caller must not free it, and it stays valid for the whole run.
const char* cameraPathName(const CAMERA_PATH* path) {
    // The end of the range is exclusive: the last record, index 234, still has a name, while the
    // address just past it gives null. A copy of a record lies outside the array and so has no
    // name, even when its values match, which means callers have to pass on the table's own
    // pointer.
    if (path < cameraPathData || path >= cameraPathData + CAMERA_PATH_NUM) return nullptr;
    // Subtracting the pointers counts whole records and not bytes, so the result is directly the
    // index into kPathNames: the address of neutralCamera11 minus the start of the table is 105.
    // This relies on path pointing at the start of a record, as the pointers made by C do.
    return kPathNames[path - cameraPathData];
}

// The reverse of cameraPathName: it searches the names and returns the record at the same index.
// The result points into the constant table itself, so it can be compared with the pointers in the
// shot tables and given back to cameraPathName, which returns an equal name. The caller doesn't
// own it.
const CAMERA_PATH* cameraPathByName(const char* name) {
    // strcmp needs two valid strings, so a null name has to be turned away before the loop. An
    // empty name passes this line, matches none of the entries and ends in the null return below.
    if (!name) return nullptr;
    // Goes through the names from the front, with up to 235 comparisons for one call, so a caller
    // that needs a path often should keep the pointer. The whole text must match, including case:
    // "winCameraA1" is found at index 44 after passing "winCamera7A1" at 28, and a mere beginning
    // such as "winCamera1" matches nothing.
    for (int i = 0; i < CAMERA_PATH_NUM; ++i)
        if (std::strcmp(kPathNames[i], name) == 0) return &cameraPathData[i];
    // An unknown or misspelled name gives null, the same result as a null name, so the caller
    // can't tell the two apart and has to test the pointer before using it. A name whose record is
    // all zero is still found and doesn't end here.
    return nullptr;
}
