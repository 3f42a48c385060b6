/*
 * Looks up the receiver's RectTransform on each call; null when it has none.
 */
#include "platform/ui/PointerReceiver.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* PointerReceiver::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace eng
