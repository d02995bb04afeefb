// Where the GUI module's image lies in the program (see gui_image.c).
#pragma once

extern "C" const unsigned char zipwell_gui_image_start[];
extern "C" const unsigned char zipwell_gui_image_end[];
