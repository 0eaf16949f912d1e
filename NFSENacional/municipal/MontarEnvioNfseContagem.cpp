/*
 * Builds the municipal desk's window and connects its buttons and links to the steps that
 * generate, send, follow, query and cancel a service invoice. The list, the result panel and the
 * running of steps come from the base class; the work on the document is done by free functions
 * that get the connection, the current row's NUMINT and the branch's settings. Two queries feed
 * the window: qryFilial holds the branch and qryPesquisa the listed documents. The handlers that
 * act on a document return at once when the list has no row.
 */
#include "NFSENacional/municipal/MontarEnvioNfseContagem.h"

#include "NFSENacional/balcao/ListaDaNFSe.h"
#include "NFSENacional/balcao/MontarEnvioNfseNacional.h"
#include "NFSENacional/municipal/AutorizacaoForcadaNFSe.h"
#include "NFSENacional/municipal/EnvioDoLote.h"
#include "NFSENacional/municipal/GeracaoDoLote.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "nfe/balcao/CertificadoDoBalcao.h"
#include "nfe/impressao/Danfse.h"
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
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace nfsenacional::municipal {

namespace {

// The city is matched by name and state together, since a name can occur in more than one state.
// The left join keeps the branch's row when no city matches; its code is then null, and
// RecusaDaFilial refuses the branch.
const char *const kSqlDaFilialMunicipal = "select f.*, m.[CódigoIBGE] as [CódigoIBGE] from FILIAL f "
                                          "left join [Municípios] m on m.Cidade = f.CIDADE and m.UF = f.ESTADO where f.FILIAL = :Filial";

// A column that is not in the result and a null one both come back as an empty text, so callers
// cannot tell them apart.
QString TextoDe(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

// Creates the widgets first, then prepares the branch query, connects the signals and finally
// restores the operator's options. The order matters: the handlers and AtualizarControles use the
// widget pointers without testing them.
TMontarEnvioNfseContagem::TMontarEnvioNfseContagem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : nfe::TBalcaoDoLote(dono, false, std::move(solicitante))
{
    // Tested before anything else, because the queries and handlers below take their connection
    // from ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioNfseContagem"));
    // Qt deletes the window when it closes, so whoever opens it must not delete it or keep a
    // pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Contagem-MG"));

    auto *coluna = new QVBoxLayout(this);
    const CabecalhoDoBalcao cabecalho = MontarCabecalho(coluna);
    cbxFilial = cabecalho.Filiais;
    btnPesquisar = cabecalho.Pesquisar;
    btnFiltrar = cabecalho.Filtrar;
    // the certificate's name: the branch's certificate, filled by the link
    auto *certificado = new QHBoxLayout;
    lblCertificado = nfe::LigacaoDoBalcao(this, "lblCertificado", QStringLiteral("Certificado digital"));
    lblCertificado->setToolTip(QStringLiteral("Selecionar Certificado Digital"));
    edtCertificado = new QLineEdit(this);
    edtCertificado->setObjectName(QStringLiteral("edtCertificado"));
    certificado->addWidget(lblCertificado);
    certificado->addWidget(edtCertificado, 1);
    coluna->addLayout(certificado);
    MontarListaEResultado(coluna, ColunasDaGradeNFSe(true))->addStretch();
    // The first argument is a name for the button and not its caption, which is the second.
    const auto botao = [this](const char *nome, const QString &texto) { return BotaoDoBalcao(nome, texto); };
    btnGerar = botao("btnGerar", QStringLiteral("Gerar"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar RPS"));
    btnBuscaResultado = botao("btnBuscaResultado", QStringLiteral("Buscar Resultado"));
    btnConsultarNFe = botao("btnConsultarNFe", QStringLiteral("Consultar NFe"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar NFe"));
    btnDanfe = botao("btnDanfe", QStringLiteral("Imprimir"));
    btnListarGrid = botao("btnListarGrid", QStringLiteral("Listar..."));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    auto *comandos = new QHBoxLayout;
    for (QPushButton *b : {btnGerar, btnEnviar, btnBuscaResultado, btnConsultarNFe, btnCancelar, btnDanfe, btnListarGrid})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnFechar);
    coluna->addLayout(comandos);
    lblConferirDANFE = nfe::LigacaoDoBalcao(this, "lblConferirDANFE", QString::fromUtf8("Conferir Impressão"));
    lblVisualizarXML = nfe::LigacaoDoBalcao(this, "lblVisualizarXML", QStringLiteral("Visualizar XML Gerado"));
    lblAutorizacaoForcada = nfe::LigacaoDoBalcao(this, "lblAutorizacaoForcada", QString::fromUtf8("Autorização Forçada"));
    auto *ligacoes = new QHBoxLayout;
    for (QLabel *l : {lblConferirDANFE, lblVisualizarXML, lblAutorizacaoForcada})
        ligacoes->addWidget(l);
    ligacoes->addStretch();
    coluna->addLayout(ligacoes);

    // The query is given its connection and SQL before the signals are connected, because the
    // handlers read the branch's settings through Filial.
    qryFilial.setConnection(&ModuloDados->Empresa);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setSql(QString::fromUtf8(kSqlDaFilialMunicipal));
    CarregarFiliaisEPeriodo(cbxFilial);

    // Wraps a handler with Protegido under the name given. The handlers connected below pass
    // through it except the one of btnFechar, which just closes the window.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // Qt emits activated for a choice made by the user and not for a change made by code. The
    // item's data, not its visible text, goes into edtFilial; setText does not emit
    // editingFinished, so the branch has to be reopened explicitly here.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TMontarEnvioNfseContagem::cbxFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                ReabrirFilial();
            }));
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TMontarEnvioNfseContagem::edtFilialExit", [this] { ReabrirFilial(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::Gerar", [this] { btnGerarClick(); }));
    connect(btnEnviar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnEnviarClick", [this] { btnEnviarClick(); }));
    connect(btnBuscaResultado, &QPushButton::clicked, this,
            protegido("TMontarEnvioNfseContagem::btnBuscaResultadoClick", [this] { btnBuscaResultadoClick(); }));
    connect(btnConsultarNFe, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnConsultarNFeClick", [this] {
                if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
                    return;
                TAmpulheta ampulheta;
                Resultado({});
                // Servico() is called inside the step, so an error while loading the certificate
                // is raised within ExecutarPasso, as an error of the query itself would be.
                ExecutarPasso([this] {
                    return ConsultarNfseDoDocumento(ModuloDados->Empresa, Servico(), Numint(), Ambiente(), ModuloDados->ObterDataHoraServidor()).Painel;
                });
            }));
    connect(btnCancelar, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnCancelarClick", [this] {
                if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
                    return;
                TAmpulheta ampulheta;
                Resultado({});
                ExecutarPasso([this] {
                    // Unlike the query, cancelling also takes the city's IBGE code, read from the
                    // branch's row.
                    return CancelarNfseDoDocumento(ModuloDados->Empresa, Servico(), Numint(), Ambiente(), Filial("CódigoIBGE"),
                                                   ModuloDados->ObterDataHoraServidor())
                        .Painel;
                });
            }));
    // Printing does not run through ExecutarPasso and leaves the result panel as it is.
    connect(btnDanfe, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnDanfeClick", [this] {
                if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
                    nfe::ImprimirDanfeNFSeContagem(Numint());
            }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarEnvioNfseContagem::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Needs a branch but no selected document, so it does not test the list.
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TMontarEnvioNfseContagem::lblCertificadoClick", [this] {
                Resultado({});
                const nfe::EscolhaDoCertificado e = nfe::EscolherCertificadoDaFilial(ModuloDados->Empresa, edtFilial->text(), Filial("CertificadoDigital"),
                                                                                         edtCertificado->text());
                Resultado({e.Linha});
                // An empty holder leaves the name already in the field untouched.
                if (!e.Titular.isEmpty())
                    edtCertificado->setText(e.Titular);
            }));
    connect(lblConferirDANFE, &QLabel::linkActivated, this, protegido("TMontarEnvioNfseContagem::lblConferirDANFEClick", [this] {
                if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
                    ConferirDanfse(Numint(), QStringLiteral("ModeloDanfeNfseConferencia"), true);
            }));
    connect(lblVisualizarXML, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfseContagem::lblVisualizarXMLClick", [this] { lblVisualizarXMLClick(); }));
    connect(lblAutorizacaoForcada, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfseContagem::lblAutorizacaoForcadaClick", [this] { lblAutorizacaoForcadaClick(); }));
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this,
            protegido("TMontarEnvioNfseContagem::grdDocumentosTitleClick", [this](db::Field *f) {
                // The click can arrive without a field, and then there is no column to search by.
                if (f)
                    Pesquisar(f->fieldName());
            }));

    // These come last because they work on finished widgets. AtualizarControles then sets the
    // first state: as long as the list has no row, the nine controls that depend on a document
    // stay disabled.
    LigarListaEMemorias({edtFilial, edtCertificado});
    LerOpcoesDoOperador();
    AtualizarControles();
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

// Runs while this class's part of the object still exists; once the body ends, its members are
// gone and virtual calls no longer reach its overrides.
TMontarEnvioNfseContagem::~TMontarEnvioNfseContagem()
{
    DesligarLista();
}

// Gives an empty text when the branch query is closed or has no row, as well as for a missing or
// null column. Callers can therefore ask for a setting without testing the query first.
QString TMontarEnvioNfseContagem::Filial(const char *campo) const
{
    return qryFilial.isActive() && !qryFilial.isEmpty() ? TextoDe(qryFilial, campo) : QString();
}

qint64 TMontarEnvioNfseContagem::Numint() const { return nfe::InteiroDaLinha(qryPesquisa, "NUMINT"); }

// Only the exact text "1" selects 1. A blank setting, any other value or a branch that was not
// found gives 2.
int TMontarEnvioNfseContagem::Ambiente() const { return Filial("AmbienteNFSe") == u"1" ? 1 : 2; }

// A document whose status is blank or null counts as not generated, so a row that has no batch yet
// gets the controls of that status.
QString TMontarEnvioNfseContagem::StatusDaLinha() const
{
    const QString s = TextoDe(qryPesquisa, "StatusInterno");
    return s.isEmpty() ? estado::NaoGerado : s;
}

// Returns the refusal's text, or an empty one when the branch is accepted. The branch is reopened
// first so that the test applies to the code now in the field; an unknown branch has no city code
// and is refused with the same message.
QString TMontarEnvioNfseContagem::RecusaDaFilial()
{
    ReabrirFilial();
    if (Filial("CódigoIBGE") != QLatin1String(kMunicipioDoBalcaoMunicipal))
        return QStringLiteral("A Filial informada deve pertencer ao município de Contagem-MG");
    return {};
}

// Maps each control of the status table to its widget. AtualizarControles uses the result without
// testing for null, so a new value of ControleMunicipal needs its case here.
QWidget *TMontarEnvioNfseContagem::WidgetDoControle(ControleMunicipal c) const
{
    switch (c) {
    case ControleMunicipal::Gerar: return btnGerar;
    case ControleMunicipal::EnviarRps: return btnEnviar;
    case ControleMunicipal::BuscarResultado: return btnBuscaResultado;
    case ControleMunicipal::Consultar: return btnConsultarNFe;
    case ControleMunicipal::Cancelar: return btnCancelar;
    case ControleMunicipal::Imprimir: return btnDanfe;
    case ControleMunicipal::ConferirImpressao: return lblConferirDANFE;
    case ControleMunicipal::VisualizarXml: return lblVisualizarXML;
    case ControleMunicipal::AutorizacaoForcada: return lblAutorizacaoForcada;
    }
    return nullptr;
}

// Enables or disables the controls by the current row's status. The enum's values must run from 0
// to kControlesMunicipais - 1 in the order of the status table, as the same number picks both the
// widget and its entry.
void TMontarEnvioNfseContagem::AtualizarControles()
{
    const bool ha = qryPesquisa.isActive() && !qryPesquisa.isEmpty();
    const EstadoDosControlesMunicipais estado = ControlesMunicipaisDoStatus(StatusDaLinha(), ha);
    for (int i = 0; i < kControlesMunicipais; ++i)
        WidgetDoControle(ControleMunicipal(i))->setEnabled(ha && estado[size_t(i)]);
}

QString TMontarEnvioNfseContagem::SqlDaLista(const QString &condicao, const QString &ordem) const
{
    return SqlComFiltroEOrdemNFSe(condicao, ordem, true);
}

QString TMontarEnvioNfseContagem::OrdemDaLista(const QString &coluna) const
{
    // a column of the list is highlighted; the rows stay in the internal number's order
    ClausulaDeOrdemNFSe(coluna);
    return QStringLiteral("ORDER BY NUMINT");
}

QString TMontarEnvioNfseContagem::TituloDaListagem() const { return QString::fromUtf8("Listagem de NFSe a enviar: Prévia"); }

// Makes a new service for each step, so a changed certificate or TempoLimiteSegundos takes effect
// at the next click. The file comes from the branch's open row and the password is looked up by
// the code in edtFilial, so both must refer to the same branch.
ServicoNFSeMunicipal TMontarEnvioNfseContagem::Servico() const
{
    const QString arquivo = Filial("CertificadoDigital");
    // Without a certificate file the service is still made, with an empty certificate, and no
    // password is read.
    if (arquivo.isEmpty())
        return ServicoNFSeMunicipal({}, TempoLimiteSegundos);
    return ServicoNFSeMunicipal(nfe::CertificadoDigital::DoArquivo(arquivo, LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(),
                                                                                                 QStringLiteral("SenhaCertificado"))),
                                TempoLimiteSegundos);
}

