#pragma once
// The keys of step editing that work wherever the focus is in the window,
// beside Undo and Redo (editing/entrybox.h).

#include <QKeySequence>

inline const QKeySequence FinderKey(Qt::CTRL | Qt::Key_K);
inline const QKeySequence FindKey(Qt::CTRL | Qt::Key_F);
inline const QKeySequence FindNextKey(Qt::Key_F3);
inline const QKeySequence FindPreviousKey(Qt::SHIFT | Qt::Key_F3);
inline const QKeySequence GoToKey(Qt::CTRL | Qt::Key_G);
