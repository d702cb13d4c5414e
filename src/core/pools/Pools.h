#pragma once
// Recycled scene nodes for short-lived classroom effects. QueuePool keeps idle objects with three callbacks,
// SubPoolInfo caps how many are out at once, and PoolManager owns one node pool per PoolLoadType, copied from
// the template of that name in the bundle "prefabs". A node must go back once, to the pool it came from.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/core/Enum.h"

namespace chalk {

class Node;

template <class T>
class QueuePool {
 public:
  using Handler = std::function<T()>;
  std::function<void(T)> Before_Spawn;
  std::function<void(T)> Before_UnSpawn;
  Handler CreateInsatnce;

  size_t Count() const { return pool.size(); }
  // Only the first call takes effect.
  void Init(std::function<void(T)> BeforeSpawn, std::function<void(T)> BeforeUnSpawn, Handler create) {
    if (inited) return;
    Before_Spawn = std::move(BeforeSpawn);
    Before_UnSpawn = std::move(BeforeUnSpawn);
    CreateInsatnce = std::move(create);
    inited = true;
  }
  T Sapwn() {
    T target;
    if (pool.empty()) {
      target = New();
    } else {
      target = pool.front();
      pool.pop_front();
    }
    if (Before_Spawn) Before_Spawn(target);
    return target;
  }
  void UnSpawn(T target) {
    if (Before_UnSpawn) Before_UnSpawn(target);
    pool.push_back(target);
  }
  T New() { return CreateInsatnce ? CreateInsatnce() : T{}; }

 private:
  std::deque<T> pool;
  bool inited = false;
};

template <class T>
class SubPoolInfo {
 public:
  SubPoolInfo(std::string id, int limitNumber, T templ)
      : ID(std::move(id)), PoolLimitNumber(limitNumber), Template(templ) {}
  virtual ~SubPoolInfo() = default;

  // Nothing when the cap is reached.
  T Spawn() {
    EnsureInit();
    if (CurrentActiveNumber >= PoolLimitNumber) return T{};
    ++CurrentActiveNumber;
    T target = _myPool.Sapwn();
    _ActiveObjects.push_back(target);
    return target;
  }
  void UnSpawn(T removedObj) {
    EnsureInit();
    _myPool.UnSpawn(removedObj);
    --CurrentActiveNumber;
    auto found = std::find(_ActiveObjects.begin(), _ActiveObjects.end(), removedObj);
    if (found != _ActiveObjects.end()) _ActiveObjects.erase(found);
  }

  std::string ID;
  int CurrentActiveNumber = 0;
  int PoolLimitNumber = 0;
  T Template;

 protected:
  virtual void BeforeSpawn(T obj) = 0;
  virtual void AfterSpawn(T obj) = 0;
  virtual T CreateNew() = 0;

 private:
  // The callbacks are virtual, so they are bound at first use rather than in the constructor.
  void EnsureInit() {
    _myPool.Init([this](T obj) { BeforeSpawn(obj); }, [this](T obj) { AfterSpawn(obj); },
                 [this] { return CreateNew(); });
  }
  QueuePool<T> _myPool;
  std::vector<T> _ActiveObjects;
};

// Nodes copied from a template: active while handed out, inactive while idle.
class NodePool final : public SubPoolInfo<Node*> {
 public:
  using SubPoolInfo::SubPoolInfo;
  // Copies made so far (tests).
  int CreatedCount() const { return created_; }

 protected:
  void BeforeSpawn(Node* obj) override;
  void AfterSpawn(Node* obj) override;
  Node* CreateNew() override;

 private:
  int created_ = 0;
};

CHALK_ENUM(PoolLoadType, Hangup_Papers = 0, Hangup_TextFly);

class PoolManager {
 public:
  static PoolManager& Instace();
  // The template is the screen template named after the member; a type requested twice is refused (logged).
  void RequestPool(PoolLoadType abType, int limitNumber);
  void RequestPool(PoolLoadType abType, int limitNumber, Node* templ);
  Node* Spawn(PoolLoadType key);
  void UnSpawn(PoolLoadType key, Node* go);
  void Init();
  NodePool* Find(PoolLoadType key);

 private:
  static inline PoolManager* _Instace = nullptr;
  std::unordered_map<std::string, std::unique_ptr<NodePool>> _SubPools_Info;
  std::vector<Node*> templates_;  // nodes built from the templates, kept inactive
};

CHALK_ENUM(MaterialType, ImageGrey = 0, UIDefault);

// A shared rendering look, named by its shader, with the shader settings it was made with.
struct Material {
  std::string shader;
  std::map<std::string, float> settings;
  bool hideAndDontSave = false;  // made by code for the run, never stored with the scene
};

class MaterialManager : public Singleton<MaterialManager> {
 public:
  void Init() { inited_ = true; }
  const Material* GetMaterial(MaterialType matType);
  static std::string GetMaterialPath(MaterialType matType);

 private:
  bool inited_ = false;
  std::unordered_map<int, std::unique_ptr<Material>> m_MatDic;
};

}  // namespace chalk
