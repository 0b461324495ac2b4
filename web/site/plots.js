// The PSTH and the experiment as line plots on a canvas, with axes and tick labels.
"use strict";

// Curve colours: the first is the current run, the others the kept ones.
const kCurveColours = {
  standard: ["#1f3fbf", "#c0392b", "#1e8449", "#8e44ad", "#b9770e", "#17708a", "#555555"],
  colourBlind: ["#0072b2", "#e69f00", "#009e73", "#cc79a7", "#d55e00", "#56b4e9", "#000000"],
};

function niceStep(range) {
  const raw = range / 5;
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  for (const factor of [1, 2, 5, 10])
    if (raw <= factor * power) return factor * power;
  return 10 * power;
}

// The size a plot is drawn at where it is not shown, and in its PNG file.
const kPlotWidth = 640, kPlotHeight = 320;

// curves: [{values, colour}] over x = 0 .. values.length - 1. The plot is drawn at the size the
// canvas is shown, in the device's pixels, so that its 12 px text is 12 px on every screen.
function drawCurves(canvas, curves, xLabel, yLabel) {
  canvas.plot = { curves, xLabel, yLabel };
  const shownWidth = canvas.clientWidth || kPlotWidth;
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(shownWidth * ratio);
  const shownHeight = canvas.clientWidth ? canvas.clientHeight : kPlotHeight;
  const height = Math.round(shownHeight * ratio);
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  const context = canvas.getContext("2d");
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  paintCurves(context, width / ratio, height / ratio, canvas.plot);
}

// The plot as its PNG file holds it: kPlotWidth x kPlotHeight pixels, whatever the screen.
function plotForFile(canvas) {
  const file = document.createElement("canvas");
  file.width = kPlotWidth;
  file.height = kPlotHeight;
  paintCurves(file.getContext("2d"), kPlotWidth, kPlotHeight, canvas.plot);
  return file;
}

// A plot shown at another size (the window turned, its page shown) is drawn again.
const plotResized = new ResizeObserver((entries) => {
  for (const { target } of entries)
    if (target.plot && target.clientWidth &&
        (target.width !== Math.round(target.clientWidth * (window.devicePixelRatio || 1)) ||
         target.height !== Math.round(target.clientHeight * (window.devicePixelRatio || 1))))
      drawCurves(target, target.plot.curves, target.plot.xLabel, target.plot.yLabel);
});

function paintCurves(context, width, height, { curves, xLabel, yLabel }) {
  const left = 60, right = 12, top = 12, bottom = 40;
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, width, height);
  const all = curves.flatMap((curve) => curve.values);
  const length = Math.max(2, ...curves.map((curve) => curve.values.length));
  let low = Math.min(0, ...all), high = Math.max(1, ...all);
  const yStep = niceStep(high - low);
  low = Math.floor(low / yStep) * yStep;
  high = Math.ceil(high / yStep) * yStep;
  const x = (i) => left + (i / (length - 1)) * (width - left - right);
  const y = (v) => top + (1 - (v - low) / (high - low)) * (height - top - bottom);
  context.strokeStyle = "#444444";
  context.fillStyle = "#1a1a1a";
  context.font = "12px DejaVu Sans, sans-serif";
  context.lineWidth = 1;
  context.beginPath();
  context.moveTo(left, top);
  context.lineTo(left, height - bottom);
  context.lineTo(width - right, height - bottom);
  context.stroke();
  context.textAlign = "right";
  context.textBaseline = "middle";
  for (let v = low; v <= high + yStep / 2; v += yStep) {
    context.fillText(String(Math.round(v * 1000) / 1000), left - 6, y(v));
    context.beginPath();
    context.moveTo(left - 3, y(v));
    context.lineTo(left, y(v));
    context.stroke();
  }
  context.textAlign = "center";
  context.textBaseline = "top";
  const xStep = niceStep(length - 1);
  for (let i = 0; i <= length - 1; i += xStep) {
    context.fillText(String(i), x(i), height - bottom + 4);
  }
  context.fillText(xLabel, (left + width - right) / 2, height - 16);
  context.save();
  context.translate(14, (top + height - bottom) / 2);
  context.rotate(-Math.PI / 2);
  context.fillText(yLabel, 0, -6);
  context.restore();
  for (const curve of curves) {
    context.strokeStyle = curve.colour;
    context.lineWidth = curve.width || 1.5;
    context.beginPath();
    curve.values.forEach((v, i) => (i ? context.lineTo(x(i), y(v)) : context.moveTo(x(i), y(v))));
    context.stroke();
  }
}

// The CRC-32 of PNG chunks (the polynomial 0xedb88320), over the chunk's type and data.
const kCrcTable = Array.from({ length: 256 }, (unused, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The canvas as a PNG file with a tEXt chunk (key, a zero byte, the text in Latin-1) right after
// the header, where the desktop's pictures carry their parameters.
function pngWithText(canvas, key, text) {
  const png = Uint8Array.from(atob(canvas.toDataURL("image/png").split(",")[1]),
                              (c) => c.charCodeAt(0));
  const data = Uint8Array.from(`tEXt${key}\0${text}`, (c) => c.charCodeAt(0) & 0xff);
  const chunk = new Uint8Array(data.length + 8);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, data.length - 4);
  chunk.set(data, 4);
  view.setUint32(data.length + 4, crc32(data));
  const headerEnd = 8 + 12 + new DataView(png.buffer).getUint32(8); // signature, then IHDR
  const file = new Uint8Array(png.length + chunk.length);
  file.set(png.subarray(0, headerEnd));
  file.set(chunk, headerEnd);
  file.set(png.subarray(headerEnd), headerEnd + chunk.length);
  return file;
}
