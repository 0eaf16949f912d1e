#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The columns of FILIAL that hold secrets: each is written only by CifrarSegredo and read
// only through LerSegredoDaFilial, never shown on a screen.
const QStringList &ColunasSecretasDaFilial();
bool EhColunaSecretaDaFilial(const QString &coluna);

// The clear secret of a stored value of a secret column. A value of the current cipher is
// decrypted (raising what DecifrarSegredo raises); an e-mail password still in the program's
// former cipher is read with it. Any other text raises: a secret is never read as clear text.
QString AbrirSegredoDaFilial(const QString &coluna, const QString &guardado);
// The stored form of a value found in a secret column, for its next save: the value as it is
// when already enciphered (or empty), otherwise enciphered now (the former cipher read first).
QString SegredoDaFilialParaGravar(const QString &coluna, const QString &guardado);

// The clear secret of one branch, for the senders; empty when the branch has none. Raises
// EErro when the branch does not exist or the secret cannot be read.
QString LerSegredoDaFilial(db::Connection &empresa, const QString &filial, const QString &coluna);
