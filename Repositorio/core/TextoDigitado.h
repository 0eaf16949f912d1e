#pragma once
#include <QString>

// What an operator types into a search box or a filter reaches a statement only as a value;
// control characters (U+0000..U+001F, U+007F..U+009F) are never part of a value anyone
// searches for, and some of them cut a text or mean something to the layers below.

// The index of the first control character of `texto`, or -1. Line breaks count unless
// `quebrasPermitidas` (a filter's lines are separated by them).
qsizetype PosicaoDoCaractereDeControle(const QString &texto, bool quebrasPermitidas = false);

// "U+0001": the code of a character as the messages name it.
QString CodigoDoCaractere(QChar c);

// "O texto digitado contém um caractere de controle (U+0001) que não pode ser pesquisado."
QString MensagemDeCaractereDeControle(QChar c);

// Raises EErro with that message when `texto` holds a control character.
void VerificarTextoPesquisado(const QString &texto, bool quebrasPermitidas = false);

// `texto` without its control characters (line breaks kept when `quebrasPermitidas`).
QString SemCaracteresDeControle(const QString &texto, bool quebrasPermitidas = false);
