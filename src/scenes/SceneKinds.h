#pragma once
// Every component kind that scenes and maps are built from, registered once.
// Called at start-up and by any builder that makes components from data
// (later calls do nothing). Registration is an explicit call per library, not
// static objects: the engine's libraries are plain static archives, and a
// static object in an archive member nothing else refers to is never linked.
namespace scenes {
void RegisterKinds();
}
