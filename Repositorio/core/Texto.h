#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// "EdicaoCadastro_1" -> "EdicaoCadastro": the suffix that tells instances of a window apart.
QString RemoverSufixoNumerico(const QString &nome);

// Texts of files, keys and stored secrets are Windows-1252 single-byte texts. Every byte has a
// character (the five unassigned ones map to the control characters of the same number), so
// bytes survive a round trip; a character outside the code page becomes "?" and clears *ok.
QByteArray TextoParaAnsi(const QString &texto, bool *ok = nullptr);
QString AnsiParaTexto(const QByteArray &bytes);

// The comma text of a string list: values separated by commas and by blanks outside double
// quotes; a value with a comma, blank or double quote is quoted with inner quotes doubled;
// nothing between two commas is an empty value.
QStringList LerCommaText(const QString &texto);
// The same into `valores`, emptied first: a reader of many lines keeps one list's room.
void LerCommaText(QStringView texto, QStringList &valores);
QString MontarCommaText(const QStringList &valores);
// The value of the pair `nome` (without regard to case) of a comma list of name=value pairs;
// empty when missing.
QString ObterValorDeParametro(const QString &nome, const QString &texto);
