#pragma once
#include <QString>

// Boxes with a fixed caption, their icon and the single button OK; they return its result.
int MensagemAdvertencia(const QString &texto);
int MensagemErro(const QString &texto);
int MensagemInformacao(const QString &texto);
// A question under the application's title, with the button flags of the Windows message box
// (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; 0x100
// and 0x200 make the second or the third button the default); returns the Windows id of the
// button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
int MensagemPergunta(const QString &texto, int botoes);
// The text under "Informação" with the single button OK and no icon.
int MensagemSemIcone(const QString &texto);
