/*
 * Shows one receivable or payable and changes its situation, offering only the changes allowed for
 * it. The constructor checks the caller's situation against the stored ones, reads the document
 * and enables the permitted options. OK passes the chosen code to the routine that writes it, and
 * the window closes only when that reports a write. A result may also ask for a copy of the
 * cancelled document, which is offered after the window has been accepted. The situation given at
 * opening is kept in anterior_ and is used both for the change and for the copy.
 */
#include "Sf/consultas/EdicaoSituacaoDocfin.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Sf/gravacao/CopiaDoDocumentoCancelado.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/consultas/SituacaoDoDocfin.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/db/Dataset.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The list is static, so the returned reference stays valid. Its words differ from those of
// NomeDaSituacao below: P is "Entrada Pendente" here and "Pendente" in the dialog.
const std::vector<SituacaoDoDocumento> &SituacoesDosDocumentos()
{
    static const std::vector<SituacaoDoDocumento> s = {
        {"P", "Entrada Pendente"}, {"Q", "Entrada quitada"}, {"T", "Transferido"}, {"A", "Agrupado"}, {"R", "Renegociado"},
        {"D", "Devolvido"},        {"I", "Interno"},         {"S", "Descontado"},  {"C", "Cancelado"},
    };
    return s;
}

// The code is trimmed first, so a blank-padded "P " still matches P. An empty or unknown code
// gives "Indefinido".
QString TextoDaSituacao(const QString &codigo)
{
    for (const SituacaoDoDocumento &s : SituacoesDosDocumentos())
        if (codigo.trimmed() == QLatin1String(s.Codigo))
            return QString::fromUtf8(s.Texto);
    return QStringLiteral("Indefinido");
}

namespace {

// Names only the five situations this dialog can set; a document in another one, such as Q or T,
// is shown as "Indefinido".
QString NomeDaSituacao(QChar c)
{
    switch (c.unicode()) {
    case u'P': return QStringLiteral("Pendente");
    case u'R': return QStringLiteral("Renegociado");
    case u'D': return QStringLiteral("Devolvido");
    case u'I': return QStringLiteral("Interno");
    case u'C': return QStringLiteral("Cancelado");
    default: return QStringLiteral("Indefinido");
    }
}

}

