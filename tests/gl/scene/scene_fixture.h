#pragma once
// What the scene graph's tests share: a scene that records what its nodes
// ask of it, trees written as text ("r(a(x,y),b)") and read back the same
// way, and nodes that count their own end.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl/scene/base_scene_object.h"

namespace scenetest {

// Records the notices (by sender), the lights' subtrees and the update
// batches.
class TRecordingScene : public gl::I3DSceneLink {
 public:
  void NotifyChange(gl::T3DBaseSceneObject* sender) override { notices.push_back(sender); }
  void AddLights(gl::T3DBaseSceneObject* subtree) override { events.push_back("AddLights " + subtree->Name()); }
  void RemoveLights(gl::T3DBaseSceneObject* subtree) override {
    events.push_back("RemoveLights " + subtree->Name());
  }
  void BeginUpdate() override { events.push_back("BeginUpdate"); }
  void EndUpdate() override { events.push_back("EndUpdate"); }

  std::vector<gl::T3DBaseSceneObject*> notices;
  std::vector<std::string> events;
};

// A node that says when it is freed.
class TCountedNode : public gl::T3DBaseSceneObject {
 public:
  using TFreed = std::function<void(gl::T3DBaseSceneObject*)>;
  TCountedNode(gl::TComponent* owner, TFreed freed) : gl::T3DBaseSceneObject(owner), freed_(std::move(freed)) {}
  ~TCountedNode() override { freed_(this); }

 private:
  TFreed freed_;
};

// A camera for the tree's rule that cameras go first.
class TCameraNode : public TCountedNode {
 public:
  using TCountedNode::TCountedNode;
  bool IsCamera() const override { return true; }
};

// Nodes made from a text: "r(a(x,y),b)" is r with the children a and b, a
// with x and y; a name starting with "cam" is a camera.  Every node is named
// and kept by name until it is freed; the nodes left without parent are
// freed at the end.
class TTree {
 public:
  explicit TTree(const std::string& text) {
    size_t at = 0;
    root = Parse(text, at);
  }
  ~TTree() {
    std::vector<gl::T3DBaseSceneObject*> tops;
    for (gl::T3DBaseSceneObject* node : order_)
      if (!node->Parent()) tops.push_back(node);
    for (gl::T3DBaseSceneObject* node : tops) delete node;
  }
  TTree(const TTree&) = delete;
  TTree& operator=(const TTree&) = delete;

  gl::T3DBaseSceneObject* operator[](const std::string& name) const { return nodes_.at(name); }
  // Every node without parent in the order of the text, each with its
  // subtree, separated by spaces; a node without name is "?".
  std::string Text() const {
    std::string t;
    for (gl::T3DBaseSceneObject* node : order_) {
      if (node->Parent()) continue;
      if (!t.empty()) t += ' ';
      t += Describe(node);
    }
    return t;
  }
  static std::string Describe(gl::T3DBaseSceneObject* node) {
    std::string t = node->Name().empty() ? "?" : node->Name();
    if (node->Count() == 0) return t;
    t += '(';
    for (int i = 0; i < node->Count(); ++i) t += (i ? "," : "") + Describe(node->Get(i));
    return t + ')';
  }
  gl::T3DBaseSceneObject* root = nullptr;
  int freed = 0;

 private:
  gl::T3DBaseSceneObject* Parse(const std::string& text, size_t& at) {
    std::string name;
    while (at < text.size() && text[at] != '(' && text[at] != ')' && text[at] != ',') name += text[at++];
    const TCountedNode::TFreed onFree = [this](gl::T3DBaseSceneObject* gone) {
      ++freed;
      order_.erase(std::find(order_.begin(), order_.end(), gone));
      nodes_.erase(gone->Name());
    };
    gl::T3DBaseSceneObject* node = name.rfind("cam", 0) == 0 ? new TCameraNode(nullptr, onFree)
                                                             : new TCountedNode(nullptr, onFree);
    node->SetName(name);
    nodes_[name] = node;
    order_.push_back(node);
    if (at < text.size() && text[at] == '(') {
      ++at;
      for (;;) {
        node->AddChild(Parse(text, at));
        if (text[at++] == ')') break;
      }
    }
    return node;
  }

  std::map<std::string, gl::T3DBaseSceneObject*> nodes_;
  std::vector<gl::T3DBaseSceneObject*> order_;
};

}  // namespace scenetest
