/*
 * Builds the CT-e desk window and carries out its commands on the row selected in qryPesquisa.
 * qryFilial supplies the branch's folders, certificate, environment and counters. A command that
 * changes a document usually rereads the list, checks the status, asks for what it needs in a
 * dialog and passes a request structure to a function that does the work. ExecutarPasso then
 * refreshes the list and shows the result or the refusal. Type, justification and date of a
 * contingency travel in members from Contingencia to Gerar.
 */
#include "CTE/balcao/MontarEnvioCTe.h"

#include "CTE/balcao/CancelamentoDoCTe.h"
#include "CTE/balcao/ContingenciaDoCTe.h"
#include "CTE/balcao/EmailDoCTe.h"
#include "CTE/balcao/GeracaoDoCTe.h"
#include "CTE/balcao/ListaDoCTe.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "nfe/DialogosNfe.h"
#include "nfe/balcao/CertificadoDoBalcao.h"
#include "nfe/impressao/Dacte.h"
#include "nfe/impressao/EmailDaNota.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cte {

namespace {


// A column that the dataset lacks reads as empty text instead of raising. The name goes through
// UTF-8 because several columns have accents.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString().trimmed() : QString();
}

// The branch with one of its places: a branch without a place has no row.
const char *const kSqlDaFilial = "select f.*, coalesce(f.RaizCNPJ, (select max(substring(p.CGC, 1, 8)) from PEMPRESA p)) + coalesce(f.ESTAB, '') as CNPJ, "
                                 "lo.LOCAL as local from FILIAL f inner join (select FILIAL, min(LOCAL) as LOCAL from LOCAL group by FILIAL) lo "
                                 "on lo.FILIAL = f.FILIAL where f.FILIAL = :Filial";

// Gives the grid one tab-separated entry for each titled column, as in "NUMDOC\t12\tNúmero".
// Columns without a title stay in the dataset, where LinhaSelecionada and the steps still read
// them.
QStringList ColunasDaGradeCTe()
{
    QStringList l;
    for (const ColunaDaListaCTe &c : ColunasDaListaCTe())
        if (*c.Titulo)
            l << QStringLiteral("%1\t%2\t%3").arg(QString::fromUtf8(c.Nome)).arg(12).arg(QString::fromUtf8(c.Titulo));
    return l;
}

} // namespace

