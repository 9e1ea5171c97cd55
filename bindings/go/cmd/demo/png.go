package main

import (
	"bytes"
	"compress/zlib"
	"encoding/binary"
	"hash/crc32"
	"os"
)

// writePNG saves RGBA pixels, rows top to bottom, as an 8-bit RGBA PNG with
// no filter on any row, as the other demos write theirs.
func writePNG(path string, pixels []byte, width, height int) error {
	var raw bytes.Buffer
	z := zlib.NewWriter(&raw)
	for y := 0; y < height; y++ {
		z.Write([]byte{0})
		z.Write(pixels[y*width*4 : (y+1)*width*4])
	}
	z.Close()
	var out bytes.Buffer
	out.WriteString("\x89PNG\r\n\x1a\n")
	chunk := func(kind string, body []byte) {
		binary.Write(&out, binary.BigEndian, uint32(len(body)))
		out.WriteString(kind)
		out.Write(body)
		binary.Write(&out, binary.BigEndian, crc32.ChecksumIEEE(append([]byte(kind), body...)))
	}
	header := make([]byte, 13)
	binary.BigEndian.PutUint32(header[0:], uint32(width))
	binary.BigEndian.PutUint32(header[4:], uint32(height))
	header[8], header[9] = 8, 6 // 8 bits a channel, RGBA
	chunk("IHDR", header)
	chunk("IDAT", raw.Bytes())
	chunk("IEND", nil)
	return os.WriteFile(path, out.Bytes(), 0o644)
}
