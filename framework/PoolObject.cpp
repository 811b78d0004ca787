/*
 * Default hooks that keep a pooled object inactive between uses.
 */
#include "framework/PoolObject.h"

#include "engine/GameObject.h"

namespace Brisk {

void PoolObject::Init() { gameObject()->SetActive(false); }

void PoolObject::Clear() { gameObject()->SetActive(false); }

}  // namespace Brisk
