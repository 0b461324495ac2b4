// The record a download's .json file holds (and velmora-cli writes beside its tables) read back
// into the parameters, as velmora-cli's --params reads it: the "parameters" object gives the
// values, every key it lacks keeps its value, and any fault (not JSON, a key given twice, an
// unknown key, a value of the wrong type) refuses the whole file with one line naming it.
"use strict";

const isRecordFile = (name) => /\.json$/i.test(name);

function describedJson(value) {
  if (typeof value === "string") return `the text "${value}"`;
  if (value === null) return "null";
  if (Array.isArray(value)) return "a list";
  if (typeof value === "object") return "an object";
  return String(value);
}

// The line and column (from 1) of a character of the text.
function jsonPosition(text, offset) {
  const before = text.slice(0, offset).split("\n");
  return `line ${before.length}, column ${before[before.length - 1].length + 1}`;
}

// The first key given twice in one object, which JSON.parse would take the last of silently.
function repeatedJsonKey(text) {
  const objects = []; // per open object or list: the keys seen, null for a list
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === "{") objects.push(new Set());
    else if (c === "[") objects.push(null);
    else if (c === "}" || c === "]") objects.pop();
    else if (c === '"') {
      const start = i;
      for (++i; i < text.length && text[i] !== '"'; ++i)
        if (text[i] === "\\") ++i;
      const keys = objects[objects.length - 1];
      if (!keys || !/^\s*:/.test(text.slice(i + 1, i + 64))) continue;
      let key;
      try {
        key = JSON.parse(text.slice(start, i + 1));
      } catch {
        continue;
      }
      if (keys.has(key)) return `"${key}" is given twice (${jsonPosition(text, start)})`;
      keys.add(key);
    }
  }
  return "";
}

// The values after the record's, or {problem} naming why the record is refused.
function readRecord(text, values, core) {
  let record;
  try {
    record = JSON.parse(text);
  } catch (error) {
    return { problem: `not valid JSON: ${error.message}` };
  }
  if (record === null || typeof record !== "object" || Array.isArray(record))
    return { problem: "the file must hold one JSON object { ... }" };
  const repeated = repeatedJsonKey(text);
  if (repeated) return { problem: repeated };
  // The keys a record is written with; only "parameters" is read. ("table_sha256", the checksum
  // of the table the record was saved beside, says nothing here: a file box gives no table; a
  // stopped run's "run" and the spike trains' "trials" describe the output, not the values.)
  const kinds = { program: "an object", action: "a text", parameters: "an object",
                  derived: "an object", table_sha256: "a text", run: "an object",
                  trials: "an object" };
  for (const [key, value] of Object.entries(record)) {
    if (!kinds[key]) return { problem: `unknown key "${key}"` };
    const isText = typeof value === "string";
    const isObject = value !== null && typeof value === "object" && !Array.isArray(value);
    if (kinds[key] === "a text" ? !isText : !isObject)
      return { problem: `"${key}" must be ${kinds[key]}, not ${describedJson(value)}` };
  }
  if (!record.parameters) return { problem: 'no "parameters" object' };
  const read = values.slice();
  for (const [key, value] of Object.entries(record.parameters)) {
    const name = `"parameters.${key}"`;
    const index = core.indexOf(key);
    if (index < 0) return { problem: `unknown key ${name}` };
    const info = core.parameters[index];
    if (info.key !== key)
      return { problem: `unknown key ${name} (keys match letter case: "${info.key}")` };
    if (typeof value !== "number")
      return { problem: `${name} must be a number, not ${describedJson(value)}` };
    if (info.integer && !Number.isInteger(value))
      return { problem: `${name} must be a whole number, not ${describedJson(value)}` };
    read[index] = value;
  }
  return { values: read };
}
