// Moving and resizing the stimulus on the field pictures, as on the desktop: the pointer well
// inside the stimulus arms a move, on its rim a resize (the model's geometry decides which); a
// drag with the left button or a finger (pointer events; the pictures take touches from the
// page's scrolling) previews a white disc on the receptive-field picture while the PSTH follows,
// and the release changes the offsets or the radius by the desktop's rule. With a picture
// focused, the arrow keys move the stimulus by one pixel and + and - resize it.
"use strict";

const drag = { mode: null, drawn: false, distance: 0, field: null, preview: null, frame: 0 };

// The picture's pixel under the pointer (inside the canvas's border; the canvas may be shown
// smaller than it is).
function picturePoint(canvas, event) {
  const box = canvas.getBoundingClientRect();
  const left = box.left + canvas.clientLeft, top = box.top + canvas.clientTop;
  return [Math.floor(((event.clientX - left) * canvas.width) / canvas.clientWidth),
          Math.floor(((event.clientY - top) * canvas.height) / canvas.clientHeight)];
}

// The resize cursor of the rim by the pointer's direction from the centre, as the desktop's.
function rimCursor(place) {
  const angle = place.dx === 0 ? 180 : (Math.atan(place.dy / place.dx) * 180) / Math.PI + 90;
  if (angle < 30 || angle >= 150) return "ns-resize";
  if (angle < 60) return "nesw-resize";
  return angle < 120 ? "ew-resize" : "nwse-resize";
}

function previewDisc(canvas, x1, y1, x2, y2) {
  const context = canvas.getContext("2d");
  context.putImageData(drag.field, 0, 0);
  context.beginPath();
  context.ellipse((x1 + x2) / 2, (y1 + y2) / 2, Math.abs(x2 - x1) / 2, Math.abs(y2 - y1) / 2,
                  0, 0, 2 * Math.PI);
  context.fillStyle = "#ffffff";
  context.fill();
  context.strokeStyle = "#000000";
  context.stroke();
}

function valueNamed(key) {
  return app.values[app.core.indexOf(key)];
}

// The pointer moved over a picture, or anywhere while a button pressed on it is held.
function pointerMoved(canvas, event) {
  const [x, y] = picturePoint(canvas, event);
  const place = app.core.pointerPlace(app.values, x, y);
  drag.distance = place.distance;
  canvas.style.cursor = { inner: "move", outside: "default" }[place.zone] || rimCursor(place);
  // A preview already drawn locks the mode for the rest of the drag; outside the stimulus the
  // armed mode stays as it was.
  if (place.zone === "inner" && !(drag.drawn && drag.mode === "resize")) drag.mode = "move";
  if (place.zone === "rim" && !(drag.drawn && drag.mode === "move")) drag.mode = "resize";
  if (!(event.buttons & 1) || !drag.mode || !drag.field) return;
  if (drag.mode === "move") {
    const r = Math.floor(valueNamed("RadiusOfStimulus"));
    previewDisc(canvas, x - r, y - r, x + r, y + r);
  } else {
    const ox = valueNamed("StimulusXOffset"), oy = valueNamed("StimulusYOffset");
    const d = drag.distance, hw = canvas.width / 2, hh = canvas.height / 2;
    previewDisc(canvas, hw + Math.floor(ox - d), hh - Math.floor(oy - d),
                hw + Math.floor(ox + d), hh - Math.floor(oy + d));
  }
  drag.drawn = true;
  showLivePsth(drag.mode === "move"
    ? app.core.releaseDrag(app.values, true, x, y, 0)
    : app.core.releaseDrag(app.values, false, 0, 0, drag.distance));
}

// While the finger or the mouse drags, the PSTH follows: the values a release here would leave
// are computed and drawn once per frame of the screen, the last of the frame's moves. The
// session and the address keep the values before the drag until the release.
function showLivePsth(values) {
  drag.preview = values;
  if (drag.frame) return;
  drag.frame = requestAnimationFrame(() => {
    drag.frame = 0;
    if (drag.preview) drawPsth(["stimulusPsth", "psthPlot"], app.core.psth(drag.preview).bins || []);
  });
}

// The drag ended: a frame still to be drawn is not.
function endDrag() {
  Object.assign(drag, { mode: null, drawn: false, field: null, preview: null });
  if (drag.frame) cancelAnimationFrame(drag.frame);
  drag.frame = 0;
}

// The values a release leaves take effect: the page shows and computes them.
function takeValues(values) {
  app.values = values;
  app.values.forEach((value, index) => showValue(index));
  recompute();
  writeAddress();
}

function released(canvas, event) {
  const [x, y] = picturePoint(canvas, event);
  const mode = drag.mode;
  endDrag();
  canvas.style.cursor = "default";
  // Nothing armed, nothing was previewed: the values stay.
  if (mode) takeValues(app.core.releaseDrag(app.values, mode === "move", x, y, drag.distance));
}

function keyPressed(canvas, event) {
  const step = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[event.key];
  const grow = { "+": 1, "=": 1, "-": -1 }[event.key];
  if (!step && !grow) return;
  event.preventDefault();
  const ox = valueNamed("StimulusXOffset"), oy = valueNamed("StimulusYOffset");
  if (step)
    takeValues(app.core.releaseDrag(app.values, true, canvas.width / 2 + Math.floor(ox) + step[0],
                                    canvas.height / 2 - Math.floor(oy) + step[1], 0));
  else
    takeValues(app.core.releaseDrag(app.values, false, 0, 0,
                                    Math.floor(valueNamed("RadiusOfStimulus")) + grow));
}

function setUpStimulusDrag() {
  for (const canvas of [$("fieldPicture"), $("stimulusPicture")]) {
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      canvas.setPointerCapture(event.pointerId);
      drag.field = app.core.fieldPicture(false, $("colourBlind").checked);
      pointerMoved(canvas, event);
    });
    canvas.addEventListener("pointermove", (event) => pointerMoved(canvas, event));
    canvas.addEventListener("pointerup", (event) => released(canvas, event));
    // The browser took the touch away (a call, a gesture of the system): the values stay, and
    // the pictures and the PSTH show them again.
    canvas.addEventListener("pointercancel", () => {
      endDrag();
      recompute();
    });
    canvas.addEventListener("keydown", (event) => keyPressed(canvas, event));
  }
}
