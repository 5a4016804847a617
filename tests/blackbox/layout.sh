# The wizard's designed window titles and control positions, for the shell drivers
# (tests/blackbox/wizard-run.sh, scripts/screenshots). Sourced, never run.
#
# Client positions in the designed layout: the centre of a control, or a point inside it where
# the centre would miss the part that reacts. Written here from the window designs, not taken
# from the program's code, so that a drift of the program's layout makes the drivers miss.
# shellcheck disable=SC2034

TITLE1="Zarn.bin Creator"
TITLE2="Cross Properties"
TITLE3="Additional points"
TITLE4="Help"
TITLE_SAVE="Saving Zarn.bin"
# The same windows after "Русский".
TITLE2_RU="Параметры перекрёстка"
TITLE3_RU="Дополнительные точки"

# Start window
F1_EDIT1="108 26"    F1_NEXT="168 27"     F1_EXIT="108 60"
F1_HELP="172 88"     F1_ENGLISH="40 88"   F1_RUSSIAN="104 88"

# Intersection window
F2_LIST_ITEM0="30 23"
F2_X="128 82"        F2_Y="128 138"       F2_Z="128 194"
F2_POINT1_BOX="214 64"                    F2_POINT1_EDIT="276 66"
F2_SEMAFOR="230 248"
F2_SETCROSS="252 284"
F2_POINT_COMBO="380 42"                   F2_EMPTY_POINT="342 64"
F2_LINKED="468 50"   F2_DISTANCE="548 50"
F2_LINE4_STATE="390 242"
F2_SETINT="456 284"
F2_NEXT="312 324"

# Additional-points window
F3_COUNT="80 106"    F3_SET="172 104"     F3_LIST_ITEM0="240 15"
F3_X="344 58"        F3_Y="424 58"        F3_Z="344 106"
F3_REAL1="508 66"    F3_REAL2="556 66"    F3_GEN1="508 146"    F3_GEN2="556 146"
F3_SETPOINT="384 152"
F3_FINISH="536 204"

# Help window
F4_EXIT="528 336"
