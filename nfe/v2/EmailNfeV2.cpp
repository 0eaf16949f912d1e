/*
 * Prepares and sends the e-mail that carries an authorised note's XML to the customer.
 * MontarEmailV2 gathers the branch's settings, the stored key and protocol and the customer's
 * address into an EmailDaNotaV2, raising EErro when a needed part is missing. EnviarEmailV2 takes
 * that structure, possibly edited in between, checks the file and the recipient again and reports
 * success or refusal as one line of text.
 */
#include "nfe/v2/EmailNfeV2.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "platform/mail/Message.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace nfe::v2 {

const char *const kEmailIncompletoV2 = "Todos os dados da configuração para envio de e-mail devem ser preenchidos na tabela Filial";

namespace {

QString T8(const char *s) { return QString::fromUtf8(s); }

} // namespace

QString EmailDoClienteV2(db::Connection &empresa, qint64 cliente, const QString &setor)
{
    // min() settles on one address when several contacts share the sector, the first in the
    // database's sort order. Without a match it yields null and coalesce moves on to the
    // registration, where nullif turns a blank address into null too.
    const QVariantList v = db::firstRow(empresa,
                                        T8("select coalesce(\n"
                                           "(select min(ct.Email) from CONTATOS ct where ct.Numcad = c.NUMCAD and ct.Setor = :Setor\n"
                                           " and ct.Email is not null and ct.Email <> ''),\n"
                                           "nullif(c.EMAIL, '')) as Email\n"
                                           "from CADASTRO c where c.NUMCAD = :Cliente"),
                                        {{"Setor", setor}, {"Cliente", cliente}});
    return v.isEmpty() ? QString() : v.at(0).toString().trimmed();
}

EmailDaNotaV2 MontarEmailV2(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente)
{
    const QVariantList f = db::firstRow(empresa,
                                        T8("select NomeParaEmail, Email, SMTPHost, UsuarioLogonEmail, SenhaLogonEmail, SMTPPorta, SMTPSSL,\n"
                                           "SetorClienteParaEMail, [DiretórioAutorizadas20] from FILIAL where FILIAL = :Filial"),
                                        {{"Filial", filial}});
    // The columns are read by position below: 0 to 6 are the account, 7 the contact sector and 8
    // the folder. A change to the select's order must be carried to these indexes and to the
    // loop's limit.
    if (f.isEmpty())
        throw EErro(QStringLiteral("Filial %1 não existe").arg(filial));
    // the seven settings of the account; a blank one is as missing as a null
    for (int i = 0; i < 7; ++i)
        if (f.at(i).isNull() || f.at(i).toString().trimmed().isEmpty())
            throw EErro(T8(kEmailIncompletoV2));
    const QVariantList lote = db::firstRow(empresa, T8("select Chave, Protocolo from LoteEnvioNFE where ID_DadosNFE = :Id"), {{"Id", idDadosNfe}});
    EmailDaNotaV2 e;
    e.Filial = filial;
    // A missing record becomes an empty key, which the pattern refuses; that is why lote.at(1)
    // further down can be read without another test.
    const QString chave = lote.isEmpty() ? QString() : lote.at(0).toString().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    if (!digitos.match(chave).hasMatch())
        throw EErro(T8("A nota não tem chave de acesso de 44 dígitos: não há XML autorizado para enviar"));
    // The number follows the state (2 digits), year and month (4), CNPJ (14), model (2) and series
    // (3): 2+4+14+2+3 = 25. It keeps its leading zeros, so note 123 is shown as 000000123.
    const QString numero = chave.mid(25, 9);
    const QString protocolo = lote.at(1).toString().trimmed();
    const QVariantList empresaRow = db::firstRow(empresa, QStringLiteral("select RAZAO_SOC from PEMPRESA"), {});
    const QString razao = empresaRow.isEmpty() ? QString() : empresaRow.at(0).toString().trimmed();
    // An empty address is accepted here, since the operator may still type one; EnviarEmailV2
    // refuses it if it stays empty.
    e.Para = EmailDoClienteV2(empresa, cliente, f.at(7).toString().trimmed());
    e.Cco = f.at(1).toString().trimmed();
    e.Assunto = T8("Envio do arquivo XML da Nota Fiscal Eletrônica número ") + numero;
    e.Mensagem = T8("Prezado Cliente,\r\n\r\nSegue em anexo o arquivo XML da NF-e número ") + numero + T8(", autorizada pelo protocolo ") + protocolo
                 + T8(".\r\n\r\nAtenciosamente,\r\n") + razao;
    e.Anexo = NomeDoArquivo(ArquivoDaNota::Autorizacao, false, f.at(8).toString().trimmed(), chave);
    return e;
}

QString EnviarEmailV2(db::Connection &empresa, const EmailDaNotaV2 &email, const TOpcoesEnvioDaFilial &opcoes)
{
    try {
        if (!QFileInfo(email.Anexo).isFile())
            throw EErro(T8("O XML autorizado da nota não foi encontrado (%1); nada foi enviado").arg(email.Anexo));
        mail::Message m;
        m.to = mail::parseAddressList(email.Para);
        if (m.to.isEmpty())
            throw EErro(T8("A nota não tem destinatário de e-mail; nada foi enviado"));
        m.bcc = mail::parseAddressList(email.Cco);
        m.subject = email.Assunto;
        m.text = email.Mensagem;
        m.attachments = {{QFileInfo(email.Anexo).fileName(), email.Anexo, {}, QStringLiteral("application/xml")}};
        EnviarEMailDaFilial(empresa, email.Filial, m, opcoes);
    } catch (const EErro &e) {
        // Only EErro becomes the returned line; an exception of another type goes on to the
        // caller.
        return e.Mensagem();
    }
    return QStringLiteral("E-mail enviado para ") + email.Para;
}

} // namespace nfe::v2