// Builds the widgets first, then sets up the branch query, the signals and the operator's options,
// and computes the state of the controls last, when everything it reads exists.
TMontarEnvioCTe::TMontarEnvioCTe(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : nfe::TBalcaoDoLote(dono, false, std::move(solicitante))
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioCTe"));
    // The window frees itself when closed, so no owner has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Geração de Conhecimento de Transporte Eletrônico - DLL Versão ") + ServicoCTe().Versao());

    auto *coluna = new QVBoxLayout(this);
    const CabecalhoDoBalcao cabecalho = MontarCabecalho(coluna, 4, 4);
    QGridLayout *esquerda = cabecalho.Esquerda;
    cbxFilial = cabecalho.Filiais;
    btnPesquisar = cabecalho.Pesquisar;
    btnFiltrar = cabecalho.Filtrar;

    lblCertificado = nfe::LigacaoDoBalcao(this, "lblCertificado", QStringLiteral("Certificado digital"));
    edtCertificado = new QLineEdit(this);
    edtCertificado->setObjectName(QStringLiteral("edtCertificado"));
    esquerda->addWidget(lblCertificado, 2, 0);
    esquerda->addWidget(edtCertificado, 2, 1, 1, 3);

    cbxRegistro = new QCheckBox(QStringLiteral("Numerar notas"), this);
    cbxRegistro->setObjectName(QStringLiteral("cbxRegistro"));
    cbxRegistro->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    edtPriNota = new QSpinBox(this);
    edtPriNota->setObjectName(QStringLiteral("edtPriNota"));
    edtPriNota->setRange(0, 999999999);
    // Display only: CarregarFilial fills it, and generation takes its number from ProximoNumero.
    edtPriNota->setEnabled(false);
    auto *rotuloPriNota = new QLabel(QStringLiteral("Primeira nota:"), this);
    rotuloPriNota->setBuddy(edtPriNota);
    esquerda->addWidget(cbxRegistro, 3, 0, 1, 2);
    esquerda->addWidget(rotuloPriNota, 3, 2);
    esquerda->addWidget(edtPriNota, 3, 3);
    // the header's commands after the desk's own rows in the tab order, as the window was designed
    for (const auto &[a, b] : {std::pair<QWidget *, QWidget *>{edtPriNota, btnPesquisar}, {btnPesquisar, btnFiltrar}, {btnFiltrar, memFiltro}})
        setTabOrder(a, b);

    MontarListaEResultado(coluna, ColunasDaGradeCTe())->addStretch();
    const auto botao = [this](const char *nome, const QString &texto) { return BotaoDoBalcao(nome, texto); };
    btnGerar = botao("btnGerar", QStringLiteral("Gerar"));
    btnContigencia = botao("btnContigencia", QString::fromUtf8("Contingência"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar"));
    btnBuscaResultado = botao("btnBuscaResultado", QStringLiteral("Buscar Resultado"));
    btnConsultarCTe = botao("btnConsultarCTe", QStringLiteral("Consultar CTe"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar CTe"));
    btnCartaCorrecao = botao("btnCartaCorrecao", QString::fromUtf8("Carta de Correção"));
    btnDacte = botao("btnDacte", QStringLiteral("DACTE"));
    btnInutizacao = botao("btnInutizacao", QString::fromUtf8("Inutilização"));
    btnListarGrid = botao("btnListarGrid", QStringLiteral("Listar..."));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    auto *comandos = new QHBoxLayout;
    for (QPushButton *b : {btnGerar, btnContigencia, btnEnviar, btnBuscaResultado, btnConsultarCTe, btnCancelar, btnCartaCorrecao, btnDacte,
                           btnInutizacao, btnListarGrid})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnFechar);
    coluna->addLayout(comandos);

    lblConsultaStatus = nfe::LigacaoDoBalcao(this, "lblConsultaStatus", QString::fromUtf8("Status Serviço UF"));
    lblStatusSCAN = nfe::LigacaoDoBalcao(this, "lblStatusSCAN", QString::fromUtf8("Status Serviço SCAN"));
    lblImprimirCCe = nfe::LigacaoDoBalcao(this, "lblImprimirCCe", QString::fromUtf8("Imprimir Carta de Correção"));
    lblMontarProcCTe = nfe::LigacaoDoBalcao(this, "lblMontarProcCTe", QStringLiteral("Gerar procCTe"));
    lblConferirDACTE = nfe::LigacaoDoBalcao(this, "lblConferirDACTE", QString::fromUtf8("Pré-visualizar DACTE"));
    lblEmailXML = nfe::LigacaoDoBalcao(this, "lblEmailXML", QStringLiteral("Enviar E-mail CTe"));
    lblAjusteDuplicidade = nfe::LigacaoDoBalcao(this, "lblAjusteDuplicidade", QStringLiteral("Ajuste do Recibo"));
    auto *ligacoes = new QHBoxLayout;
    for (QLabel *l : {lblConsultaStatus, lblStatusSCAN, lblImprimirCCe, lblMontarProcCTe, lblConferirDACTE, lblEmailXML, lblAjusteDuplicidade})
        ligacoes->addWidget(l);
    ligacoes->addStretch();
    coluna->addLayout(ligacoes);
    // as the window was designed: these exist with their rule but are not shown
    for (QWidget *w : std::initializer_list<QWidget *>{btnContigencia, btnCartaCorrecao, lblImprimirCCe, lblStatusSCAN, lblAjusteDuplicidade})
        w->hide();

    qryFilial.setConnection(&ModuloDados->EmpresaAdm);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setSql(QString::fromUtf8(kSqlDaFilial));
    // Set before the branches are loaded, so that from here on each opening of qryFilial also
    // refreshes the counters and the SCAN series.
    qryFilial.afterOpen.set([this](db::Dataset &) { CarregarFilial(); });
    CarregarFiliaisEPeriodo(cbxFilial);

    // Wraps a handler in Protegido under the name given. The handlers below let unexpected
    // exceptions out and count on this wrapper; btnFechar, which just closes the window, is
    // connected without it.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // activated is emitted for a choice by the operator and not for an index set by code, so
    // filling the combo does not start a search. The item's data holds the branch code.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TMontarEnvioCTe::cbxFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                edtFilialExit();
            }));
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TMontarEnvioCTe::edtFilialExit", [this] { edtFilialExit(); }));
    // clicked is not emitted by setChecked. Code that ticks the box must therefore refresh the
    // controls itself, as Contingencia does by rereading the list.
    connect(cbxRegistro, &QCheckBox::clicked, this, protegido("TMontarEnvioCTe::cbxRegistroClick", [this] { AtualizarControles(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnGerarClick", [this] { btnGerarClick(); }));
    connect(btnEnviar, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnEnviarClick", [this] { btnEnviarClick(); }));
    connect(btnBuscaResultado, &QPushButton::clicked, this,
            protegido("TMontarEnvioCTe::btnBuscaResultadoClick", [this] { btnBuscaResultadoClick(); }));
    connect(btnConsultarCTe, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnConsultarCTeClick", [this] { btnConsultarCTeClick(); }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblCertificadoClick", [this] { lblCertificadoClick(); }));
    connect(lblConsultaStatus, &QLabel::linkActivated, this,
            protegido("TMontarEnvioCTe::lblConsultaStatusClick", [this] { lblConsultaStatusClick(false); }));
    connect(lblStatusSCAN, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblConsultaStatusClick", [this] { lblConsultaStatusClick(true); }));
    // The clicked column's field name becomes the new order. A title without a field passes null
    // and is ignored.
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this, protegido("TMontarEnvioCTe::grdDocumentosTitleClick", [this](db::Field *f) {
                if (f)
                    Pesquisar(f->fieldName());
            }));
    // The DACTE of the selected CT-e, its window preset for it.
    connect(btnDacte, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnDacteClick", [this] {
                // The button's enabled state may not be relied on alone: without an open list and
                // a row there is no NUMINT to read.
                if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
                    nfe::ImprimirDacte(nfe::InteiroDaLinha(qryPesquisa, "NUMINT"), Texto(qryPesquisa, "Contigência"), Texto(qryPesquisa, "TIPO"));
            }));
    connect(btnCancelar, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnCancelarClick", [this] { btnCancelarClick(); }));
    connect(btnInutizacao, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnInutizacaoClick", [this] { btnInutizacaoClick(); }));
    connect(btnCartaCorrecao, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnGerarCCeClick", [this] { btnGerarCCeClick(); }));
    connect(btnContigencia, &QPushButton::clicked, this, protegido("TMontarEnvioCTe::btnContigenciaClick", [this] { Contingencia(); }));
    // The last correction letter of the selected CT-e, laid out by the report engine.
    connect(lblImprimirCCe, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblImprimirCCeClick", [this] {
                if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
                    nfe::ImprimirCartaDeCorrecaoDoCte(nfe::InteiroDaLinha(qryPesquisa, "NUMINT"));
            }));
    // The DACTE of the selected CT-e on the proof model, before or after it is sent.
    connect(lblConferirDACTE, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblConferirDACTEClick", [this] {
                if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
                    nfe::ConferirDacte(nfe::InteiroDaLinha(qryPesquisa, "NUMINT"));
            }));
    connect(lblMontarProcCTe, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblMontarProcCTeClick", [this] { lblMontarProcCTeClick(); }));
    connect(lblAjusteDuplicidade, &QLabel::linkActivated, this,
            protegido("TMontarEnvioCTe::lblAjusteDuplicidadeClick", [this] { lblAjusteDuplicidadeClick(); }));
    connect(lblEmailXML, &QLabel::linkActivated, this, protegido("TMontarEnvioCTe::lblEmailXMLClick", [this] { lblEmailXMLClick(); }));

    LigarListaEMemorias({edtFilial, edtCertificado});
    // Keeps the tick of "Numerar notas" among the operator's options, through one function that
    // reads it and one that sets it.
    MemoriaLocal.addBoolean(QStringLiteral("cbxRegistro.Checked"), [this] { return cbxRegistro->isChecked(); },
                            [this](bool b) { cbxRegistro->setChecked(b); });
    LerOpcoesDoOperador();
    // Needed after the options are read, because a tick restored by code emits no clicked signal
    // and would leave the buttons as they were.
    AtualizarControles();
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

TMontarEnvioCTe::~TMontarEnvioCTe()
{
    // Done in the destructor's body, while the members of this class still exist.
    DesligarLista();
}

// Loads the next normal number and the SCAN counters. The source of the normal number depends on
// whether numbering is kept per workstation.
void TMontarEnvioCTe::CarregarFilial()
{
    bool porEstacao = false;
    if (ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GravarNumeracaoNFPorEstacao")))
            porEstacao = f->asString().trimmed() != u"N";
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    qint64 primeira = 0;
    if (!porEstacao) {
        // The branch's counter wins whenever it is not null, even at 0; the company's parameters
        // are the fallback.
        if (temFilial && !qryFilial.fieldByName(QStringLiteral("NumeroNFE")).isNull())
            primeira = nfe::InteiroDaLinha(qryFilial, "NumeroNFE");
        else if (ModuloDados->ParametrosEmpresa.isActive())
            primeira = nfe::InteiroDaLinha(ModuloDados->ParametrosEmpresa, "NumeroNFE");
    } else {
        // The same PrimeiraNFE entry that the callback in Gerar writes, so a number taken there is
        // seen at the next load.
        TRegistro r;
        r.Abrir();
        primeira = r.LerInteiro(QStringLiteral("PrimeiraNFE"));
    }
    // The spin box limits what it shows to its range, while ProximoNumero keeps the full value.
    edtPriNota->setValue(int(primeira));
    ProximoNumero = primeira;
    // Without a branch these become 0 and empty, which Contingencia refuses for SCAN.
    ProximoNumeroSCAN = temFilial ? nfe::InteiroDaLinha(qryFilial, "NumeroNFESCAN") : 0;
    SerieSCAN = temFilial ? Texto(qryFilial, "SerieNFESCAN") : QString();
}

// The branch is reopened before the search, so that the counters, folders and certificate belong
// to the same branch as the rows listed.
void TMontarEnvioCTe::edtFilialExit()
{
    TAmpulheta ampulheta;
    ReabrirFilial();
    Pesquisar(QString());
}

// Links the rule table to the window. It returns QWidget because some controls are buttons and
// others are link labels. A new Controle value needs a case here, a cell in every rule row and a
// higher kQuantidadeDeControles.
QWidget *TMontarEnvioCTe::WidgetDoControle(Controle c) const
{
    switch (c) {
    case Controle::Gerar: return btnGerar;
    case Controle::Contingencia: return btnContigencia;
    case Controle::Enviar: return btnEnviar;
    case Controle::BuscarResultado: return btnBuscaResultado;
    case Controle::ConsultarCTe: return btnConsultarCTe;
    case Controle::CancelarCTe: return btnCancelar;
    case Controle::CartaDeCorrecao: return btnCartaCorrecao;
    case Controle::ImprimirCartaDeCorrecao: return lblImprimirCCe;
    case Controle::GerarProcCTe: return lblMontarProcCTe;
    case Controle::DACTE: return btnDacte;
    case Controle::PreVisualizarDACTE: return lblConferirDACTE;
    case Controle::EnviarEmailCTe: return lblEmailXML;
    }
    return nullptr;
}

// Without a row it returns the defaults: status "0", mark "N" and zeros. That looks like a real
// ungenerated document, so callers must test for a row themselves.
LinhaDoBalcao TMontarEnvioCTe::LinhaSelecionada() const
{
    LinhaDoBalcao l;
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return l;
    l.StatusInterno = Texto(qryPesquisa, "StatusInterno");
    // This is the listed mark, where a stored "S" already reads "2".
    l.Contingencia = Texto(qryPesquisa, "Contigência");
    l.NUMINT = nfe::InteiroDaLinha(qryPesquisa, "NUMINT");
    l.NUMDOC = nfe::InteiroDaLinha(qryPesquisa, "NUMDOC");
    l.CCeNumeroCorrecao = int(nfe::InteiroDaLinha(qryPesquisa, "CCeNumeroCorreção"));
    return l;
}

// Applies the rule table to the widgets, including the hidden ones.
void TMontarEnvioCTe::AtualizarControles()
{
    const bool ha = qryPesquisa.isActive() && !qryPesquisa.isEmpty();
    const EstadoDosControles estado = ControlesDaLinha(LinhaSelecionada(), cbxRegistro->isChecked());
    // The test on ha keeps everything off for an empty list, whose default row would otherwise
    // enable Gerar when "Numerar notas" is ticked.
    for (int i = 0; i < kQuantidadeDeControles; ++i)
        if (QWidget *w = WidgetDoControle(Controle(i)))
            w->setEnabled(ha && estado.Ligados[i]);
    // Stays available without a row, so it can be ticked beforehand. On a row numbered 120 it is
    // greyed, but its tick remains and is still read by Gerar.
    cbxRegistro->setEnabled(!ha || estado.NumerarNotas);
}

QString TMontarEnvioCTe::SqlDaLista(const QString &condicao, const QString &ordem) const
{
    return SqlComFiltroEOrdemCTe(condicao, ordem);
}

// Raises EErro for a column outside the list. Names that come from title clicks are field names of
// the list itself.
QString TMontarEnvioCTe::OrdemDaLista(const QString &coluna) const
{
    return ClausulaDeOrdemCTe(coluna);
}

QString TMontarEnvioCTe::TituloDaListagem() const
{
    return QString::fromUtf8("Listagem de CTe a enviar: Prévia");
}

// The type is set back to "1" because Contingencia leaves its own type in the member.
void TMontarEnvioCTe::btnGerarClick()
{
    TipoEmissao = QStringLiteral("1");
    Gerar(false);
}

// Generates the selected CT-e with the type held in TipoEmissao and returns true once it is
// written. Refusals and errors are shown here and give false, except EAbort, which passes through.
bool TMontarEnvioCTe::Gerar(bool contingencia)
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    // Rereads the row first, so the test below uses the status as it is now and not as it was when
    // the list was opened.
    Reatualizar();
    const LinhaDoBalcao linha = LinhaSelecionada();
    const QString status = linha.StatusInterno;
    // The same test as in GerarCTe, made early to avoid starting work that would be refused.
    // Status "3" passes and "5" does not; number 0 passes if "Numerar notas" is ticked.
    if ((status >= u"4" && status <= u"8") || (!contingencia && linha.Contingencia != u"N") || (!cbxRegistro->isChecked() && linha.NUMDOC == 0)) {
        MensagemErro(QString::fromUtf8(kGeracaoDoCTeNaoPermitida));
        return false;
    }
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDeGeracaoCTe p;
    p.Filial = edtFilial->text().trimmed();
    p.Numint = linha.NUMINT;
    p.TipoEmissao = TipoEmissao;
    p.Contingencia = contingencia;
    p.SerieSCAN = SerieSCAN;
    p.NumerarNotas = cbxRegistro->isChecked();
    // The same reading of the parameter as in CarregarFilial. The two must agree, or the number
    // offered would come from one counter and be saved to another.
    if (ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GravarNumeracaoNFPorEstacao")))
            p.NumeracaoPorEstacao = f->asString().trimmed() != u"N";
    p.PrimeiraNFE = ProximoNumero;
    p.JustificativaContingencia = JustificativaContingencia;
    p.DataContingencia = DataContingencia;
    // Without a branch the folder is empty, and GerarCTe then refuses to write the file.
    p.PastaDaGeracao = qryFilial.isActive() && !qryFilial.isEmpty() ? Texto(qryFilial, "DiretórioNãoAssinadas20") : QString();
    // Runs inside GerarCTe right after the number is taken, before the XML is built.
    p.GravarPrimeiraNFE = [](qint64 proximo) {
        TRegistro reg;
        reg.Abrir();
        reg.GravarInteiro(QStringLiteral("PrimeiraNFE"), int(proximo));
    };
    try {
        const ResultadoDaGeracaoCTe r = GerarCTe(ModuloDados->Empresa, p);
        // The branch is reopened to fetch the counter that the generation may have moved, and the
        // list to show the new status and key.
        ReabrirFilial();
        Reatualizar();
        Resultado(r.Painel);
        return true;
    } catch (const EAbort &) {
        // EAbort is caught apart so that the general handler below does not show it as an error.
        throw;
    } catch (const std::exception &e) {
        // a number taken stays with the document: the list and the counter show it
        ReabrirFilial();
        Reatualizar();
        MostrarException(this, e, QStringLiteral("TMontarEnvioCTe::Gerar"));
    }
    return false;
}

// Gathers what the service steps share: the row's id, the branch's service and state code, the
// environment and the folders. Missing parts keep their defaults, so an absent row or branch is
// not refused here.
PedidoDoPassoCTe TMontarEnvioCTe::PedidoDoPasso() const
{
    PedidoDoPassoCTe p;
    if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
        p.IdDadosNfe = nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    if (qryFilial.isActive() && !qryFilial.isEmpty()) {
        const QString uf = Texto(qryFilial, "ESTADO").toUpper();
        p.Contexto.SiglaWS = SiglaWSDoEstado(uf);
        p.Contexto.cUF = nfe::leitura::CodigoIBGEDoEstado(uf);
        const qint64 ambiente = nfe::InteiroDaLinha(qryFilial, "AmbienteNfe20");
        // Environment 1 needs an exact 1 in the branch record; another value, such as 0 or 3,
        // gives 2.
        p.Contexto.Ambiente = ambiente == 1 ? 1 : 2;
        p.PastaDasAssinadas = Texto(qryFilial, "DiretórioAssinadas20");
        p.PastaDasAutorizadas = Texto(qryFilial, "DiretórioAutorizadas20");
    }
    return p;
}

// Creates the service anew for each use, so a certificate changed in the branch record counts once
// qryFilial is reopened. It raises EErro without a branch, so it is called where that is caught or
// the wrapper handles it.
ServicoCTe TMontarEnvioCTe::Servico() const
{
    if (!qryFilial.isActive() || qryFilial.isEmpty())
        throw EErro(QStringLiteral("Filial deve ser informada"));
    const QString arquivo = Texto(qryFilial, "CertificadoDigital");
    // A branch without a certificate file gets a service built without one, and no password is
    // read.
    if (arquivo.isEmpty())
        return ServicoCTe();
    return ServicoCTe(nfe::CertificadoDigital::DoArquivo(
        arquivo, LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QStringLiteral("SenhaCertificado"))));
}

// Runs one step and reports it. The list is reread before the panel and the warnings appear, so
// the operator reads them beside the new state. Just EErro is handled here; other exceptions go on
// to the wrapper of the click handler.
void TMontarEnvioCTe::ExecutarPasso(const std::function<ResultadoDoPassoCTe()> &passo)
{
    try {
        const ResultadoDoPassoCTe r = passo();
        Reatualizar();
        Resultado(r.Painel);
        for (const QString &a : r.Advertencias)
            MensagemAdvertencia(a);
    } catch (const EErro &e) {
        // another desk may have moved the CT-e: the list shows where it is now
        Reatualizar();
        MensagemErro(e.Mensagem());
    }
}

void TMontarEnvioCTe::btnEnviarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    const QString status = LinhaSelecionada().StatusInterno;
    // Matches the rule table, where Enviar is on for "1" and "3" and for no other status.
    if (status != u"1" && status != u"3") {
        MensagemErro(QStringLiteral("O status atual deste CTe não permite que o envio seja executado"));
        return;
    }
    TAmpulheta ampulheta;
    Resultado({});
    // The service and the request are built inside the step, so a missing branch or a certificate
    // problem raised as EErro is shown like a refusal of the step itself.
    ExecutarPasso([this] { return EnviarCTe(ModuloDados->Empresa, Servico(), PedidoDoPasso()); });
}

void TMontarEnvioCTe::btnBuscaResultadoClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    // Compares one-character codes as text: "4" goes on to the fetch, while "6" and "9" are
    // refused.
    if (LinhaSelecionada().StatusInterno >= u"6") {
        MensagemErro(QStringLiteral("O status atual deste CTe não permite que a busca de resultado seja executada"));
        return;
    }
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return BuscarResultadoCTe(ModuloDados->Empresa, Servico(), PedidoDoPasso()); });
}

