#pragma once
// TList: shared objects in insertion order. Removing any element during an enumeration
// is safe (a removed element is not visited later). An element appended during an
// enumeration is reached, unless the walk was already on the last element: that walk
// ends where the list ended. Dead slots are compacted only while no cursor is open.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class TList;

template <class T>
struct TListNode {
  std::shared_ptr<T> value;  // none once removed
  TList<T>* owner = nullptr;
};

template <class T>
class TList {
 public:
  using Ptr = std::shared_ptr<T>;
  using Node = TListNode<T>;

  class Cursor {
   public:
    explicit Cursor(TList* list) : list_(list) { list_->cursors_.push_back(this); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    Cursor(Cursor&& other) noexcept : list_(other.list_), index_(other.index_), end_(other.end_) {
      if (list_) std::replace(list_->cursors_.begin(), list_->cursors_.end(), &other, this);
      other.list_ = nullptr;
    }
    ~Cursor() {
      if (!list_) return;
      std::erase(list_->cursors_, this);
      list_->Compact();
    }
    bool HasMore() {
      const size_t end = std::min(end_, list_->nodes_.size());
      while (index_ < end && !list_->nodes_[index_]->value) ++index_;
      return index_ < end;
    }
    Ptr NextValue() { return HasMore() ? list_->nodes_[index_++]->value : Ptr(); }

   private:
    friend class TList;
    // Called before an append: a walk on the last live element stops where the list ends now.
    void FixEndIfOnLast() {
      if (index_ == 0 || end_ != kOpen) return;
      for (size_t i = index_; i < list_->nodes_.size(); ++i)
        if (list_->nodes_[i]->value) return;
      end_ = list_->nodes_.size();
    }
    static constexpr size_t kOpen = std::numeric_limits<size_t>::max();
    TList* list_;
    size_t index_ = 0;  // the next slot to look at; the walk is on the slot before it
    size_t end_ = kOpen;
  };

  // Range-for walks a cursor, so the loop body may remove and append.
  class Iterator {
   public:
    explicit Iterator(TList* list) : cursor_(std::make_unique<Cursor>(list)) { Advance(); }
    Iterator() = default;
    const Ptr& operator*() const { return current_; }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    bool operator!=(const Iterator&) const { return current_ != nullptr; }

   private:
    void Advance() { current_ = cursor_->NextValue(); }
    std::unique_ptr<Cursor> cursor_;
    Ptr current_;
  };

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  Iterator begin() { return Iterator(this); }
  Iterator end() { return Iterator(); }

  Node* Append(Ptr value) {
    for (Cursor* cursor : cursors_) cursor->FixEndIfOnLast();
    auto node = std::make_unique<Node>();
    node->value = std::move(value);
    node->owner = this;
    Node* raw = node.get();
    nodes_.push_back(std::move(node));
    ++count_;
    return raw;
  }
  Cursor Enumerate() { return Cursor(this); }
  void Clear() {
    for (auto& n : nodes_) n->value.reset();
    count_ = 0;
    Compact();
  }
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  Node* FindNode(const T* value) const {
    for (auto& n : nodes_)
      if (n->value && n->value.get() == value) return n.get();
    return nullptr;
  }
  bool RemoveValue(const T* value) { return RemoveNode(FindNode(value)); }
  bool RemoveNode(Node* node) {
    if (!node || node->owner != this || !node->value) return false;
    node->value.reset();
    --count_;
    Compact();
    return true;
  }
  // The first live value, or none.
  Ptr First() const {
    for (auto& n : nodes_)
      if (n->value) return n->value;
    return Ptr();
  }

 private:
  void Compact() {
    if (!cursors_.empty() || count_ == nodes_.size()) return;
    std::vector<std::unique_ptr<Node>> live;
    live.reserve(count_);
    for (auto& n : nodes_)
      if (n->value) live.push_back(std::move(n));
    nodes_.swap(live);
  }

  std::vector<std::unique_ptr<Node>> nodes_;
  size_t count_ = 0;
  std::vector<Cursor*> cursors_;  // the open walks
};

// The names the game code uses.
template <class T, class V>
TListNode<T>* ListAppend(TList<T>& list, std::shared_ptr<V> value) {
  return list.Append(std::move(value));
}
template <class T>
typename TList<T>::Cursor ListEnumerate(TList<T>& list) {
  return list.Enumerate();
}
template <class T>
void ListClear(TList<T>& list) {
  list.Clear();
}
template <class T>
size_t ListCount(const TList<T>& list) {
  return list.Count();
}
template <class T>
bool ListEmpty(const TList<T>& list) {
  return list.Empty();
}
template <class T>
TListNode<T>* ListFindNode(const TList<T>& list, const std::type_identity_t<T>* value) {
  return list.FindNode(value);
}
template <class T>
bool ListRemoveValue(TList<T>& list, const std::type_identity_t<T>* value) {
  return list.RemoveValue(value);
}
template <class T>
bool ListRemoveNode(TListNode<T>* node) {
  return node && node->owner ? node->owner->RemoveNode(node) : false;
}
