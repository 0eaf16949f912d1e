#pragma once
#include "platform/ui/Geometry.h"

#include <QSize>
#include <QString>

class QVBoxLayout;
class QWidget;

// The containers of the window bases stand on the window layer, so that the customisation
// can wrap, split and move them and the window lays itself out again; the controls inside a
// container may keep a QLayout of their own.

// A plain panel ("TPanel") of that name in `pai`, aligned.
QWidget *CriarPainelAlinhado(QWidget *pai, const QString &nome, ui::Align alinhamento);

// The size the aligned controls of `pai` need within its margins: a control aligned to an
// edge keeps its height (top, bottom) or width (left, right) and needs its minimum or
// preferred extent along that edge, the client control its own; invalid when no visible
// control is aligned.
QSize TamanhoDosAlinhados(const QWidget *pai, bool minimo);

// Keeps the window's minimum size at what its aligned controls need, as a QLayout kept it:
// when it is shown and whenever a container's contents change.
void AcompanharTamanhoMinimo(QWidget *janela);

// An aligned panel whose height (top, bottom) or width (left, right) follows the preferred
// size of the layout of its controls, as they are shown, hidden or changed.
void AjustarAoConteudo(QWidget *painel);

// The layout of the fields of `painel`, on a box that scrolls them when the window, with
// `alturaEmVolta` pixels of its own around them, would not fit the main window's area.
QVBoxLayout *CriarAreaRolavel(QWidget *painel, const QString &nome, int alturaEmVolta);
