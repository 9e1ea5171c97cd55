/* A minimal PNG writer (RGBA, 8 bits a channel, stored deflate blocks), so
 * the demo can save a frame with nothing but the C runtime. */
#ifndef DEMO_PNG_H
#define DEMO_PNG_H

/* Writes width x height RGBA pixels, rows top to bottom, pitch bytes apart.
 * Returns 0 on success, -1 if the file cannot be written. */
int png_write_rgba(const char *path, const unsigned char *pixels, int width, int height, int pitch);

#endif
