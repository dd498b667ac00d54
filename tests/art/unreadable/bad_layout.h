/* A layout line the art scripts cannot read. */
#define GOOD_X 10
#define BAD_X twice(GOOD_X)
