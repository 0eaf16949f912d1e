/*
 * Builds the desk's window and runs one step on the selected row of `qryPesquisa` per command. The
 * generate, send, query and cancel handlers return when there is no row, clear the result lines
 * and give `ExecutarPasso` a lambda that yields the step's `Painel`. The branch row in `qryFilial`
 * is the shared state: folder, environment and certificate are read from it when the step runs, so
 * a change of branch has to reopen it first. After that, `AtualizarAmbiente` matches the look to
 * the environment and `AtualizarControles` matches the buttons to the row's status. Prints go
 * through `ConferirDanfse`, which owns its form and shows it modally.
 */
#include "NFSENacional/balcao/MontarEnvioNfseNacional.h"

#include "NFSENacional/balcao/CancelamentoDaNFSe.h"
#include "NFSENacional/balcao/ConsultaDaNFSe.h"
#include "NFSENacional/balcao/EnvioDaDPS.h"
#include "NFSENacional/balcao/GeracaoDaDPS.h"
#include "NFSENacional/balcao/ListaDaNFSe.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "nfe/impressao/Danfse.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace nfsenacional {

namespace {

// The left join keeps a branch whose city is not in `Municípios`: its `CódigoIBGE` is null,
// `Filial` reads that as empty, and `RecusaDaFilial` refuses the branch. City and state are
// matched together because city names repeat between states.
const char *const kSqlDaFilial = "select f.*, m.[CódigoIBGE] as [CódigoIBGE] from FILIAL f "
                                 "left join [Municípios] m on m.Cidade = f.CIDADE and m.UF = f.ESTADO where f.FILIAL = :Filial";

// A missing column, a null and a blank value all read as empty text, so callers cannot tell them
// apart. The name is decoded as UTF-8 because some columns have accents, such as `CódigoIBGE`.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// First column of the first row, or an invalid QVariant when there is no row. The statement must
// have the parameter `Numint`. It reads the database at the moment of the call, not the values the
// list was loaded with.
QVariant Valor(const QString &sql, qint64 numint)
{
    db::Dataset d(QStringLiteral("qryDocfin"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Numint")).setValue(numint);
    d.open();
    return d.eof() ? QVariant() : d.field(0).value();
}

} // namespace

TJustificativaCancelamentoNfseNacional::TJustificativaCancelamentoNfseNacional(QWidget *dono) : nfe::TDialogoDeEventoNfe(dono)
{
    setObjectName(QStringLiteral("TJustificativaCancelamentoNfseNacional"));
    setWindowTitle(QStringLiteral("Dados para o cancelamento"));
    auto *l = new QVBoxLayout(this);
    auto *rotuloMotivo = new QLabel(QStringLiteral("Motivo"), this);
    l->addWidget(rotuloMotivo);
    edtMotivo = new QComboBox(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setEditable(true);
    edtMotivo->addItems({QString::fromUtf8("1 - Erro na emissão"), QString::fromUtf8("2 - Serviço não prestado"), QStringLiteral("9 - Outros")});
    // Adding items to an empty combo box selects the first one; without this reset the motive
    // would start as "1 - Erro na emissão" without the operator having chosen it.
    edtMotivo->setCurrentIndex(-1);
    rotuloMotivo->setBuddy(edtMotivo);
    l->addWidget(edtMotivo);
    auto *rotulo = new QLabel(QString::fromUtf8("Justificativa para explicitar o motivo indicado (mínimo de 15 caracteres)"), this);
    l->addWidget(rotulo);
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(255);
    rotulo->setBuddy(edtJustificativa);
    l->addWidget(edtJustificativa);
    Botoes(l);
    edtMotivo->setFocus();
}

// Returns the text of the refusal, empty when both fields pass: 14 characters of justification are
// refused, 15 pass. Only one text can be returned, so when both fields fail the motive is told in
// a box here and the justification goes back to the caller.
QString TJustificativaCancelamentoNfseNacional::Verificar() const
{
    QString justificativa;
    if (edtJustificativa->text().isEmpty())
        justificativa = QStringLiteral("Justificativa deve ser preenchida");
    else if (edtJustificativa->text().size() < 15)
        justificativa = QString::fromUtf8("Justificativa deve ter no mínimo 15 (quinze) caracteres");
    // The combo box is editable, so what counts is its text and not its index: a typed motive that
    // matches none of the three items is accepted.
    if (edtMotivo->currentText().trimmed().isEmpty()) {
        const QString motivo = QStringLiteral("Código do motivo deve ser informado");
        if (justificativa.isEmpty())
            return motivo;
        // the justification is told as well
        MensagemErro(motivo);
    }
    return justificativa;
}

TMontarEnvioNfseNacional::TMontarEnvioNfseNacional(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : nfe::TBalcaoDoLote(dono, false, std::move(solicitante))
{
    // Must come before the first use of `ModuloDados->Empresa` below, which would dereference a
    // null pointer.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioNfseNacional"));
    // The window frees itself on close, so it has to be created with `new` and no one may delete
    // it or keep a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Ambiente Nacional"));

    auto *coluna = new QVBoxLayout(this);
    const CabecalhoDoBalcao cabecalho = MontarCabecalho(coluna);
    cbxFilial = cabecalho.Filiais;
    btnPesquisar = cabecalho.Pesquisar;
    btnFiltrar = cabecalho.Filtrar;
    lblHomologacao = new QLabel(QString::fromUtf8("GERAÇÃO EM AMBIENTE DE HOMOLOGAÇÃO"), this);
    lblHomologacao->setObjectName(QStringLiteral("lblHomologacao"));
    lblHomologacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblHomologacao->hide();
    cabecalho.Esquerda->addWidget(lblHomologacao, 3, 0, 1, 4);

    MontarListaEResultado(coluna, ColunasDaGradeNFSe())->addStretch();
    const auto botao = [this](const char *nome, const QString &texto) { return BotaoDoBalcao(nome, texto); };
    btnGerar = botao("btnGerar", QStringLiteral(" Gerar DPS"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar DPS"));
    btnConsultarNFe = botao("btnConsultarNFe", QStringLiteral("Consultar NFSe"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar NFSe"));
    btnDanfe = botao("btnDanfe", QStringLiteral("DANFSe"));
    btnListarGrid = botao("btnListarGrid", QStringLiteral("Listar..."));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    auto *comandos = new QHBoxLayout;
    for (QPushButton *b : {btnGerar, btnEnviar, btnConsultarNFe, btnCancelar, btnDanfe, btnListarGrid})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnFechar);
    coluna->addLayout(comandos);
    lblVisualizarXML = nfe::LigacaoDoBalcao(this, "lblVisualizarXML", QStringLiteral("Visualizar XML Gerado"));
    lblConferirDANFE = nfe::LigacaoDoBalcao(this, "lblConferirDANFE", QString::fromUtf8("Conferir Impressão"));
    auto *ligacoes = new QHBoxLayout;
    ligacoes->addWidget(lblVisualizarXML);
    ligacoes->addWidget(lblConferirDANFE);
    ligacoes->addStretch();
    coluna->addLayout(ligacoes);

    // Prepared before the branches are loaded and the signals connected, since the handlers read
    // the branch through this dataset.
    qryFilial.setConnection(&ModuloDados->Empresa);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setSql(QString::fromUtf8(kSqlDaFilial));
    CarregarFiliaisEPeriodo(cbxFilial);

    // Handlers such as `btnDanfeClick` can raise EErro or EAbort, and Qt does not support
    // exceptions that leave a slot through its event loop. They are therefore connected through
    // `Protegido` with the handler's name; the close button, which only calls `close()`, is
    // connected directly.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // `activated` fires on the operator's choice, not when code changes the index. The item's data
    // is the branch code; it goes to `edtFilial`, where the rest of the desk reads it. `setText`
    // does not emit `editingFinished`, hence the explicit call of `edtFilialExit`.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TMontarEnvioNfseNacional::cbxFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                edtFilialExit();
            }));
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TMontarEnvioNfseNacional::edtFilialExit", [this] { edtFilialExit(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::Gerar", [this] { btnGerarClick(); }));
    connect(btnEnviar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnEnviarClick", [this] { btnEnviarClick(); }));
    connect(btnConsultarNFe, &QPushButton::clicked, this,
            protegido("TMontarEnvioNfseNacional::btnConsultarNFeClick", [this] { btnConsultarNFeClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnCancelarClick", [this] { btnCancelarClick(); }));
    connect(btnDanfe, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnDanfeClick", [this] { btnDanfeClick(); }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarEnvioNfseNacional::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(lblVisualizarXML, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfseNacional::lblVisualizarXMLClick", [this] { lblVisualizarXMLClick(); }));
    connect(lblConferirDANFE, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfseNacional::lblConferirDANFEClick", [this] { lblConferirDANFEClick(); }));
    // The field's name is passed on, not the title shown, because the order clause accepts only
    // the names of the list's columns. A title without a field changes nothing.
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this,
            protegido("TMontarEnvioNfseNacional::grdDocumentosTitleClick", [this](db::Field *f) {
                if (f)
                    Pesquisar(f->fieldName());
            }));

    LigarListaEMemorias({edtFilial});
    LerOpcoesDoOperador();
    // Needs the seven controls to exist already, as it dereferences each of them. Until a list is
    // open it leaves them all off.
    AtualizarControles();
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

// Done here and not left to the base class: once this destructor has ended, a virtual call such as
// `AtualizarControles` no longer reaches this class and its members are gone.
TMontarEnvioNfseNacional::~TMontarEnvioNfseNacional()
{
    DesligarLista();
}

// Empty as well when no branch is loaded, so an empty answer does not prove that the column is
// blank; `Servico` checks the dataset itself for that reason.
QString TMontarEnvioNfseNacional::Filial(const char *campo) const
{
    return qryFilial.isActive() && !qryFilial.isEmpty() ? Texto(qryFilial, campo) : QString();
}

qint64 TMontarEnvioNfseNacional::Numint() const { return nfe::InteiroDaLinha(qryPesquisa, "NUMINT"); }

// A row without a status counts as "0", the same reading `RegrasDoStatus` and `SituacaoDoStatus`
// give to blank text.
QString TMontarEnvioNfseNacional::StatusDaLinha() const
{
    const QString s = Texto(qryPesquisa, "StatusInterno");
    return s.isEmpty() ? estado::NaoGerado : s;
}

// The order matters: `AtualizarAmbiente` reads `qryFilial`, so before the reopening it would show
// the environment of the previous branch.
void TMontarEnvioNfseNacional::edtFilialExit()
{
    ReabrirFilial();
    AtualizarAmbiente();
}

// Environment 2 shows the warning label and turns the three buttons red; any other result hides it
// and turns them blue. Call it after each reopening of `qryFilial`.
void TMontarEnvioNfseNacional::AtualizarAmbiente()
{
    // the look says where the calls send to
    const bool homologacao = AmbienteDaNFSe(Filial("AmbienteNFSe")) == 2;
    lblHomologacao->setVisible(homologacao);
    const QString cor = homologacao ? QStringLiteral("color: red") : QStringLiteral("color: blue");
    for (QPushButton *b : {btnGerar, btnEnviar, btnCancelar})
        b->setStyleSheet(cor);
}

// The branch is read again so that the check applies to what is typed now. An unknown branch has
// an empty `CódigoIBGE` and is refused with the same text as one of another city; an empty return
// accepts the branch.
QString TMontarEnvioNfseNacional::RecusaDaFilial()
{
    ReabrirFilial();
    AtualizarAmbiente();
    if (Filial("CódigoIBGE") != QLatin1String(kMunicipioDoBalcao))
        return QStringLiteral("A Filial informada deve pertencer ao município de Revo Ruvizozav");
    return {};
}

// A new value of `Controle` needs a case here and a higher `kControles`, or the loops of
// `AtualizarControles` either skip it or dereference the null returned below.
QWidget *TMontarEnvioNfseNacional::WidgetDoControle(Controle c) const
{
    switch (c) {
    case Controle::Gerar: return btnGerar;
    case Controle::Enviar: return btnEnviar;
    case Controle::Consultar: return btnConsultarNFe;
    case Controle::Cancelar: return btnCancelar;
    case Controle::Danfse: return btnDanfe;
    case Controle::ConferirImpressao: return lblConferirDANFE;
    case Controle::VisualizarXml: return lblVisualizarXML;
    }
    return nullptr;
}

// The present state of the controls is an input, because the rule `Mantem` carries it over. From a
// row "1", where Enviar is on, to a row "2" it stays on; from a row "0" to the same row "2" it
// stays off.
void TMontarEnvioNfseNacional::AtualizarControles()
{
    const bool ha = qryPesquisa.isActive() && !qryPesquisa.isEmpty();
    EstadoDosControles anterior{};
    for (int i = 0; i < kControles; ++i)
        anterior[size_t(i)] = WidgetDoControle(Controle(i))->isEnabled();
    const EstadoDosControles estado = ControlesDoStatus(StatusDaLinha(), anterior);
    // Without `ha`, a blank status read as "0" would turn Gerar on with no row to generate from.
    for (int i = 0; i < kControles; ++i)
        WidgetDoControle(Controle(i))->setEnabled(ha && estado[size_t(i)]);
}

// Leaving out the third argument selects the national statement and not the municipal one.
QString TMontarEnvioNfseNacional::SqlDaLista(const QString &condicao, const QString &ordem) const { return SqlComFiltroEOrdemNFSe(condicao, ordem); }

QString TMontarEnvioNfseNacional::OrdemDaLista(const QString &coluna) const { return ClausulaDeOrdemNFSe(coluna); }

QString TMontarEnvioNfseNacional::TituloDaListagem() const { return QString::fromUtf8("Listagem de NFSe a enviar: Prévia"); }

// Builds a new component per call, reading the certificate file and its password again. The
// handlers call it inside the step's lambda, so that its EErro counts as a refusal of the step.
ServicoNFSeNacional TMontarEnvioNfseNacional::Servico() const
{
    if (!qryFilial.isActive() || qryFilial.isEmpty())
        throw EErro(QStringLiteral("Filial deve ser informada"));
    const QString arquivo = Filial("CertificadoDigital");
    // A branch without a certificate file is not refused here: it gets a component without a
    // certificate.
    if (arquivo.isEmpty())
        return ServicoNFSeNacional();
    auto certificado = nfe::CertificadoDigital::DoArquivo(
        arquivo, LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QStringLiteral("SenhaCertificado")));
    // the thumbprint kept with the branch names the certificate that signs: another file is refused
    const QString impressao = Filial("ImpressaoDigitalCertificado");
    // A branch with no thumbprint on record skips the comparison. The check comes before the move
    // below, after which `certificado` is null.
    if (!impressao.trimmed().isEmpty() && !certificado->TemImpressaoDigital(impressao))
        throw EErro(QString::fromUtf8(kCertificadoDeOutraImpressaoDigital));
    return ServicoNFSeNacional(std::move(certificado));
}

void TMontarEnvioNfseNacional::btnGerarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // `Numint()` and `Filial()` are called inside the lambda, so their values are those of the row
    // and branch at the moment the step runs.
    ExecutarPasso([this] { return GerarDPS(ModuloDados->Empresa, {Numint(), Filial("DiretórioGravaçãoRPS")}).Painel; });
}

void TMontarEnvioNfseNacional::btnEnviarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // The time limit applies to each call of the national system, so a step that makes several
    // calls can last longer than the 60 seconds of the default.
    ExecutarPasso([this] {
        return EnviarDPSDoDocumento(ModuloDados->Empresa, Servico(), {Numint(), Filial("DiretórioGravaçãoRPS"), Filial("AmbienteNFSe"), TempoLimiteSegundos})
            .Painel;
    });
}

void TMontarEnvioNfseNacional::btnConsultarNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return ConsultarNFSeDoDocumento(ModuloDados->Empresa, Servico(), Numint(), Filial("AmbienteNFSe"), TempoLimiteSegundos).Painel; });
}

