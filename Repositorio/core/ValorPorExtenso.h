#pragma once
#include <QString>
#include <QtGlobal>

// Amounts in Portuguese words for cheques, receipts and contracts.

// Appends the words of `n` (1 to 999); nothing for 0 or anything outside.
void ExtensoCentena(int n, QString &destino);
// 0 to 999,999,999; outside, 117 asterisks.
QString ExtensoInteiro(qint64 n);

// The amount in reais and centavos ("EXTENSO") and the plain number ("EXTENSOBASE"), rounded
// to centavos by Arredondar, so the words say what the figures print. `tamanho` outside 1..256
// is 256. `linha` 0 or less gives the whole text cut to `tamanho`; otherwise that line of the
// text broken and justified to the width (at most 199). Blanks at the end become asterisks.
QString ExtensoMoeda(double valor, int tamanho, int linha);
QString ExtensoNumero(double valor, int tamanho, int linha);
