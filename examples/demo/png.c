/*
 * Every pixel row is copied behind a filter byte into one buffer, which is then wrapped
 * uncompressed in a zlib stream and written as the PNG signature followed by IHDR, IDAT and IEND
 * chunks. The whole stream is built in memory before the file is opened, so a failed allocation
 * leaves an existing file untouched. The checksum table is shared static state and must be filled
 * before the first chunk is written.
 */
#include "png.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned long crc_table[256];

static void crc_init(void)
{
    for (unsigned long n = 0; n < 256; n++) {
        unsigned long c = n;
        for (int k = 0; k < 8; k++) {
            c = (c & 1) ? 0xedb88320UL ^ (c >> 1) : c >> 1;
        }
        crc_table[n] = c;
    }
}

static unsigned long crc(unsigned long c, const unsigned char *buf, size_t len)
{
    for (size_t i = 0; i < len; i++) {
        c = crc_table[(c ^ buf[i]) & 0xff] ^ (c >> 8);
    }
    return c;
}

static void put32(unsigned char *p, unsigned long v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

static int chunk(FILE *f, const char *type, const unsigned char *data, size_t len)
{
    unsigned char head[8];
    unsigned char tail[4];
    put32(head, (unsigned long)len);
    memcpy(head + 4, type, 4);
    /* The CRC covers the type and the data but not the length, so it runs on from one to the other
       and is inverted only at the end. */
    unsigned long c = crc(0xffffffffUL, head + 4, 4);
    c = crc(c, data, len) ^ 0xffffffffUL;
    put32(tail, c);
    return fwrite(head, 1, 8, f) == 8 && (len == 0 || fwrite(data, 1, len, f) == len) &&
                   fwrite(tail, 1, 4, f) == 4
               ? 0
               : -1;
}

int png_write_rgba(const char *path, const unsigned char *pixels, int width, int height, int pitch)
{
    crc_init();
    const size_t row = (size_t)width * 4 + 1; /* filter byte + pixels */
    const size_t raw_len = row * (size_t)height;
    /* Rounds up, as a stored block holds at most 65535 bytes: 640 x 400 gives 1024400 raw bytes
       and so 16 blocks, each with a 5-byte header. */
    const size_t blocks = (raw_len + 65534) / 65535;
    unsigned char *raw = malloc(raw_len);
    unsigned char *z = malloc(2 + raw_len + blocks * 5 + 4);
    if (raw == NULL || z == NULL) {
        free(raw);
        free(z);
        return -1;
    }
    for (int y = 0; y < height; y++) {
        /* Filter 0 leaves the row's bytes as they are. */
        raw[row * (size_t)y] = 0;
        memcpy(raw + row * (size_t)y + 1, pixels + (size_t)pitch * (size_t)y, (size_t)width * 4);
    }
    /* zlib stream of stored blocks, then the Adler-32 of the raw data. */
    size_t n = 0;
    z[n++] = 0x78;
    z[n++] = 0x01;
    unsigned long a = 1, b = 0;
    for (size_t off = 0; off < raw_len;) {
        size_t len = raw_len - off > 65535 ? 65535 : raw_len - off;
        /* Only the last block carries the final flag. */
        z[n++] = off + len == raw_len ? 1 : 0;
        z[n++] = (unsigned char)(len & 0xff);
        z[n++] = (unsigned char)(len >> 8);
        z[n++] = (unsigned char)(~len & 0xff);
        z[n++] = (unsigned char)((~len >> 8) & 0xff);
        memcpy(z + n, raw + off, len);
        for (size_t i = 0; i < len; i++) {
            /* Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of
               the checksum. */
            a = (a + raw[off + i]) % 65521;
            b = (b + a) % 65521;
        }
        n += len;
        off += len;
    }
    put32(z + n, (b << 16) | a);
    n += 4;

    unsigned char ihdr[13];
    put32(ihdr, (unsigned long)width);
    put32(ihdr + 4, (unsigned long)height);
    ihdr[8] = 8; /* bits per channel */
    ihdr[9] = 6; /* RGBA */
    ihdr[10] = 0;
    ihdr[11] = 0;
    ihdr[12] = 0;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    FILE *f = fopen(path, "wb");
    int status = -1;
    if (f != NULL) {
        status = fwrite(signature, 1, 8, f) == 8 && chunk(f, "IHDR", ihdr, 13) == 0 &&
                         chunk(f, "IDAT", z, n) == 0 && chunk(f, "IEND", NULL, 0) == 0
                     ? 0
                     : -1;
        /* Buffered bytes may reach the disk only here, so a failed close counts as a failed save. */
        if (fclose(f) != 0) {
            status = -1;
        }
    }
    free(raw);
    free(z);
    return status;
}
