#pragma once
class QPushButton;
class QWidget;

// The bottom panel of the small dialogs: "OK" (the default button) and "Cancelar" centred,
// `margem` pixels above and below them.
QWidget *CriarPainelOkCancelar(QWidget *dono, QPushButton *&ok, QPushButton *&cancelar, int margem = 4);
