#include "nfe/impressao/EmailDaNota.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/mail/Message.h"
#include "platform/report/Export.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace nfe {

namespace {

QString T8(const char *s) { return QString::fromUtf8(s); }

} // namespace

QString EmailDoDestinatario(db::Connection &empresa, qint64 cliente, const QString &setor)
{
    db::Dataset q(QStringLiteral("qryEmail"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(T8("select coalesce(\n"
               "(select min(ct.Email) from CONTATOS ct where ct.Numcad = c.NUMCAD and ct.Setor = :SETOR\n"
               " and ct.Email is not null and ct.Email <> ''),\n"
               "(select min(cl.EMAILCOB) from CLIENTE cl where cl.CLIENTE = c.NUMCAD and cl.EMAILCOB is not null and cl.EMAILCOB <> ''),\n"
               "nullif(c.EMAIL, '')) as Email\n"
               "from CADASTRO c where c.NUMCAD = :CLIENTE"));
    q.paramByName(QStringLiteral("SETOR")).setValue(setor);
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Email")).asString().trimmed();
}

QString NomeDoPdfDaNota(const QString &chave)
{
    return QStringLiteral("NFe-") + chave.trimmed() + QStringLiteral(".pdf");
}

TEmailDaNota MontarEmailDaNota(db::Connection &empresa, const QString &filial, qint64 idDadosNfe, qint64 cliente)
{
    db::Dataset f(QStringLiteral("qryFilial"));
    f.setConnection(&empresa);
    f.setLockType(db::LockType::ReadOnly);
    f.setSql(T8("select NomeParaEmail, Email, SMTPHost, UsuarioLogonEmail, SenhaLogonEmail, SMTPPorta, SMTPSSL, SetorClienteParaEMail,\n"
               "[DiretórioAutorizadas20], DESCFIL from FILIAL where FILIAL = :FILIAL"));
    f.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    f.open();
    if (f.isEmpty())
        throw EErro(QStringLiteral("Filial %1 não existe").arg(filial));
    const auto texto = [&f](const char *c) { return f.fieldByName(T8(c)).asString().trimmed(); };
    for (const char *c : {"NomeParaEmail", "Email", "SMTPHost", "UsuarioLogonEmail", "SenhaLogonEmail", "SMTPPorta", "SMTPSSL"})
        if (texto(c).isEmpty())
            throw EErro(T8("Todos os dados da configuração para envio de e-mail devem ser preenchidos na tabela Filial"));
    // The password never crosses a clear connection.
    if (texto("SMTPSSL").compare(QLatin1String("S"), Qt::CaseInsensitive) != 0)
        throw EErro(T8("O envio de e-mail da filial %1 exige conexão segura (SMTPSSL \"S\"); nada foi enviado").arg(filial));

    db::Dataset lote(QStringLiteral("Lote"));
    lote.setConnection(&empresa);
    lote.setLockType(db::LockType::ReadOnly);
    lote.setSql(T8("select Chave, Protocolo from LoteEnvioNFE where ID_DadosNFE = :ID"));
    lote.paramByName(QStringLiteral("ID")).setValue(idDadosNfe);
    lote.open();
    TEmailDaNota e;
    e.Filial = filial;
    e.Chave = lote.fieldByName(QStringLiteral("Chave")).asString().trimmed();
    if (lote.isEmpty() || e.Chave.size() != 44)
        throw EErro(T8("A nota não tem chave de acesso: não há XML autorizado para enviar"));
    const QString protocolo = lote.fieldByName(QStringLiteral("Protocolo")).asString().trimmed();
    e.ArquivoXml = NomeDoArquivo(ArquivoDaNota::Autorizacao, false, texto("DiretórioAutorizadas20"), e.Chave);
    e.Para = EmailDoDestinatario(empresa, cliente, texto("SetorClienteParaEMail"));
    e.Cco = texto("Email");
    const QString numero = e.Chave.mid(25, 9);
    e.Assunto = T8("Envio dos arquivos da Nota Fiscal Eletrônica número ") + numero;
    e.Mensagem = T8("Prezado Cliente,\r\n\r\nSeguem em anexo o DANFe e o arquivo XML da NF-e número ") + numero
                 + T8(", autorizada pelo protocolo ") + protocolo + T8(".\r\n\r\nAtenciosamente,\r\n") + texto("DESCFIL");
    return e;
}

void EnviarEmailDaNota(db::Connection &empresa, const TEmailDaNota &email, const TGeradorDoPdf &gerar,
                       const TOpcoesEnvioDaFilial &opcoes)
{
    if (!QFileInfo(email.ArquivoXml).isFile())
        throw EErro(T8("O XML autorizado da nota não foi encontrado (%1); nada foi enviado").arg(email.ArquivoXml));
    mail::Message m;
    m.to = mail::parseAddressList(email.Para);
    if (m.to.isEmpty())
        throw EErro(T8("A nota não tem destinatário de e-mail; nada foi enviado"));
    m.bcc = mail::parseAddressList(email.Cco);
    m.subject = email.Assunto;
    m.text = email.Mensagem;

    // A folder of this send alone (owner only), so desks mailing the same note never share a PDF.
    QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("tessela-nfe-XXXXXX")));
    if (!pasta.isValid())
        throw EErro(T8("Não foi possível criar a pasta temporária do DANFE; nada foi enviado"));
    const QString pdf = QDir(pasta.path()).filePath(NomeDoPdfDaNota(email.Chave));
    try {
        gerar(pdf);
    } catch (const EErro &e) {
        QFile::remove(pdf);
        throw EErro(T8("O DANFE em PDF não pôde ser gerado: %1; nada foi enviado").arg(e.Mensagem()));
    } catch (const std::exception &e) {
        QFile::remove(pdf);
        throw EErro(T8("O DANFE em PDF não pôde ser gerado: %1; nada foi enviado").arg(QString::fromUtf8(e.what())));
    }
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        throw EErro(T8("O DANFE em PDF não pôde ser gerado; nada foi enviado"));
    m.attachments = {{QFileInfo(email.ArquivoXml).fileName(), email.ArquivoXml, {}, QStringLiteral("application/xml")},
                     {NomeDoPdfDaNota(email.Chave), pdf, {}, QStringLiteral("application/pdf")}};
    EnviarEMailDaFilial(empresa, email.Filial, m, opcoes);
    // the folder and the PDF go with `pasta`
}

