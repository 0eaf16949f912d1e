#pragma once
#include <QString>

// Boxes with a fixed caption, their icon and the single button OK; they return its result.
int MensagemAdvertencia(const QString &texto);
int MensagemErro(const QString &texto);
int MensagemInformacao(const QString &texto);
