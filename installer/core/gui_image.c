/* The GUI module's file, carried in the installer's read-only data. */

__asm__(".section .rodata\n"
        ".balign 64\n"
        ".global zipwell_gui_image_start\n"
        "zipwell_gui_image_start:\n"
        ".incbin \"" ZIPWELL_GUI_MODULE_FILE "\"\n"
        ".global zipwell_gui_image_end\n"
        "zipwell_gui_image_end:\n"
        ".previous\n");
