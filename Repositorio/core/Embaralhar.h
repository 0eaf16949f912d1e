#pragma once
#include <QByteArray>
#include <QString>

// The system's key: 57 single-byte characters. Stored secrets and the dictionary file can be
// read back only with the key they were written with.
QByteArray ChaveDoSistemaPadrao();
QByteArray ChaveDoSistema();
// Replaces the key in force (the program may load it from its settings at start). Raises
// EErro unless it has 57 bytes and no zero byte.
void DefinirChaveDoSistema(const QByteArray &chave);

// Scrambles or unscrambles in place, up to the first zero byte; the same call does both.
void EmbaralharTexto(QByteArray &buffer);
void EmbaralharTexto(char *buffer);

// "AB" -> "65,66" (the bytes of the Windows-1252 text).
QString TextoParaCodigos(const QString &texto);
// The inverse; raises EErro when an item is not a whole number.
QString CodigosParaTexto(const QString &codigos);

QString CriptografarTexto(const QString &texto, bool codificar);
QString DescriptografarTexto(const QString &texto, bool decodificar);
