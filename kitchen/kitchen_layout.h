/* kitchen_layout.h -- where the kitchen draws its pieces on the screen.
   The kitchen's drawing, its tests and the kitchen's art scripts
   (assets/mp00, assets/mp16, through tools/art/layout.py) all read these
   numbers, so keep each line a plain #define of a whole-number expression. */
#ifndef KITCHEN_KITCHEN_LAYOUT_H
#define KITCHEN_KITCHEN_LAYOUT_H

/* The bill's paper, restored for each new bill. */
#define KITCHEN_BILL_X 27
#define KITCHEN_BILL_Y 166
#define KITCHEN_BILL_W 312
#define KITCHEN_BILL_H 510
/* The bill's lines. Names start right of the ticks and crosses (35 + 38),
   so that a mark never covers a dish's first letter. */
#define KITCHEN_LINE_X 76
#define KITCHEN_PRICE_X 320
#define KITCHEN_LINE_Y 220
#define KITCHEN_LINE_STEP 39
#define KITCHEN_ADJUST_Y 259
#define KITCHEN_TITLE_X 250
#define KITCHEN_TITLE_Y 500
#define KITCHEN_RUSH_COUNT_X 170
/* A one-item bill's total, under its marks. */
#define KITCHEN_TYPE3_TOTAL_Y 454
/* The marks: beside the line they judge, or on a one-item bill below it. */
#define KITCHEN_MARK_X 35
#define KITCHEN_RIGHT_Y 200
#define KITCHEN_WRONG_Y 212
#define KITCHEN_TYPE3_MARK_X 220
#define KITCHEN_TYPE3_RIGHT_Y 434
#define KITCHEN_TYPE3_WRONG_Y 446
#define KITCHEN_RIGHT_W 38
#define KITCHEN_RIGHT_H 37
#define KITCHEN_WRONG_W 30
#define KITCHEN_WRONG_H 27
/* The cook's face, centred on (FACE_CX, FACE_CY) inside the face area,
   which is restored every frame. */
#define KITCHEN_FACE_AREA_X 440
#define KITCHEN_FACE_AREA_Y 160
#define KITCHEN_FACE_AREA_W 210
#define KITCHEN_FACE_AREA_H 130
#define KITCHEN_FACE_CX 550
#define KITCHEN_FACE_CY 260
#define KITCHEN_AMBIENT_X 457
#define KITCHEN_AMBIENT_Y 156
/* The drop slides 255 / 8 pixels down from here while it fades. */
#define KITCHEN_DROP_X 582
#define KITCHEN_DROP_Y 210
/* The register's window, restored when the number changes; the units'
   digit, and each further digit DIGIT_STEP to the left. */
#define KITCHEN_REGISTER_X 474
#define KITCHEN_REGISTER_Y 462
#define KITCHEN_REGISTER_W 187
#define KITCHEN_REGISTER_H 49
#define KITCHEN_DIGIT_W 40
#define KITCHEN_DIGIT_H 48
#define KITCHEN_UNITS_X 621
#define KITCHEN_DIGIT_Y 463
#define KITCHEN_DIGIT_STEP 30
/* The time bar, restored every frame; it is KITCHEN_BAR_H high. */
#define KITCHEN_BAR_X 708
#define KITCHEN_BAR_Y 77
#define KITCHEN_BAR_W 84
/* The cook's words. */
#define KITCHEN_BALLOON_X 150
#define KITCHEN_BALLOON_Y 50
/* The closing picture's sign: plain paper where the words go, the lines
   centred on it from SIGN_TOP. */
#define KITCHEN_SIGN_X0 204
#define KITCHEN_SIGN_Y0 92
#define KITCHEN_SIGN_X1 596
#define KITCHEN_SIGN_Y1 310
#define KITCHEN_SIGN_CX ((KITCHEN_SIGN_X0 + KITCHEN_SIGN_X1) / 2)
#define KITCHEN_SIGN_TOP 96

#endif
