// The parent a modal dialog opens over: the one given, or else the most recently
// created window, so that a dialog called without a parent still stays with the
// program's windows. Call on the GUI thread.
#pragma once

class QWidget;

QWidget* dialogParent(QWidget* parent);
