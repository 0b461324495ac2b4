#pragma once
// Marks a text that the window shows in the user's language: the translation tools collect it
// under `context` as they collect QT_TRANSLATE_NOOP, and the model, which has no Qt, keeps the
// English text.
#define VELMORA_TRANSLATE_NOOP(context, text) text
