-- Writes RGBA pixels as a PNG file with LuaJIT alone: the image data goes
-- into stored (uncompressed) deflate blocks, so no zlib is needed.
local bit = require("bit")

local crc_table = {}
for n = 0, 255 do
  local c = n
  for _ = 1, 8 do
    c = bit.band(c, 1) == 1 and bit.bxor(0xEDB88320, bit.rshift(c, 1)) or bit.rshift(c, 1)
  end
  crc_table[n] = c
end

local function crc32(s)
  local c = 0xFFFFFFFF
  for i = 1, #s do
    c = bit.bxor(crc_table[bit.band(bit.bxor(c, s:byte(i)), 0xFF)], bit.rshift(c, 8))
  end
  return bit.bxor(c, 0xFFFFFFFF)
end

local function adler32(s)
  local a, b = 1, 0
  for i = 1, #s do
    a = (a + s:byte(i)) % 65521
    b = (b + a) % 65521
  end
  return b * 65536 + a
end

local function u32(n)
  n = n % 4294967296
  return string.char(math.floor(n / 16777216) % 256, math.floor(n / 65536) % 256,
    math.floor(n / 256) % 256, n % 256)
end

local function chunk(kind, data)
  return u32(#data) .. kind .. data .. u32(crc32(kind .. data))
end

local function write_png(path, rgba, width, height)
  local rows = {}
  for y = 0, height - 1 do
    rows[#rows + 1] = "\0" .. rgba:sub(y * width * 4 + 1, (y + 1) * width * 4)
  end
  local raw = table.concat(rows)
  local blocks = { "\120\1" } -- zlib header: deflate, no preset dictionary
  for i = 1, #raw, 65535 do
    local part = raw:sub(i, i + 65534)
    local last = i + 65535 > #raw and 1 or 0
    local len = #part
    blocks[#blocks + 1] = string.char(last, len % 256, math.floor(len / 256),
      (65535 - len) % 256, math.floor((65535 - len) / 256)) .. part
  end
  blocks[#blocks + 1] = u32(adler32(raw))
  local out = assert(io.open(path, "wb"))
  out:write("\137PNG\r\n\26\n")
  out:write(chunk("IHDR", u32(width) .. u32(height) .. "\8\6\0\0\0"))
  out:write(chunk("IDAT", table.concat(blocks)))
  out:write(chunk("IEND", ""))
  out:close()
end

return { write_png = write_png }