void GerarPdfDoDanfe(qint64 numint, const QString &tabela, const QString &tipo, const QString &arquivo)
{
    TDanfeV3Visualizacao tela;
    const TEscolhaDoModelo escolha = RestaurarEscolhaDoModelo(ChaveDaEscolhaDoModelo(QStringLiteral("DanfeV3")));
    if (escolha.Usar && !escolha.Nome.trimmed().isEmpty()) {
        TModelosDeRelatorio modelos;
        modelos.Abrir(QStringLiteral("DanfeV3"));
        CarregarModeloNoRelatorio(modelos.Modelo(escolha.Nome.trimmed()), tela.Relatorio);
    }
    tela.CarregarNota(numint, tabela, tipo, false);
    if (tela.Movimento.isEmpty())
        throw EErro(T8("A nota do documento %1 não foi encontrada").arg(numint));
    for (db::Dataset *d : tela.DataSets())
        d->open();
    if (!tela.Preparar())
        throw EErro(T8("O DANFE não foi preparado"));
    report::exportReport(tela.Preparado(), report::ExportType::Pdf, arquivo);
}

} // namespace nfe

// ---- the dialog ----

TDadosEnvioNfeNfe::TDadosEnvioNfeNfe(QWidget *dono, const QString &anexos, const QString &mensagem, const QString &assunto,
                                     const QString &cco, const QString &para)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("DadosEnvioNfeNfe"));
    setWindowTitle(QString::fromUtf8("Envio de E-mail da NF-e"));
    auto *formulario = new QFormLayout;
    edtPara = new QLineEdit(para, this);
    edtPara->setObjectName(QStringLiteral("edtPara"));
    edtCC = new QLineEdit(cco, this);
    edtCC->setObjectName(QStringLiteral("edtCC"));
    edtAnexo = new QLineEdit(anexos, this);
    edtAnexo->setObjectName(QStringLiteral("edtAnexo"));
    // only the note's own XML and DANFE go
    edtAnexo->setReadOnly(true);
    edtAssunto = new QLineEdit(assunto, this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    edtMensagem = new QPlainTextEdit(mensagem, this);
    edtMensagem->setObjectName(QStringLiteral("edtMensagem"));
    formulario->addRow(QStringLiteral("Para (*):"), edtPara);
    formulario->addRow(QStringLiteral("Cco:"), edtCC);
    formulario->addRow(QStringLiteral("Anexo (*):"), edtAnexo);
    formulario->addRow(QStringLiteral("Assunto (*):"), edtAssunto);
    formulario->addRow(QStringLiteral("Mensagem (*):"), edtMensagem);
    btnOK = new QPushButton(QStringLiteral("Enviar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QString::fromUtf8("(*) campos com preenchimento obrigatório"), this));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *geral = new QVBoxLayout(this);
    geral->addLayout(formulario);
    geral->addLayout(botoes);
    edtMensagem->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TDadosEnvioNfeNfe::btnOKClick()
{
    if (edtPara->text().trimmed().isEmpty() || edtAssunto->text().trimmed().isEmpty() || edtMensagem->toPlainText().trimmed().isEmpty()
        || edtAnexo->text().trimmed().isEmpty()) {
        MensagemErro(QString::fromUtf8("Os campos com preenchimento obrigatório devem ser preenchidos"));
        return;
    }
    accept();
}

bool TDadosEnvioNfeNfe::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtMensagem && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TDadosEnvioNfeNfe::keyPressEvent(QKeyEvent *evento)
{
    // Enter moves to the next control, in the memo too
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}