// Asks about the CT-e by its key and shows the answer. It writes nothing to the record, so it
// neither rereads the list nor goes through ExecutarPasso.
void TMontarEnvioCTe::btnConsultarCTeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoPassoCTe p = PedidoDoPasso();
    // The service is chosen from the document's contingency mark together with the branch's own,
    // since a marked document may have to be looked up elsewhere.
    p.Contexto.SiglaWS = SiglaDoDocumento(Texto(qryPesquisa, "Contigência"), p.Contexto.SiglaWS);
    try {
        const RespostaCTe r = Servico().ConsultaCT(p.Contexto, Texto(qryPesquisa, "Chave"));
        Resultado({r.Mensagem, QString::fromUtf8(r.Retorno)});
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

// Needs a branch but no selected row. With scan true the question goes to SCAN instead of the
// branch's own service.
void TMontarEnvioCTe::lblConsultaStatusClick(bool scan)
{
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoPassoCTe p = PedidoDoPasso();
    if (scan)
        p.Contexto.SiglaWS = QStringLiteral("SCAN");
    try {
        const RespostaCTe r = Servico().ConsultaStatus(p.Contexto);
        Resultado({r.Mensagem, QString::fromUtf8(r.Retorno)});
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

// Cancels the selected CT-e in two stages, a check and then the request, with the justification
// asked for in between.
void TMontarEnvioCTe::btnCancelarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoCancelamentoCTe pedido;
    pedido.Numint = nfe::InteiroDaLinha(qryPesquisa, "NUMINT");
    try {
        // Checked before the dialog, so the operator does not type a justification for a CT-e that
        // cannot be cancelled.
        VerificarCancelamentoCTe(ModuloDados->Empresa, nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"), pedido.Numint);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    nfe::TJustificativaCancelamentoNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    pedido.Justificativa = dialogo.edtJustificativa->text();
    // The clock is read inside the step, after the dialog closes, so the time spent typing is not
    // in the moment sent. Holding pedido by reference is fine, as ExecutarPasso runs the step
    // before returning.
    ExecutarPasso([this, &pedido] {
        pedido.Passo = PedidoDoPasso();
        pedido.Agora = ModuloDados->ObterDataHoraServidor();
        return CancelarCTe(ModuloDados->Empresa, Servico(), pedido);
    });
}

// Generates the selected CT-e in contingency: permission, confirmation, type and justification,
// the extra SCAN conditions, then Gerar. It returns true if the CT-e was generated; leaving at an
// earlier stage gives false.
bool TMontarEnvioCTe::Contingencia()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    Reatualizar();
    const LinhaDoBalcao linha = LinhaSelecionada();
    if (!ContingenciaPermitida(linha.StatusInterno, cbxRegistro->isChecked(), linha.NUMDOC)) {
        MensagemErro(QString::fromUtf8(kContingenciaNaoPermitida));
        return false;
    }
    // The mark is read from the table because the list shows a translated one, "2" for a stored
    // "S". The block closes the dataset before a dialog opens. Without a row both texts stay
    // empty.
    QString marca, justificativa;
    {
        db::Dataset lote(QStringLiteral("Lote"));
        lote.setConnection(&ModuloDados->Empresa);
        lote.setLockType(db::LockType::ReadOnly);
        lote.setSql(QString::fromUtf8("select [Contigência], JustificativaContigencia from LoteEnvioNFE where ID_DadosNFE = :ID"));
        lote.paramByName(QStringLiteral("ID")).setValue(nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"));
        lote.open();
        if (!lote.eof()) {
            marca = lote.field(0).asString().trimmed();
            justificativa = lote.field(1).asString().trimmed();
        }
    }
    const int tipo = TipoDaMarca(marca);
    // Asked when the mark gives type 1, that is, before a first contingency. A document already
    // marked goes straight to the dialog.
    if (tipo == 1 && MensagemPergunta(QString::fromUtf8("Após ser gerado em contingência um CTe não poderá mais ser gerada de forma normal.\r\n"
                                                        "Tem certeza que deseja gerar o CTe em contigência?"),
                                      4 | 0x100) != 6)
        return false;
    // Opens with the stored justification and type, so repeating a contingency does not mean
    // typing them again.
    nfe::TJustificativaContigenciaNfe dialogo(this, justificativa, TipoParaODialogo(tipo));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return false;
    justificativa = dialogo.edtJustificativa->text().trimmed();
    // the entry by its name, whatever its place in the dialog
    const int indice = dialogo.IndiceDoTipo();
    // An index outside the entries, such as -1 for no choice, gives an empty type and ends the
    // step below.
    const QString tipoEmissao = indice >= 0 && indice < int(EntradasDeContingencia().size())
                                    ? QString::fromLatin1(EntradasDeContingencia()[size_t(indice)].TipoEmissao)
                                    : QString();
    if (tipoEmissao.isEmpty())
        return false;
    // SCAN has conditions of its own, all tested before the document is touched: the service must
    // answer that it is in operation, and the branch must have a next number and a series for it.
    if (tipoEmissao == u"3") {
        TAmpulheta ampulheta;
        PedidoDoPassoCTe p = PedidoDoPasso();
        p.Contexto.SiglaWS = QStringLiteral("SCAN");
        const RespostaCTe r = Servico().ConsultaStatus(p.Contexto);
        if (r.Codigo != codigo::EmOperacao) {
            Resultado({r.Mensagem, QString::fromUtf8(r.Retorno)});
            MensagemErro(QStringLiteral("O SCAN não se encontra ativo para esta UF"));
            return false;
        }
        if (ProximoNumeroSCAN <= 0 || SerieSCAN.isEmpty()) {
            MensagemErro(QString::fromUtf8("Para gerar o CTe no modo SCAN é necessário que os campos 'Número do próximo CTe no SCAN' e 'Série do CTe "
                                           "no SCAN' estejam definidos em Tabela/Filial/Parâmetros/CTe."));
            return false;
        }
        // a number of the normal series goes back: the SCAN series numbers it
        if (marca != u"3" && linha.NUMDOC != 0) {
            // The tick is needed because the document is about to lose its number, and Gerar
            // refuses number 0 without it. A document already marked "3" keeps the number it has.
            cbxRegistro->setChecked(true);
            LiberarNumeroParaSCAN(ModuloDados->Empresa, linha.NUMINT);
            Reatualizar();
        }
    }
    // Gerar reads these three members. The justification and the date are cleared afterwards so
    // that a later normal generation does not carry them; the type is reset by btnGerarClick.
    TipoEmissao = tipoEmissao;
    JustificativaContingencia = justificativa;
    DataContingencia = ModuloDados->ObterDataHoraServidor();
    const bool gerado = Gerar(true);
    JustificativaContingencia.clear();
    DataContingencia = {};
    return gerado;
}

// Sends a correction letter for the selected CT-e. The dialog opens with the text and the sequence
// that ProximaCartaDeCorrecaoCTe proposes.
void TMontarEnvioCTe::btnGerarCCeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    const qint64 id = nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    const ProximaCartaCTe proxima = ProximaCartaDeCorrecaoCTe(ModuloDados->Empresa, id);
    nfe::TTextoCCeNfe dialogo(this, proxima.Texto, QString::number(proxima.Sequencia));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    PedidoDaCartaCTe pedido;
    // The sequence the operator saw in the dialog is the one sent; it is not worked out again.
    pedido.Sequencia = proxima.Sequencia;
    pedido.Texto = dialogo.edtTextoCorrecao->toPlainText();
    ExecutarPasso([this, &pedido] {
        pedido.Passo = PedidoDoPasso();
        // The CNPJ is the one kSqlDaFilial puts together from the root and the branch's own part.
        pedido.CNPJ = qryFilial.isActive() && !qryFilial.isEmpty() ? Texto(qryFilial, "CNPJ") : QString();
        pedido.Agora = ModuloDados->ObterDataHoraServidor();
        return EnviarCartaDeCorrecaoCTe(ModuloDados->Empresa, Servico(), pedido);
    });
}

// Voids a range of numbers. It concerns numbers and not a document, so no row has to be selected
// and the list is not reread.
void TMontarEnvioCTe::btnInutizacaoClick()
{
    TAmpulheta ampulheta;
    Resultado({});
    nfe::TInutilizacaoNumeroNfe dialogo(this);
    // Offers documents of model 57, the same model the list is limited to.
    dialogo.CarregarDocumentos({QStringLiteral("57")});
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    PedidoDaInutilizacaoCTe p;
    const nfe::FaixaDeInutilizacao f = dialogo.Faixa();
    p.Filial = edtFilial->text().trimmed();
    p.NumeroInicial = f.NumeroInicial;
    p.NumeroFinal = f.NumeroFinal;
    p.Documento = f.Documento;
    p.Serie = f.Serie;
    p.Justificativa = f.Justificativa;
    p.Data = dialogo.edtData->date();
    ResultadoDaInutilizacaoCTe r;
    // Branch, service and request are all prepared inside the try, so a missing branch is shown as
    // a plain message.
    try {
        if (qryFilial.isActive() && !qryFilial.isEmpty()) {
            p.Local = Texto(qryFilial, "local");
            p.CNPJ = Texto(qryFilial, "CNPJ");
        }
        p.Contexto = PedidoDoPasso().Contexto;
        p.Agora = ModuloDados->ObterDataHoraServidor();
        r = InutilizarCTe(ModuloDados->Empresa, Servico(), p);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // The panel is filled even when r.Erro has text: the answer received stays visible behind the
    // error shown next.
    Resultado(r.Painel);
    if (!r.Erro.isEmpty())
        MostrarException(this, EErro(r.Erro), QStringLiteral("TMontarEnvioCTe::btnInutizacaoClick"));
}

void TMontarEnvioCTe::lblMontarProcCTeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // The step is given no ServicoCTe, so it needs no certificate; the id and the folders come
    // from PedidoDoPasso.
    ExecutarPasso([this] { return GerarProcCTe(ModuloDados->Empresa, PedidoDoPasso()); });
}

// Records a receipt number typed by the operator on the row of the selected CT-e. Giving up leaves
// a line in the panel, where the other dialogs close silently.
void TMontarEnvioCTe::lblAjusteDuplicidadeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    nfe::TAjusteDuplicidadeNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted) {
        Resultado({QString::fromUtf8("Operação abandonada pelo usuário")});
        return;
    }
    // the protocol typed is not used: the fetch brings the authority's own
    const qint64 id = nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    const QString recibo = dialogo.edtRecibo->text();
    ExecutarPasso([id, &recibo] { return AjustarReciboCTe(ModuloDados->Empresa, id, recibo); });
}

// Prepares the message, lets the operator edit it, and sends what the dialog holds.
void TMontarEnvioCTe::lblEmailXMLClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    EmailDoCTe email;
    try {
        // A refusal here stops before the dialog opens, so the operator is not shown an incomplete
        // message.
        email = MontarEmailDoCTe(ModuloDados->Empresa, edtFilial->text().trimmed(), nfe::InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"),
                                 nfe::InteiroDaLinha(qryPesquisa, "CLIENTE"));
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    TDadosEnvioNfeNfe dialogo(this, email.ArquivoXml, email.Mensagem, email.Assunto, email.Cco, email.Para);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    // The edited fields replace the prepared ones. Addresses and the attachment's path are
    // trimmed, while subject and text go as typed.
    email.Para = dialogo.edtPara->text().trimmed();
    email.Cco = dialogo.edtCC->text().trimmed();
    email.Assunto = dialogo.edtAssunto->text();
    email.Mensagem = dialogo.edtMensagem->toPlainText();
    email.ArquivoXml = dialogo.edtAnexo->text().trimmed();
    Resultado({QStringLiteral("Enviando E-mail...")});
    try {
        EnviarEmailDoCTe(ModuloDados->Empresa, email, OpcoesDoEmail);
    } catch (const EErro &e) {
        // Each call passes the whole text of the panel, so the first line is repeated to stay
        // above the error.
        Resultado({QStringLiteral("Enviando E-mail..."), e.Mensagem()});
        return;
    }
    Resultado({QStringLiteral("Enviando E-mail..."), QStringLiteral("E-mail enviado para ") + email.Para});
}

// Lets the operator pick a certificate and shows its holder. Servico does not read this field: it
// uses the file named in the branch record.
void TMontarEnvioCTe::lblCertificadoClick()
{
    Resultado({});
    const bool comFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    const nfe::EscolhaDoCertificado e =
        ServicoCTe::PegaNomeCertificado(ModuloDados->Empresa, edtFilial->text(), comFilial ? Texto(qryFilial, "CertificadoDigital") : QString(),
                                        edtCertificado->text());
    Resultado({e.Linha});
    // An empty holder leaves the name already shown in place.
    if (!e.Titular.isEmpty())
        edtCertificado->setText(e.Titular);
}

// The window belongs to the main window and deletes itself on closing, so the pointer is not kept.
// Ownership of the requester passes to the window.
void AbrirMontarEnvioCTe(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioCTe(ui::mainWindow(), std::move(solicitante)));
}

} // namespace cte
