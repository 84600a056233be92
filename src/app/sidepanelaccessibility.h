#pragma once

// How the side panel reads to assistive technology: the time, weekday and date boxes read
// as the read-only text boxes they look like; each launcher cell is one push button
// named after the window it opens, whose press action opens it as a click does; the raised
// and pressed faces behind the icons are drawing only and stay out of the tree; the line
// under the date is a separator.
namespace SidePanelAccessibility {
// Once per process, before anything asks for the panel's accessible interfaces.
void install();
} // namespace SidePanelAccessibility
