// The one home of the image writer's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
