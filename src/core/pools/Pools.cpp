/*
 * Keeps one node pool per pool type and hands out shared materials by type. RequestPool turns a
 * bundle entry into a template node and registers a pool under the type's name; Spawn and UnSpawn
 * then reach that pool through Find. The NodePool overrides are the hooks the base pool calls
 * around each handout and return, and CreateNew runs only when no idle node is left.
 */
#include "core/pools/Pools.h"

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"

namespace chalk {

void NodePool::BeforeSpawn(Node* obj) {
  if (obj) obj->SetActive(true);
}

// Despite its name this runs when a node is returned, just before it joins the idle queue.
void NodePool::AfterSpawn(Node* obj) {
  if (obj) obj->SetActive(false);
}

// Null without a template, which is why both hooks above accept a null node.
Node* NodePool::CreateNew() {
  if (!Template) return nullptr;
  ++created_;
  return CloneNode(*Template, nullptr, false);
}

PoolManager& PoolManager::Instace() {
  if (!_Instace) _Instace = new PoolManager();  // lives for the process
  return *_Instace;
}

// A missing or unparsable template is logged, yet the pool is still registered, with a null
// template, so Find succeeds and Spawn yields null.
void PoolManager::RequestPool(PoolLoadType abType, int limitNumber) {
  std::string name = EnumName(abType);
  // The template's entry in the bundle "prefabs" is named after the pool.
  Bundle* bundle = Assets::Instance().Find("prefabs");
  auto text = bundle && bundle->Has(name + ".json") ? bundle->Read(name + ".json") : std::nullopt;
  std::unique_ptr<Prefab> prefab = text ? Prefab::Parse(*text, name) : nullptr;
  Node* templ = nullptr;
  if (!prefab) {
    spdlog::error("the pool template {} is missing from the bundle prefabs", name);
  } else {
    templ = prefab->Instantiate(nullptr, false);
    templates_.push_back(templ);
  }
  RequestPool(abType, limitNumber, templ);
}

void PoolManager::RequestPool(PoolLoadType abType, int limitNumber, Node* templ) {
  std::string name = EnumName(abType);
  // The first registration wins: its limit and template stay, and the later ones are ignored.
  if (_SubPools_Info.count(name)) {
    spdlog::error("the pool {} was requested twice", name);
    return;
  }
  _SubPools_Info.emplace(name, std::make_unique<NodePool>(name, limitNumber, templ));
}

NodePool* PoolManager::Find(PoolLoadType key) {
  auto found = _SubPools_Info.find(EnumName(key));
  if (found == _SubPools_Info.end()) {
    spdlog::error("no pool {}", EnumName(key));
    return nullptr;
  }
  return found->second.get();
}

Node* PoolManager::Spawn(PoolLoadType key) {
  NodePool* pool = Find(key);
  return pool ? pool->Spawn() : nullptr;
}

void PoolManager::UnSpawn(PoolLoadType key, Node* go) {
  if (NodePool* pool = Find(key)) pool->UnSpawn(go);
}

void PoolManager::Init() {
  RequestPool(PoolLoadType::Hangup_Papers, 50);
  RequestPool(PoolLoadType::Hangup_TextFly, 8);
}

const Material* MaterialManager::GetMaterial(MaterialType matType) {
  auto& slot = m_MatDic[static_cast<int>(matType)];
  if (!slot) {
    slot = std::make_unique<Material>();
    slot->shader = GetMaterialPath(matType);
  }
  // The material lives on the heap, so the pointer stays valid when the map grows.
  return slot.get();
}

// ImageGrey gives "Custom/ImageGrey", while UIDefault gives "UI/Default", outside the Custom
// group.
std::string MaterialManager::GetMaterialPath(MaterialType matType) {
  if (matType == MaterialType::UIDefault) return "UI/Default";
  return "Custom/" + EnumName(matType);
}

}  // namespace chalk
