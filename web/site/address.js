// The address of the page: the page shown, then every parameter that differs from its default,
// by its key. A link is read as far as it can be: what it asks that cannot be shown is named in
// a note, and neither a long link nor a long note grows without bound.
"use strict";

// Every parameter with its longest value fits many times in this; a link longer than it is cut.
const kMaximumLinkLength = 4096;
// The note names this many problems at most, and quotes this many characters of each text.
const kMaximumLinkProblems = 8;
const kMaximumQuoted = 40;

const quoted = (text) =>
  `"${text.length > kMaximumQuoted ? `${text.slice(0, kMaximumQuoted)}…` : text}"`;

// The text of a link's part with its escapes read. A "%" that starts no escape ("24%", "%zz")
// and an escape that is no UTF-8 are left out, and `problems` names the part.
function linkText(part, problems) {
  try {
    return decodeURIComponent(part);
  } catch {
    problems.push(trWith("%1 holds a stray %, left out", quoted(part)));
    return part.replace(/(?:%[0-9a-fA-F]{2})+|%/g, (escapes) => {
      try {
        return escapes === "%" ? "" : decodeURIComponent(escapes);
      } catch {
        return "";
      }
    });
  }
}

function writeAddress() {
  const parts = [`page=${app.page}`];
  app.values.forEach((value, index) => {
    const info = parameter(index);
    if (!info.computedByTheChain && !Object.is(value, info.value))
      parts.push(`${info.key}=${encodeURIComponent(String(value))}`);
  });
  history.replaceState(null, "", `#${parts.join("&")}`);
}

// Reads the address into the page and the values; what it cannot take is named in a note.
function readAddress() {
  const problems = [];
  let fragment = location.hash.replace(/^#/, "");
  if (fragment.length > kMaximumLinkLength) {
    problems.push(trWith("the link is %1 characters long; what follows the first %2 is not read",
                         fragment.length, kMaximumLinkLength));
    fragment = fragment.slice(0, kMaximumLinkLength);
  }
  const seen = new Set();
  for (const part of fragment ? fragment.split("&") : []) {
    const [keyPart, ...rest] = part.split("=");
    const key = linkText(keyPart, problems);
    const text = linkText(rest.join("="), problems);
    if (seen.has(key.toLowerCase()))
      problems.push(trWith("%1 is given more than once; the last is taken", quoted(key)));
    seen.add(key.toLowerCase());
    if (key === "page") {
      if (kPages.includes(text)) app.page = text;
      else problems.push(trWith("no page %1", quoted(text)));
      continue;
    }
    const index = app.core.indexOf(key);
    if (index < 0 || parameter(index).computedByTheChain) {
      problems.push(trWith("unknown parameter %1", quoted(key)));
      continue;
    }
    const value = acceptedValue(index, text, ".");
    if (value === null)
      problems.push(trWith("%1 is no value for %2", quoted(text), parameter(index).key));
    else app.values[index] = value;
  }
  const named = problems.slice(0, kMaximumLinkProblems);
  if (problems.length > named.length)
    named.push(trWith("%1 more", problems.length - named.length));
  $("linkNote").hidden = problems.length === 0;
  $("linkNote").textContent = problems.length
    ? trWith("The link asked for what cannot be shown, and was ignored there: %1.", named.join("; "))
    : "";
}
