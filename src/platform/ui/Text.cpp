/*
 * Gives the text without its recognised tags, or unchanged when richText is off.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

namespace eng {

std::string Text::shownText() const { return richText ? RichText::Strip(text) : text; }

}  // namespace eng
