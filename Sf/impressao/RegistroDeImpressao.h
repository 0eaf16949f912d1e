#pragma once
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace sf {
// Marks the listed documents of `tabela` as printed (SITIMP "J"), one bound statement per
// document in one transaction, the document found by `chave`. With `soOsAguardando` a
// document no longer waiting ("I") is left as it is. `tabela` and `chave` are the program's
// own names. Returns the documents marked.
int RegistrarImpressao(db::Connection &conexao, const QString &tabela, const QList<int> &documentos,
                       const QString &chave = QStringLiteral("NUMINT"), bool soOsAguardando = false);
}
