#pragma once
// How Enter walks a window's controls, shared by the windows that preview their keys.
class QAbstractItemView;
class QWidget;

// The data grid of the active control: the control itself, or the grid it edits in.
QAbstractItemView *GradeDoControle(QWidget *ativo);
// Whether the current row's first column is empty.
bool PrimeiroCampoNulo(QAbstractItemView *grade);
// The control that comes after `ativo` in tab order, tab stops only.
QWidget *ProximoControle(QWidget *ativo, QWidget *janela);
// The first tab stop inside `pagina`.
QWidget *PrimeiroControleDaPagina(QWidget *pagina, QWidget *janela);
