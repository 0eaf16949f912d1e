/*
 * Prepares and sends the e-mail that carries a CT-e's authorised XML to its client. The work has
 * two steps joined by the EmailDoCTe value: the first reads the branch, the batch record and the
 * client's address and composes a proposal, the second turns that proposal into a message and
 * hands it to ServicoCTe. The proposal may have no recipient or name a file that is not there,
 * since both are tested at sending.
 */
#include "CTE/balcao/EmailDoCTe.h"

#include "CTE/servico/ServicoCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/mail/Message.h"

#include <QDir>
#include <QFileInfo>

namespace cte {

QString EmailDoClienteDoCTe(db::Connection &empresa, qint64 cliente, const QString &setor)
{
    db::Dataset q(QStringLiteral("qryEmail"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    // With several contacts in the sector, min takes the first in sort order, so the choice is the
    // same on every call. An empty registration address becomes null, and an unknown client gives
    // no row; both end as an empty text.
    q.setSql(QStringLiteral("select coalesce((select min(ct.Email) from CONTATOS ct where ct.Numcad = c.NUMCAD and ct.Setor = :SETOR "
                            "and ct.Email is not null and ct.Email <> ''), nullif(c.EMAIL, '')) as Email from CADASTRO c where c.NUMCAD = :CLIENTE"));
    q.paramByName(QStringLiteral("SETOR")).setValue(setor);
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Email")).asString().trimmed();
}

EmailDoCTe MontarEmailDoCTe(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente)
{
    db::Dataset f(QStringLiteral("qryFilial"));
    f.setConnection(&empresa);
    f.setLockType(db::LockType::ReadOnly);
    f.setSql(QString::fromUtf8("select NomeParaEmail, Email, SMTPHost, UsuarioLogonEmail, SenhaLogonEmail, SMTPPorta, SMTPSSL, SetorClienteParaEMail, "
                               "[DiretórioAutorizadas20], DESCFIL from FILIAL where FILIAL = :FILIAL"));
    f.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    f.open();
    if (f.isEmpty())
        throw EErro(QStringLiteral("Filial %1 não existe").arg(filial));
    // Reads the branch's open row by reference, so f has to stay open until the message below is
    // composed.
    const auto texto = [&f](const char *c) { return f.fieldByName(QString::fromUtf8(c)).asString().trimmed(); };
    // A value of blanks counts as missing. The client sector and the authorised folder are read
    // later and are not demanded here.
    for (const char *c : {"NomeParaEmail", "Email", "SMTPHost", "UsuarioLogonEmail", "SenhaLogonEmail", "SMTPPorta", "SMTPSSL"})
        if (f.fieldByName(QString::fromUtf8(c)).isNull() || texto(c).isEmpty())
            throw EErro(QString::fromUtf8("Todos os dados da configuração para envio de e-mail devem ser preenchidos na tabela Filial"));
    // the login never crosses a clear connection
    if (texto("SMTPSSL").compare(QLatin1String("S"), Qt::CaseInsensitive) != 0)
        throw EErro(QString::fromUtf8("O envio de e-mail da filial %1 exige conexão segura (SMTPSSL \"S\"); nada foi enviado").arg(filial));

    db::Dataset lote(QStringLiteral("Lote"));
    lote.setConnection(&empresa);
    lote.setLockType(db::LockType::ReadOnly);
    lote.setSql(QStringLiteral("select Chave, Protocolo from LoteEnvioNFE where ID_DadosNFE = :ID"));
    lote.paramByName(QStringLiteral("ID")).setValue(idDadosNfe);
    lote.open();
    EmailDoCTe e;
    e.Filial = filial;
    e.Chave = lote.isEmpty() ? QString() : lote.fieldByName(QStringLiteral("Chave")).asString().trimmed();
    // A missing record leaves the key empty and stops here as well, so the protocol below is read
    // from an existing row.
    if (e.Chave.size() != 44)
        throw EErro(QString::fromUtf8("O CT-e não tem chave de acesso: não há XML autorizado para enviar"));
    const QString protocolo = lote.fieldByName(QStringLiteral("Protocolo")).asString().trimmed();
    e.ArquivoXml = QDir(texto("DiretórioAutorizadas20")).filePath(e.Chave + QStringLiteral("-procCTe.xml"));
    e.Para = EmailDoClienteDoCTe(empresa, cliente, texto("SetorClienteParaEMail"));
    e.Cco = texto("Email");
    // In the 44-digit key the number follows state (2), year and month (4), CNPJ (14), model (2)
    // and series (3): 2+4+14+2+3 = 25, so it takes positions 25 to 33, counted from zero, with its
    // leading zeros.
    const QString numero = e.Chave.mid(25, 9);
    e.Assunto = QString::fromUtf8("Envio do arquivo XML do Conhecimento de Transporte Eletrônico número ") + numero;
    e.Mensagem = QString::fromUtf8("Prezado Cliente,\r\n\r\nSegue em anexo o arquivo XML do CTe número ") + numero +
                 QString::fromUtf8(", autorizado pelo protocolo ") + protocolo + QString::fromUtf8(".\r\n\r\nAtenciosamente,\r\n") + texto("DESCFIL");
    return e;
}

void EnviarEmailDoCTe(db::Connection &empresa, const EmailDoCTe &email, const TOpcoesEnvioDaFilial &opcoes)
{
    if (!QFileInfo(email.ArquivoXml).isFile())
        throw EErro(QString::fromUtf8("O XML autorizado do CT-e não foi encontrado (%1); nada foi enviado").arg(email.ArquivoXml));
    mail::Message m;
    m.to = mail::parseAddressList(email.Para);
    // The list is tested after parsing, so a text that yields no address is refused as an empty
    // one is.
    if (m.to.isEmpty())
        throw EErro(QString::fromUtf8("O CT-e não tem destinatário de e-mail; nada foi enviado"));
    m.bcc = mail::parseAddressList(email.Cco);
    m.subject = email.Assunto;
    m.text = email.Mensagem;
    m.attachments = {{QFileInfo(email.ArquivoXml).fileName(), email.ArquivoXml, {}, QStringLiteral("application/xml")}};
    ServicoCTe::EnvEmail(empresa, email.Filial, m, opcoes);
}

} // namespace cte
