/*
 * Adds an e-mail tab to a report window and sends the report as a spreadsheet to the person
 * responsible for the cost centre in the filter. The tab's fields, except the password, are
 * registered in the window's memory. Sending goes from the cheap checks to the costly steps:
 * recipient, sender's data, report, temporary file, message. Problems found on the way are thrown
 * as exceptions, and the preview and the temporary folder are released on the way out. The
 * certificate file is shared by the whole process and read at each sending.
 */
#include "Cb/relatorios/EmailDoResponsavel.h"

#include "Cb/relatorios/RazaoPorCentroDeCusto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/mail/SmtpClient.h"

#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace email_do_responsavel {

// A function-local static is built on first use, so it can be set from start-up code whatever the
// order in which other globals are initialised.
QString &Certificados()
{
    static QString arquivo;
    return arquivo;
}

} // namespace email_do_responsavel

void DefinirCertificadosDoEmailContabil(const QString &arquivoPem)
{
    email_do_responsavel::Certificados() = arquivoPem;
}

// The page and its edits belong to `janela.pgcInfo` through Qt's parent chain, while this object
// keeps only pointers to them and a reference to the window.
TAbaDeEmail::TAbaDeEmail(TRelatorioBase &janela, const QString &titulo) : janela_(janela)
{
    tbsEmail = new QWidget(janela.pgcInfo);
    tbsEmail->setObjectName(QStringLiteral("tbsEmail"));
    auto *forma = new QFormLayout(tbsEmail);
    const auto campo = [&](const char *nome, const QString &rotulo, QLayout *onde) {
        auto *e = new QLineEdit(tbsEmail);
        e->setObjectName(QLatin1String(nome));
        if (auto *f = qobject_cast<QFormLayout *>(onde))
            f->addRow(rotulo, e);
        return e;
    };
    edtServidor = campo("edtServidor", QStringLiteral("Servidor"), forma);
    edtPorta = new QSpinBox(tbsEmail);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtPorta->setRange(1, 65535);
    // the submission port, where the server offers STARTTLS
    edtPorta->setValue(587);
    forma->addRow(QStringLiteral("Porta"), edtPorta);
    edtEmail = campo("edtEmail", QStringLiteral("Email"), forma);
    edtRemetente = campo("edtRemetente", QStringLiteral("Nome do remetente"), forma);
    auto *login = new QGroupBox(QString::fromUtf8("Login (se necessário)"), tbsEmail);
    auto *formaDoLogin = new QFormLayout(login);
    edtLogin = new QLineEdit(login);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    formaDoLogin->addRow(QStringLiteral("Login"), edtLogin);
    edtSenha = new QLineEdit(login);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    formaDoLogin->addRow(QStringLiteral("Senha"), edtSenha);
    forma->addRow(login);
    janela.pgcInfo->addTab(tbsEmail, titulo);
    // the password is never kept
    for (QLineEdit *e : {edtServidor, edtEmail, edtRemetente, edtLogin})
        janela.Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    // These functions hold `this`, unlike the ones above that hold only the edit, so this object
    // must live for as long as the window's memory may call them.
    janela.Memoria.addInteger(QStringLiteral("edtPorta.Value"), [this] { return edtPorta->value(); }, [this](int v) { edtPorta->setValue(v); });
}