TEdicaoSituacaoDocfin::TEdicaoSituacaoDocfin(QWidget *owner, const QString &sitpgto, int numint, bool receber)
    : QDialog(owner), anterior_(sitpgto), numint_(numint), receber_(receber)
{
    db::Connection &c = ModuloDados->Empresa;
    // Done before the document is read and before a widget exists, with the situation the caller
    // had on screen against those now stored.
    sf::VerificarSituacoes(sf::LerSituacoes(c, numint, receber), sitpgto);
    const QString tabela = receber ? QStringLiteral("Docrec") : QStringLiteral("Docpag");
    db::Dataset doc;
    doc.setConnection(&c);
    // The columns are read below by position, from 0 for Numint to 10 for the invoice issue
    // column, so a new one has to go at the end. The left joins keep the document when its
    // counterpart or place has no register. Only the two fixed names chosen by receber are put
    // into the text; the number goes as a parameter.
    doc.setSql(QStringLiteral("select d.Numint, d.Coddoc, d.Numdoc, d.Serdoc, d.Valorlcto, d.Historico, c.Nomecad, d.Tipo, "
                              "d.Operacao, l.Descloc, d.\"EmissãoNotaFiscal\" from %1 d left outer join Cadastro c on d.%2 = c.Numcad "
                              "left outer join Local l on d.Local = l.Local where d.Numint = :NUMINT")
                   .arg(tabela, receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")));
    doc.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    doc.open();

    setObjectName(QStringLiteral("EdicaoSituacaoDocfin"));
    setWindowTitle(QString::fromUtf8("Situação de documento: Edição"));
    // btnOkClick goes on using this object after accept, so closing the window must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    auto rotulo = [&](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblNumint = rotulo("lblNumint", doc.field(0).asString());
    lblDocumento = rotulo("lblDocumento", QStringLiteral("%1 %2 %3").arg(doc.field(1).asString(), doc.field(2).asString(), doc.field(3).asString()).trimmed());
    lblCliente = rotulo("lblCliente", doc.field(6).asString());
    lblHistorico = rotulo("lblHistorico", doc.field(5).asString());
    lblOperacao = rotulo("lblOperacao", doc.field(8).asString());
    lblLocal = rotulo("lblLocal", doc.field(9).asString());
    // Brazilian format whatever the machine's settings: 1234.5 is shown as "1.234,50".
    lblValor = rotulo("lblValor", QLocale(QLocale::Portuguese, QLocale::Brazil).toString(doc.field(4).value().toDouble(), 'f', 2));
    const QChar atual = sf::SituacaoNormalizada(sitpgto);
    lblSituacao = rotulo("lblSituacao", NomeDaSituacao(atual));
    lblSituacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    campos->addRow(QStringLiteral("No. Interno"), lblNumint);
    campos->addRow(QStringLiteral("Documento"), lblDocumento);
    campos->addRow(receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), lblCliente);
    campos->addRow(QString::fromUtf8("Histórico"), lblHistorico);
    campos->addRow(QString::fromUtf8("Operação"), lblOperacao);
    campos->addRow(QStringLiteral("Local"), lblLocal);
    campos->addRow(QStringLiteral("Valor"), lblValor);
    campos->addRow(QString::fromUtf8("Situação:"), lblSituacao);
    layout->addLayout(campos);

    auto *painel = new QGroupBox(QString::fromUtf8("Você que alterar a situação deste documento para:"), this);
    auto *opcoes = new QVBoxLayout(painel);
    auto radio = [&](const char *nome, const char *texto) {
        auto *b = new QRadioButton(QString::fromUtf8(texto), painel);
        b->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(b);
        return b;
    };
    rbtCancelado = radio("rbtCancelado", "Cancelado");
    rbtPendente = radio("rbtPendente", "Reativar como pendente");
    rbtInterno = radio("rbtInterno", "Reativar como interno");
    rbtRenegociado = radio("rbtRenegociado", "Renegociado");
    rbtDevolvido = radio("rbtDevolvido", "Devolvido");
    layout->addWidget(painel);

    // The answer is a string of situation codes, and it depends on the current situation, the
    // document's type, its side and the invoice issue column. If it were "PI", the options for
    // pending and internal would be enabled and pending checked.
    const QString permitidas =
        sf::SituacoesPermitidas(atual, doc.field(7).asString(), receber, doc.field(10).asString(), PersonalizacaoCliente17());
    // These are the five codes Botao tells apart; each option is set, so one that is not permitted
    // ends up disabled.
    for (QChar codigo : QStringLiteral("CPIRD"))
        Botao(codigo)->setEnabled(permitidas.contains(codigo));
    // The first code is the one suggested, so the order of the string matters as well as its
    // letters. The string may be empty, and at(0) needs at least one character.
    if (!permitidas.isEmpty()) {
        Botao(permitidas.at(0))->setChecked(true);
        Botao(permitidas.at(0))->setFocus();
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoSituacaoDocfin::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// D has no case of its own: the default returns its button, and would do so for any unknown letter
// too. A new situation therefore needs a case here, besides its button and its letter in the lists
// that are walked.
QRadioButton *TEdicaoSituacaoDocfin::Botao(QChar codigo) const
{
    switch (codigo.unicode()) {
    case u'C': return rbtCancelado;
    case u'P': return rbtPendente;
    case u'I': return rbtInterno;
    case u'R': return rbtRenegociado;
    default: return rbtDevolvido;
    }
}

// Looks for a checked option that is also enabled among the four codes other than P. P is what
// remains when none of them qualifies.
QChar TEdicaoSituacaoDocfin::NovaSituacao() const
{
    for (QChar codigo : QStringLiteral("RDCI"))
        if (Botao(codigo)->isChecked() && Botao(codigo)->isEnabled())
            return codigo;
    return u'P';
}

// Passes both the old and the new situation to the routine that writes. True means the change was
// written; the accounting notice is shown before returning, while the window is still open.
bool TEdicaoSituacaoDocfin::Gravar()
{
    TAmpulheta ampulheta;
    const sf::TResultadoDaSituacao r = sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint_, receber_, anterior_, NovaSituacao());
    if (r.AvisarContabilizacao)
        MensagemInformacao(QString::fromUtf8(
            "Após a reativação, a contabilização deste documento não será refeita. Para recalcular os lançamentos contábeis, "
            "você deve editar o documento, acessar a guia [Contabilização] e clicar em [recalcular lançamentos]."));
    // Kept for btnOkClick, which asks about the copy only after the window is accepted.
    oferecerCopia_ = r.OferecerCopia;
    return r.Gravado;
}

void TEdicaoSituacaoDocfin::btnOkClick()
{
    // A failure is raised to the error box and the window stays, so OK only follows a commit.
    if (!Gravar())
        return;
    accept();
    // By now the change is written and the window accepted, so refusing the copy undoes nothing.
    if (oferecerCopia_ && MensagemPergunta(QString::fromUtf8("Você deseja criar um novo documento baseado no que foi cancelado ?"), 4) == 6)
        CriarCopia();
}

void TEdicaoSituacaoDocfin::CriarCopia()
{
    // The cancellation is committed and stays whatever happens here.
    try {
        db::Dataset tipo;
        tipo.setConnection(&ModuloDados->Empresa);
        tipo.setSql(QStringLiteral("select Tipo from DOCREC where NUMINT = :NUMINT"));
        tipo.paramByName(QStringLiteral("NUMINT")).setValue(numint_);
        tipo.open();
        // anterior_ is the situation the document had before it was cancelled; the database no
        // longer shows it as the current one. The editor belongs to this pointer and is freed when
        // the block ends, after the modal run or on an error.
        std::unique_ptr<TEdicaoDocFinanceiro> editor =
            sf::CriarDocumentoDoCancelado(ui::mainWindow(), numint_, tipo.field(0).asString(), anterior_);
        // No editor means there is nothing to show, and the method ends without a message.
        if (!editor)
            return;
        editor->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        // The editor may have no issue date control, so the pointer is tested before the focus
        // goes to it.
        if (editor->edtDataemi)
            editor->edtDataemi->setFocus();
        ui::runModal(editor.get());
    } catch (const std::exception &e) {
        // Shown here and not passed on. If it left this method, it would reach the handler of the
        // OK click and look like a failure of the change itself, which has already been written.
        MostrarException(this, e, QStringLiteral("TEdicaoSituacaoDocfin::CriarCopia"));
    }
}
