#pragma once
// "Enviar E-mail NF-e" of the layout 2.00 desk: the authorised note's distribution file mailed to
// the customer through the branch's own account, with the subject and message the operator may
// edit.
#include "Repositorio/core/EMailDaFilial.h"

#include <QString>

namespace db {
class Connection;
}

namespace nfe::v2 {

extern const char *const kEmailIncompletoV2;

// The customer's address: its contact's of `setor`, else its registration's; empty when none.
QString EmailDoClienteV2(db::Connection &empresa, qint64 cliente, const QString &setor);

struct EmailDaNotaV2 {
    QString Filial, Para, Cco, Assunto, Mensagem;
    QString Anexo; // the key's "-procNFe.xml" in the branch's folder of authorised files
};

// The message of the note whose record is `idDadosNfe`: the recipient, the branch's address as
// blind copy, the subject and message with the number (the key's 9 digits) and the protocol,
// signed with the company's name. Raises EErro with kEmailIncompletoV2 when a setting of the
// branch's account is missing, and when the record has no 44-digit key.
EmailDaNotaV2 MontarEmailV2(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente);

// Sends it with its one attachment through the branch's account; the line the panes show:
// the recipient it went to, or why it did not go (the password never in it).
QString EnviarEmailV2(db::Connection &empresa, const EmailDaNotaV2 &email, const TOpcoesEnvioDaFilial &opcoes = {});

} // namespace nfe::v2