void TMontarEnvioNfseNacional::btnCancelarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    // Taken once, before the dialog, so that the check of `SITPGTO` and the cancellation refer to
    // the same document.
    const qint64 numint = Numint();
    // Asks `docrec` itself, since the list may have been loaded before the document was cancelled.
    // No row gives an invalid value, which reads as empty text and is refused like any status but
    // "C".
    if (Valor(QStringLiteral("select SITPGTO from docrec where numint = :Numint"), numint).toString().trimmed() != u"C") {
        MensagemErro(QString::fromUtf8(kCancelamentoSoDeDocumentoCancelado));
        return;
    }
    TJustificativaCancelamentoNfseNacional dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted) {
        MensagemErro(QString::fromUtf8("Cancelamento abandonado pelo usuário"));
        return;
    }
    // The hourglass and the clearing of the result wait until the dialog is accepted: the operator
    // types without a busy cursor, and giving up keeps the previous result on screen.
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDeCancelamentoDoDocumento pedido;
    pedido.Numint = numint;
    pedido.Motivo = dialogo.edtMotivo->currentText();
    pedido.Justificativa = dialogo.edtJustificativa->text();
    pedido.TempoLimiteSegundos = TempoLimiteSegundos;
    // `pedido` is captured by reference and lives on this stack, so the lambda must not outlive
    // the handler. The last three fields are read inside it so that a failure in them is a failure
    // of the step; the moment is the server's clock, not the workstation's.
    ExecutarPasso([this, &pedido] {
        pedido.Ambiente = Filial("AmbienteNFSe");
        pedido.Versao = Texto(ModuloDados->ParametrosEmpresa, "RevisaoDoBD");
        pedido.Momento = ModuloDados->ObterDataHoraServidor();
        return CancelarNFSeDoDocumento(ModuloDados->Empresa, Servico(), pedido).Painel;
    });
}