// `filtro` names the cost centre, `pasta` is the prefix of the temporary folder's name, and
// `arquivo` is the name both of the exported file and of the attachment.
void TAbaDeEmail::Enviar(const QString &filtro, const QString &assunto, const QString &pasta, const QString &arquivo)
{
    const QString centro = CentroDeCustoDoFiltro(filtro);
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    db::Dataset q(QStringLiteral("CentrosDeCusto"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The left join keeps the centre's row even when nobody is registered for it, so an unknown
    // centre, a centre without a responsible person and a person without an e-mail each get their
    // own message.
    q.setSql(QString::fromUtf8("select c.CONTACC, c.A09_DESCST, c.[Responsável] as Responsavel, p.EMAIL, p.NOMECAD\n"
                               "from LCBA9 c left join CADASTRO p on p.NUMCAD = c.[Responsável] where c.CONTACC = :Contacc"));
    q.paramByName(QStringLiteral("Contacc")).setValue(centro);
    q.open();
    if (q.isEmpty())
        throw EErro(QStringLiteral("Centro de custo ") + centro + QString::fromUtf8(" informado não existe."));
    if (q.fieldByName(QStringLiteral("Responsavel")).isNull())
        throw EErro(QString::fromUtf8("Favor cadastrar responsável do centro de custo ") + q.fieldByName(QStringLiteral("A09_DESCST")).asString().trimmed());
    const QString para = q.fieldByName(QStringLiteral("EMAIL")).asString().trimmed();
    if (para.isEmpty())
        throw EErro(QString::fromUtf8("Favor cadastrar o email do responsável ") + q.fieldByName(QStringLiteral("NOMECAD")).asString().trimmed());
    if (edtRemetente->text().trimmed().isEmpty() || edtServidor->text().trimmed().isEmpty() || edtEmail->text().trimmed().isEmpty()) {
        janela_.pgcInfo->setCurrentWidget(tbsEmail);
        edtRemetente->setFocus();
        throw EErro(QStringLiteral("Favor preencher os dados para envio de e-mail"));
    }
    // asked before the report is built, so nothing is prepared for a sending that can't go
    if (!edtLogin->text().trimmed().isEmpty() && edtSenha->text().isEmpty()) {
        janela_.pgcInfo->setCurrentWidget(tbsEmail);
        edtSenha->setFocus();
        throw EErro(QStringLiteral("Senha não foi informada"));
    }

    // the report as a preview prepares it
    janela_.MontarRelatorio(false, 2);
    // From here on each way out closes the preview, exceptions included. It is declared before the
    // temporary folder, so it is destroyed after it.
    struct Encerrar {
        TRelatorioBase &j;
        ~Encerrar() { j.EncerrarTelaDeVisualizacao(); }
    } encerrar{janela_};
    janela_.AbrirDataSets();
    TVisualizacaoDeRelatorio *tela = janela_.ObterTelaDeVisualizacao();
    if (!tela || !tela->Preparar())
        throw EAbort();

    // a folder only this user can read, under the program's own temporary folder
    const QString base = ObterPastaTempQVR();
    const QString nome = pasta + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    // Checked before the path is built, since QDir with an empty path means the current directory
    // and the report would be written there.
    if (base.isEmpty())
        throw EErro(QString::fromUtf8("Erro ao criar pasta temporária '") + nome);
    // QTemporaryDir replaces the six X with random characters, so two sendings in the same second
    // get different folders.
    auto dir = std::make_unique<QTemporaryDir>(QDir(base).filePath(nome + QStringLiteral("-XXXXXX")));
    if (!dir->isValid())
        throw EErro(QString::fromUtf8("Erro ao criar pasta temporária '") + QDir(base).filePath(nome));
    const QString caminho = dir->filePath(arquivo);
    ExportarRelatorio(tela->Preparado(), caminho, TTipoExportacao::XLSX);

    mail::ServerSettings s;
    s.host = edtServidor->text().trimmed();
    s.port = edtPorta->value();
    // Port 465 speaks TLS from the first byte; another port, such as the default 587, starts in
    // plain text and is upgraded by STARTTLS.
    s.security = s.port == 465 ? mail::Security::ImplicitTls : mail::Security::StartTls;
    s.user = edtLogin->text().trimmed();
    // A password typed without a login is dropped, not sent. With a login it is used as typed,
    // untrimmed, since spaces may be part of it.
    s.password = s.user.isEmpty() ? QString() : edtSenha->text();
    s.caFile = email_do_responsavel::Certificados();
    mail::Message m;
    m.from = mail::Address{edtRemetente->text().trimmed(), edtEmail->text().trimmed()};
    // Still reads the recipient's name from the query, so `q` must stay open and on its row until
    // here.
    m.to = {mail::Address{q.fieldByName(QStringLiteral("NOMECAD")).asString().trimmed(), para}};
    m.subject = assunto;
    m.text = assunto + QStringLiteral(" - ") + centro;
    m.attachments = {mail::Attachment{arquivo, caminho, {}, {}}};
    try {
        mail::send(s, m);
    } catch (...) {
        // The folder is deleted without reporting the result, so that the error reaching the
        // caller is the sending's own, rethrown with its type intact.
        dir.reset();
        throw;
    }
    // the attachment goes with its folder; a failure there is told and the mail stays sent
    if (!dir->remove())
        MostrarException(&janela_, EErro(QString::fromUtf8("Não foi possível apagar a pasta temporária '") + dir->path() + u'\''),
                         QStringLiteral("TAbaDeEmail::Enviar"));
}
