#include "sdk/corelib/Singleton.h"

namespace chalk::LumoraCore {

bool MonoSingletonCreator::IsUnitTestMode = false;

Node* MonoSingletonCreator::FindNode(const std::string& path, bool build, bool /*dontDestroy*/) {
  if (path.empty()) return nullptr;
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Node* current = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Node* next = current ? current->Find(segment) : scene->FindRoot(segment);
    if (!next) {
      if (!build) return nullptr;
      next = Node::Create(segment, current);
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

void MonoSingletonCreator::DestroyNode(Node* node) {
  if (!node) return;
  if (!IsUnitTestMode) {
    node->Destroy();
    return;
  }
  while (node->Parent() && node->Parent() != node->GetScene()->Root()) node = node->Parent();
  node->Destroy();
  node->GetScene()->FlushDestroyed();
}

}  // namespace chalk::LumoraCore