void TMontarEnvioNfseNacional::btnDanfeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    // A cancelled invoice prints on its own model from `PARFN`; the other statuses use the
    // ordinary print.
    if (StatusDaLinha() == estado::Cancelada)
        ConferirDanfse(Numint(), QStringLiteral("ModeloDanfeNfseCancelado"));
    else
        nfe::ImprimirDanfeNFSe(Numint());
}

void TMontarEnvioNfseNacional::lblConferirDANFEClick()
{
    if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
        ConferirDanfse(Numint(), QStringLiteral("ModeloDanfeNfseConferencia"));
}

void TMontarEnvioNfseNacional::lblVisualizarXMLClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    const QVariant xml = Valor(QStringLiteral("select l.XML_Envio from LoteEnvioNFE l inner join DOCREC d on d.ID_DadosNFE = l.ID_DadosNFE "
                                              "where d.NUMINT = :Numint"),
                               Numint());
    // The column can arrive as bytes or as text. Both are brought to UTF-8 bytes and decoded once
    // below; a missing or null XML ends as an empty text.
    const QByteArray bytes = xml.typeId() == QMetaType::QByteArray ? xml.toByteArray() : xml.toString().toUtf8();
    Resultado({QString::fromUtf8(bytes)});
}

// Runs in two phases: the inner block builds and prepares the form under the hourglass, then the
// preview runs modally without it. Any exception in the first phase frees the form through `nova`;
// only a prepared form is released to `tela`.
void ConferirDanfse(qint64 numint, const QString &coluna, bool municipal)
{
    // A QPointer turns null when its object is deleted, so `tela` stays valid to test even if the
    // form goes away with its preview.
    QPointer<TDanfseVisualizacao> tela;
    {
        TAmpulheta ampulheta;
        std::unique_ptr<TDanfseVisualizacao> nova;
        if (municipal)
            nova = std::make_unique<TDanfeNFSeContagemVisualizacao>(ui::mainWindow());
        else
            nova = std::make_unique<TDanfeNFSeVisualizacao>(ui::mainWindow());
        db::Dataset parfn(QStringLiteral("Parfn"));
        parfn.setConnection(&ModuloDados->EmpresaAdm);
        parfn.setLockType(db::LockType::ReadOnly);
        // the column is one of the two the desk names, never the operator's
        parfn.setSql(QStringLiteral("select %1 from PARFN").arg(coluna == u"ModeloDanfeNfseCancelado" ? QStringLiteral("ModeloDanfeNfseCancelado")
                                                                                                    : QStringLiteral("ModeloDanfeNfseConferencia")));
        parfn.open();
        // an empty column is no model: the built-in layout prints
        if (!parfn.eof() && !parfn.field(0).isNull()) {
            // A damaged model becomes an EErro that names the model as the cause, instead of the
            // loader's bare message.
            try {
                CarregarModeloNoRelatorio(parfn.field(0).value().toByteArray(), nova->Relatorio);
            } catch (const std::exception &e) {
                throw EErro(QString::fromUtf8("O modelo do DANFSe não pôde ser lido: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        // The document must be selected before `Carregar`, and the test for an empty `Movimento`
        // comes before the remaining datasets are opened, so a missing invoice ends here with its
        // number in the message.
        nova->SelecionarDocumento(numint);
        nova->Carregar();
        if (nova->Movimento.isEmpty())
            throw EErro(QString::fromUtf8("A NFSe do documento %1 não foi encontrada").arg(numint));
        nova->LigarConsultasAoDicionario();
        // Datasets that are already active are left as they are; only the closed ones are opened
        // before the preparation.
        for (db::Dataset *d : nova->DataSets())
            if (!d->isActive())
                d->open();
        if (!nova->Preparar())
            throw EAbort();
        // the data form frees itself when its preview closes
        tela = nova.release();
    }
    tela->MostrarPreparado();
    ui::runModal(tela);
    // If the form has already freed itself, `data()` is null and the delete does nothing;
    // otherwise this frees it.
    delete tela.data();
}

// No pointer is kept: the window belongs to the main window and deletes itself on close. Each call
// opens another desk, and `solicitante` passes to it.
void AbrirMontarEnvioNfseNacional(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioNfseNacional(ui::mainWindow(), std::move(solicitante)));
}

} // namespace nfsenacional
