#pragma once
// "Enviar E-mail CTe": the authorised XML of a CT-e mailed to its client through the branch's
// own account, over TLS with a login.
#include "Repositorio/core/EMailDaFilial.h"

#include <QString>

namespace db {
class Connection;
}

namespace cte {

struct EmailDoCTe {
    QString Para, Cco, Assunto, Mensagem;
    QString Chave;      // the 44 digits
    QString ArquivoXml; // "<key>-procCTe.xml" in the branch's authorised folder
    QString Filial;
};

// The address of `cliente`'s contact of `setor`, else of its registration; empty when none.
QString EmailDoClienteDoCTe(db::Connection &empresa, qint64 cliente, const QString &setor);

// The proposal for the CT-e whose record is `idDadosNfe`, for the document's `cliente`: the
// contact of the branch's sector, else the client's own address; the branch's address as blind
// copy; subject and message with the nine-digit number of the key and the protocol. Raises EErro
// when a mail setting of the branch is missing, when it does not ask for a secure connection
// (`SMTPSSL` "S"), or when the record has no key.
EmailDoCTe MontarEmailDoCTe(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente);

// Sends it with the authorised XML, which must exist, as its one attachment. Raises EErro, having
// sent nothing, when the XML or the recipient is missing; with the server's reason when it fails.
void EnviarEmailDoCTe(db::Connection &empresa, const EmailDoCTe &email, const TOpcoesEnvioDaFilial &opcoes = {});

} // namespace cte
