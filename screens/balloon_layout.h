/* balloon_layout.h -- where the speech balloon and the characters' dialog
   band put their pieces. Places in the balloon count from its picture's
   corner, places in the band from the band's top. The drawing, its tests
   and the picture tests read these numbers, so keep each line a plain
   #define of a whole-number expression. */
#ifndef SCREENS_BALLOON_LAYOUT_H
#define SCREENS_BALLOON_LAYOUT_H

/* The balloon's lines are centred on TEXT_X, their shadow on SHADOW_X;
   the press-a-key button bobs at BUTTON_X, BUTTON_Y. */
#define BALLOON_TEXT_X 151
#define BALLOON_SHADOW_X 153
#define BALLOON_BUTTON_X 160
#define BALLOON_BUTTON_Y 180
#define BALLOON_BUTTON_W 36
#define BALLOON_BUTTON_H 41

/* Where a notice's balloon sits: the middle of the screen, clear of the
   menu's entries and of the options screen's lists. */
#define NOTICE_X 250
#define NOTICE_Y 120

/* The dialog band across the screen: the portrait MARGIN from its side,
   vertically centred, and the text's column beside it, a line apart from
   LINE_Y (the shadow one pixel down and right). */
#define DIALOG_BAND_H 210
#define DIALOG_PORTRAIT_MARGIN 25
#define DIALOG_COLUMN_LEFT_PORTRAIT 244
#define DIALOG_COLUMN_RIGHT_PORTRAIT 44
#define DIALOG_LINE_Y 9
#define DIALOG_LINE_STEP 40

#endif
