// Reads and compares the pictures of the browser tests: 8-bit RGB or RGBA PNGs
// without interlacing (what Chromium's screenshots and the game's pictures are).
"use strict";
const fs = require("fs");
const zlib = require("zlib");

function readPng(file) {
  const data = fs.readFileSync(file);
  if (data.toString("latin1", 1, 4) !== "PNG") throw new Error(`${file}: not a PNG`);
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), kind = data.toString("latin1", pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error(`${file}: only 8-bit RGB/RGBA without interlacing is read here`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (kind === "IDAT") idat.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rgb = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; ++x) row.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    [prev, row] = [row, prev];
  }
  return { width, height, rgb };
}

// The share of pixels (0..1) whose colour differs by more than `threshold` in any
// channel, outside the masked boxes ({x0, y0, x1, y1} in fractions of the picture).
function differingShare(a, b, threshold, masks = []) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let differing = 0, counted = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const fx = x / a.width, fy = y / a.height;
      if (masks.some((m) => fx >= m.x0 && fx < m.x1 && fy >= m.y0 && fy < m.y1)) continue;
      ++counted;
      const i = (y * a.width + x) * 3;
      if (Math.abs(a.rgb[i] - b.rgb[i]) > threshold || Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) > threshold ||
          Math.abs(a.rgb[i + 2] - b.rgb[i + 2]) > threshold)
        ++differing;
    }
  return counted ? differing / counted : 0;
}

function distinctColours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgb.length; i += 3) seen.add((picture.rgb[i] << 16) | (picture.rgb[i + 1] << 8) | picture.rgb[i + 2]);
  return seen.size;
}

// The picture at half its width and height, each pixel the mean of a 2x2 block
// (a frame drawn at pixel ratio 2 against one drawn at 1).
function halved(picture) {
  const width = picture.width >> 1, height = picture.height >> 1, rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) {
        const at = (yy, xx) => picture.rgb[(yy * picture.width + xx) * 3 + c];
        rgb[(y * width + x) * 3 + c] = (at(2 * y, 2 * x) + at(2 * y, 2 * x + 1) + at(2 * y + 1, 2 * x) + at(2 * y + 1, 2 * x + 1) + 2) >> 2;
      }
  return { width, height, rgb };
}

module.exports = { readPng, differingShare, distinctColours, halved };
