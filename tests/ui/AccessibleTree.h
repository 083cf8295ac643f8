#pragma once
// A window's accessibility tree as the desktop's accessibility bridge walks it: from the
// window's interface down through child().
#include <QAccessible>
#include <QWidget>

#include <vector>

// A node of the tree as the bridge reports it.
struct TAccessibleNode {
  QString Name, Description;
  QAccessible::Role Role;
  QAccessible::State State;
};

inline void WalkAccessible(QAccessibleInterface *node, std::vector<TAccessibleNode> &nodes) {
  if (!node || !node->isValid()) return;
  nodes.push_back({node->text(QAccessible::Name), node->text(QAccessible::Description), node->role(), node->state()});
  for (int i = 0; i < node->childCount(); ++i) WalkAccessible(node->child(i), nodes);
}

inline std::vector<TAccessibleNode> AccessibleTreeOf(QWidget *window) {
  std::vector<TAccessibleNode> nodes;
  WalkAccessible(QAccessible::queryAccessibleInterface(window), nodes);
  return nodes;
}
