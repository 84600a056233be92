#pragma once

// How the notes box reads to assistive technology: an editable, multi-line text named as the
// window names it, whose text and editable-text interfaces work on the box's own document
// through its conversions between characters and bytes, so that no call reads or converts
// more of the text than it asks for. The box itself tells of every change (notestextbox).
namespace NotesTextAccessible {
// Once per process; the component's own interface, which its first box installs, must not
// answer for the notes box.
void install();
} // namespace NotesTextAccessible