// The handler is public and can be called without the button, so it tests for a row itself and
// does not rely on the disabled state. NUMINT and the folder are read when the step runs.
void TMontarEnvioNfseContagem::btnGerarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return GerarLoteDoDocumento(ModuloDados->Empresa, {Numint(), Filial("DiretórioGravaçãoRPS")}).Painel; });
}

void TMontarEnvioNfseContagem::btnEnviarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return EnviarLoteDoDocumento(ModuloDados->Empresa, Servico(), Numint(), Ambiente()).Painel; });
}

void TMontarEnvioNfseContagem::btnBuscaResultadoClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return BuscarResultadoDoDocumento(ModuloDados->Empresa, Servico(), Numint(), Ambiente()).Painel; });
}

// Asks for the verification code and the number in a dialog and records them with the operator's
// name. Both ways out, a dialog not accepted and a chosen status other than 0, leave the document
// as it was and show the same message.
void TMontarEnvioNfseContagem::lblAutorizacaoForcadaClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    TAutorizacaoForcadaNFSe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted) {
        Resultado({QString::fromUtf8("Operação abandonada pelo usuário")});
        return;
    }
    // "Cancelar" chosen in the dialog changes nothing
    if (dialogo.NovoStatus() != 0) {
        Resultado({QString::fromUtf8("Operação abandonada pelo usuário")});
        return;
    }
    const qint64 numero = dialogo.edtNumdoc->text().trimmed().toLongLong();
    // The request is complete before the step starts. The step holds it by reference, so it has to
    // run before this method returns.
    const PedidoDoStatusForcado pedido{Numint(), dialogo.edtCodigo->text(), numero, ModuloDados->ObterNomeOperador()};
    ExecutarPasso([&pedido] {
        ForcarStatusDaNFSe(ModuloDados->Empresa, pedido);
        // Reached only when ForcarStatusDaNFSe returns normally; an exception skips the success
        // message.
        return QStringList{QStringLiteral("Ajuste efetuado com sucesso.")};
    });
}

// Reads the stored batch from the database and not from the file on disk. The inner join gives no
// row for a document without a batch, and the panel then receives an empty text.
void TMontarEnvioNfseContagem::lblVisualizarXMLClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select l.XML_Envio from LoteEnvioNFE l inner join DOCREC d on d.ID_DadosNFE = l.ID_DadosNFE where d.NUMINT = :Numint"));
    d.paramByName(QStringLiteral("Numint")).setValue(Numint());
    d.open();
    const QVariant xml = d.eof() ? QVariant() : d.field(0).value();
    // The column's value may arrive as bytes or as text; bytes are decoded as UTF-8, the encoding
    // in which the batch was built.
    Resultado({xml.typeId() == QMetaType::QByteArray ? QString::fromUtf8(xml.toByteArray()) : xml.toString()});
}

// The requester's ownership passes to the window. The constructor throws when there is no database
// connection, and then no window is shown.
void AbrirMontarEnvioNfseContagem(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioNfseContagem(ui::mainWindow(), std::move(solicitante)));
}

} // namespace nfsenacional::municipal
