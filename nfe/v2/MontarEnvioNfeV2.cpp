/*
 * Runs the desk from which layout 2.00 NF-e documents are generated, sent, queried, cancelled,
 * corrected, printed and mailed. Two queries carry the state: qryFilial holds the open branch,
 * whose load fills the numbering, generation folder and proxy, and qryPesquisa holds the list,
 * whose current row is the document most commands act on. A typical command checks that row,
 * collects branch folders and a service context, calls a function that does the work, then reloads
 * the list and writes the answer to the result panes. Reloading has to come before writing,
 * because selecting a row empties the panes. Generation also goes through the shared balcao
 * record, which must be filled before Gerar runs.
 */
#include "nfe/v2/MontarEnvioNfeV2.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/StatusEContingencia.h"
#include "nfe/impressao/EmailDaNota.h"
#include "nfe/v2/BotoesNfeV2.h"
#include "nfe/v2/ConferenciaNfeV2.h"
#include "nfe/v2/EmailNfeV2.h"
#include "nfe/v2/ContextoNfeV2.h"
#include "nfe/v2/EnvioNfeV2.h"
#include "nfe/v2/EventosNfeV2.h"
#include "nfe/DialogosNfe.h"
#include "platform/ui/Modal.h"
#include "nfe/v2/GeracaoNfeV2.h"
#include "nfe/v2/ListaNfeV2.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace nfe::v2 {

namespace {

// Reads a column as text and gives an empty string when the dataset has no such column, so a
// caller can't tell a missing column from an empty one. The name is decoded as UTF-8 because
// several columns carry accents, such as "Contigência"; a Latin-1 reading would not find them.
QString CampoDaLinha(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString() : QString();
}

} // namespace

// Turns the contingency mark stored with a note into a number. Blank or "N" gives 1, "S" gives 2,
// and "3", "5", "6" and "7" give their own value, so " 6 " is trimmed and returns 6. Other text,
// "4" or "s" included, returns -1. btnContigenciaClick treats 1 as a note not yet in contingency.
int CodigoDeContingenciaV2(const QString &marca)
{
    const QString m = marca.trimmed();
    if (m.isEmpty() || m == u"N")
        return 1;
    if (m == u"S")
        return 2;
    for (const char *c : {"3", "5", "6", "7"})
        if (m == QLatin1String(c))
            return m.toInt();
    return -1;
}

// Builds the desk in a fixed order: service component, widgets, branch query, signal connections,
// generation callbacks, stored options, and last the first state of the controls. Object names
// matter here, since AtualizarControles finds the widgets by name and the stored check boxes use
// them as keys.
TMontarEnvioNfeV2::TMontarEnvioNfeV2(QWidget *dono) : TBalcaoDoLote(dono, false)
{
    // Tested before anything else because the code further down dereferences ModuloDados without
    // asking again.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioNfeV2"));
    // The form frees itself when closed, so code that opens it must not keep the pointer beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    // the component first: without it the desk does not open
    ServicoNFe &servico = CriarObjetoNFeUtil2G();
    setWindowTitle(QString::fromUtf8("Geração de Nota Fiscal Eletrônica V2.0 - DLL Versão ") + servico.Versao());

    auto *coluna = new QVBoxLayout(this);
    const CabecalhoDoBalcao cabecalho = MontarCabecalho(coluna, 4, 3);
    QGridLayout *esquerda = cabecalho.Esquerda;
    cbxFilial = cabecalho.Filiais;
    btnPesquisar = cabecalho.Pesquisar;
    btnFiltrar = cabecalho.Filtrar;
    lblCertificado = LigacaoDoBalcao(this, "lblCertificado", QStringLiteral("Certificado digital"));
    edtCertificado = new QLineEdit(this);
    edtCertificado->setObjectName(QStringLiteral("edtCertificado"));
    esquerda->addWidget(lblCertificado, 2, 0);
    esquerda->addWidget(edtCertificado, 2, 1, 1, 3);
    cbxProxy = new QCheckBox(QStringLiteral("Usar Proxy"), this);
    cbxProxy->setObjectName(QStringLiteral("cbxProxy"));
    cbxRegistro = new QCheckBox(QStringLiteral("Numerar notas"), this);
    cbxRegistro->setObjectName(QStringLiteral("cbxRegistro"));
    edtPriNota = new QSpinBox(this);
    edtPriNota->setObjectName(QStringLiteral("edtPriNota"));
    edtPriNota->setRange(0, 999999999);
    edtPriNota->setEnabled(false);
    auto *rotuloPriNota = new QLabel(QStringLiteral("Primeira nota:"), this);
    rotuloPriNota->setBuddy(edtPriNota);
    for (QCheckBox *c : {cbxProxy, cbxRegistro})
        c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    esquerda->addWidget(cbxProxy, 3, 0);
    esquerda->addWidget(cbxRegistro, 3, 1);
    esquerda->addWidget(rotuloPriNota, 3, 2);
    esquerda->addWidget(edtPriNota, 3, 3);
    // Each pair starts with the widget that ended the one before, which chains them: first note
    // number, search, filter button, filter text.
    for (const auto &[a, b] : {std::pair<QWidget *, QWidget *>{edtPriNota, btnPesquisar}, {btnPesquisar, btnFiltrar}, {btnFiltrar, memFiltro}})
        setTabOrder(a, b);

    QHBoxLayout *linhaResultado = MontarListaEResultado(coluna, ColunasDaGradeV2());
    lblHomologacao = new QLabel(QString::fromUtf8("GERAÇÃO EM AMBIENTE DE HOMOLOGAÇÃO"), this);
    lblHomologacao->setObjectName(QStringLiteral("lblHomologacao"));
    lblHomologacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblHomologacao->hide();
    linhaResultado->addWidget(lblHomologacao);
    linhaResultado->addStretch();
    const auto botao = [this](const char *nome, const QString &texto) { return BotaoDoBalcao(nome, texto); };
    btnGerar = botao("btnGerar", QStringLiteral("Gerar"));
    btnContigencia = botao("btnContigencia", QString::fromUtf8("Contingência"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar"));
    btnBuscaResultado = botao("btnBuscaResultado", QStringLiteral("Buscar Resultado"));
    btnConsultarNFe = botao("btnConsultarNFe", QStringLiteral("Consultar NFe"));
    btnDanfe = botao("btnDanfe", QStringLiteral("Danfe"));
    btnListarGrid = botao("btnListarGrid", QStringLiteral("Listar..."));
    btnGerarCCe = botao("btnGerarCCe", QString::fromUtf8("Carta de Correção"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar NFe"));
    btnInutizacao = botao("btnInutizacao", QString::fromUtf8("Inutilização"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    btnValidar = botao("btnValidar", QStringLiteral("Validar"));
    btnAssinar = botao("btnAssinar", QStringLiteral("Assinar"));
    // Both buttons stay hidden but are still created, named and connected, so lookups by name and
    // their handlers keep working if they are shown.
    btnValidar->hide();
    btnAssinar->hide();
    auto *comandos = new QHBoxLayout;
    for (QPushButton *b : {btnGerar, btnContigencia, btnEnviar, btnBuscaResultado, btnConsultarNFe, btnDanfe, btnListarGrid, btnGerarCCe,
                           btnCancelar, btnInutizacao, btnValidar, btnAssinar})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnFechar);
    coluna->addLayout(comandos);
    lblConsultaStatus = LigacaoDoBalcao(this, "lblConsultaStatus", QString::fromUtf8("Status Serviço UF"));
    lblStatusSCAN = LigacaoDoBalcao(this, "lblStatusSCAN", QString::fromUtf8("Status Serviço SVC-AN"));
    lblConferirDANFE = LigacaoDoBalcao(this, "lblConferirDANFE", QString::fromUtf8("Pré-visualizar DANFE"));
    lblEmailXML = LigacaoDoBalcao(this, "lblEmailXML", QStringLiteral("Enviar E-mail NF-e"));
    lblMontarProcNFe = LigacaoDoBalcao(this, "lblMontarProcNFe", QStringLiteral("Gerar procNFe"));
    lblImprimirCCe = LigacaoDoBalcao(this, "lblImprimirCCe", QString::fromUtf8("Imprimir Carta de Correção"));
    lblAjusteDuplicidade = LigacaoDoBalcao(this, "lblAjusteDuplicidade", QStringLiteral("Ajuste do Recibo"));
    lblAjusteDuplicidade->hide();
    lblCertificado->setToolTip(QStringLiteral("Selecionar Certificado Digital"));
    btnGerarCCe->setToolTip(QString::fromUtf8("Gera a Carta de correção eletrônica"));
    lblConferirDANFE->setToolTip(QStringLiteral("Visualizar DANFE antes do envio"));
    lblEmailXML->setToolTip(QStringLiteral("Enviar e-mail com xml da NF-e para o cliente"));
    lblMontarProcNFe->setToolTip(QStringLiteral("Monta arquivo com a tag <procNFe>"));
    auto *ligacoes = new QHBoxLayout;
    for (QLabel *l : {lblConsultaStatus, lblStatusSCAN, lblConferirDANFE, lblEmailXML, lblMontarProcNFe, lblImprimirCCe, lblAjusteDuplicidade})
        ligacoes->addWidget(l);
    ligacoes->addStretch();
    coluna->addLayout(ligacoes);

    qryFilial.setConnection(&ModuloDados->EmpresaAdm);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setSql(SqlDaFilialV2());
    // Set before the branches are loaded, so an open of qryFilial from here on passes through
    // CarregarFilial and balcao, the first number and the proxy follow the branch just read.
    qryFilial.afterOpen.set([this](db::Dataset &) { CarregarFilial(); });
    CarregarFiliaisEPeriodo(cbxFilial);

    // Wraps a handler together with the name it is reported under. An exception must not escape
    // from a slot into Qt's event loop, so new handlers should be connected through this too.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // The signal fires for a choice made by the user, not for an index set by code. Writing the
    // branch code into edtFilial does not emit editingFinished, so edtFilialExit has to be called
    // here by hand.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TMontarEnvioNfeV2::cbxFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                edtFilialExit();
            }));
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TMontarEnvioNfeV2::edtFilialExit", [this] { edtFilialExit(); }));
    // clicked is not emitted by setChecked, so restoring the stored option does not run this
    // handler.
    connect(cbxRegistro, &QCheckBox::clicked, this, protegido("TMontarEnvioNfeV2::cbxRegistroClick", [this] { AtualizarBotoes(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnGerarClick", [this] { btnGerarClick(); }));
    connect(btnContigencia, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnContigenciaClick", [this] { btnContigenciaClick(); }));
    connect(btnEnviar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnEnviarClick", [this] { btnEnviarClick(); }));
    connect(btnBuscaResultado, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnBuscaResultadoClick", [this] { btnBuscaResultadoClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnCancelarClick", [this] { btnCancelarClick(); }));
    connect(btnInutizacao, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnInutizacaoClick", [this] { btnInutizacaoClick(); }));
    connect(btnGerarCCe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnGerarCCeClick", [this] { btnGerarCCeClick(); }));
    connect(btnConsultarNFe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnConsultarNFeClick", [this] { btnConsultarNFeClick(); }));
    connect(lblConsultaStatus, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV2::lblConsultaStatusClick", [this] { lblConsultaStatusClick(false); }));
    // Shares its handler with the link for the state's service; the flag true selects SVC-AN.
    connect(lblStatusSCAN, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblConsultaStatusClick", [this] { lblConsultaStatusClick(true); }));
    // the correction letter of the selected note
    connect(lblImprimirCCe, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblImprimirCCeClick", [this] {
                if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
                    return;
                TAmpulheta ampulheta;
                // Takes the printing keys from the list row as it stands, without reloading it
                // first.
                ImprimirDanfeCC(InteiroDaLinha(qryPesquisa, "NUMINT"), CampoDaLinha(qryPesquisa, "Tabela").trimmed(),
                                CampoDaLinha(qryPesquisa, "Contigência").trimmed(), CampoDaLinha(qryPesquisa, "TIPO"));
            }));
    connect(lblAjusteDuplicidade, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV2::lblAjusteDuplicidadeClick", [this] { lblAjusteDuplicidadeClick(); }));
    connect(lblMontarProcNFe, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblMontarProcNFeClick", [this] { lblMontarProcNFeClick(); }));
    connect(btnDanfe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnDanfeClick", [this] { btnDanfeClick(); }));
    connect(lblConferirDANFE, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblConferirDANFEClick", [this] { lblConferirDANFEClick(); }));
    connect(lblEmailXML, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblEmailXMLClick", [this] { lblEmailXMLClick(); }));
    connect(btnAssinar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnAssinarClick", [this] { btnAssinarClick(); }));
    connect(btnValidar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnValidarClick", [this] { btnValidarClick(); }));
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV2::lblCertificadoClick", [this] { lblCertificadoClick(); }));
    connect(cbxProxy, &QCheckBox::clicked, this, protegido("TMontarEnvioNfeV2::cbxProxyClick", [this] { cbxProxyClick(); }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV2::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // A click on a title without a field behind it passes null and leaves the order as it is.
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this, protegido("TMontarEnvioNfeV2::grdDocumentosTitleButtonClick", [this](db::Field *f) {
                if (f)
                    grdDocumentosTitleClick(f->fieldName());
            }));

    Chamadas = ChamadasDaGeracaoV2(QString());
    // Replaces the Montar callback with one that reads edtFilial each time it is called. A builder
    // made once here would stay tied to the branch shown while the form was being constructed.
    Chamadas.Montar = [this](const PedidoDeXmlNfe &p) { return MontadorNfeV2(edtFilial->text().trimmed())(p); };
    // Writes to the same "PrimeiraNFE" entry that CarregarFilial reads when numbering is kept per
    // station. The two names must stay equal, or the next load would show an old number.
    Chamadas.GravarPrimeiraNFE = [](qint64 n) {
        TRegistro r;
        r.Abrir();
        r.GravarInteiro(QStringLiteral("PrimeiraNFE"), int(n));
    };

    LigarListaEMemorias({edtFilial, edtCertificado});
    // Stores the two check boxes under keys built from their object names, for instance
    // "cbxProxy.Checked". Renaming a widget therefore loses the option saved under the former
    // name.
    for (QCheckBox *c : {cbxRegistro, cbxProxy})
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool b) { c->setChecked(b); });
    // Comes after the entries above have been registered, and before AtualizarControles, which
    // takes the state of cbxRegistro into account.
    LerOpcoesDoOperador();
    AtualizarControles();
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

// The list is detached here and not left to the base destructor: by then this class's own members
// are destroyed and virtual calls no longer reach its methods.
TMontarEnvioNfeV2::~TMontarEnvioNfeV2()
{
    DesligarLista();
}

// Runs after qryFilial opens and rebuilds what depends on the branch: the numbering mode, first
// number, generation folder and proxy. It also works when no branch row was found, in which case
// the folder is empty and the number comes from the station or the company parameters.
void TMontarEnvioNfeV2::CarregarFilial()
{
    balcao.NFCe = false;
    balcao.Filial = edtFilial->text().trimmed();
    balcao.NumeracaoPorEstacao = false;
    // Numbering per station is on unless the parameter says exactly "N": an empty value or "S"
    // turns it on. If the parameters are closed or lack the column, it stays off.
    if (ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GravarNumeracaoNFPorEstacao")))
            balcao.NumeracaoPorEstacao = f->asString() != u"N";
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    qint64 primeira = 0;
    // The first source that applies wins: the station's own entry, then the branch number if it
    // isn't null, then the company parameters, else 0. With a null branch number and 1500 in the
    // parameters the desk shows 1500; a branch number of 0 is not null, so 0 is used and the
    // parameters are not consulted.
    if (balcao.NumeracaoPorEstacao) {
        TRegistro r;
        r.Abrir();
        primeira = r.LerInteiro(QStringLiteral("PrimeiraNFE"));
    } else if (temFilial && !qryFilial.fieldByName(QStringLiteral("NumeroNFE")).isNull()) {
        primeira = InteiroDaLinha(qryFilial, "NumeroNFE");
    } else if (ModuloDados->ParametrosEmpresa.isActive()) {
        primeira = InteiroDaLinha(ModuloDados->ParametrosEmpresa, "NumeroNFE");
    }
    // The box accepts 0 to 999999999 and clamps what lies outside, while balcao keeps the value as
    // read.
    edtPriNota->setValue(int(primeira));
    balcao.ContadorDaFilial = primeira;
    // Cleared on each load so that a series counter from the branch open before is not carried
    // over.
    balcao.ContadorDaSerie = 0;
    balcao.PastaDaGeracao = temFilial ? CampoDaLinha(qryFilial, "DiretórioNãoAssinadas20") : QString();
    // The proxy is worked out from the check box at load time only. Changing the box therefore
    // needs the branch opened again, which is what cbxProxyClick does.
    Proxy = ProxyDaFilialV2(ModuloDados->Empresa, qryFilial, cbxProxy->isChecked());
}

// Reopens the branch so that CarregarFilial computes Proxy anew, then refuses the option if there
// is no branch or its proxy data is incomplete.
void TMontarEnvioNfeV2::cbxProxyClick()
{
    ReabrirFilial();
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    if (cbxProxy->isChecked() && !(temFilial && ProxyDaFilialCompleto(qryFilial))) {
        MensagemErro(QString::fromUtf8(kProxyIncompletoV2));
        cbxProxy->setChecked(false);
        // setChecked(false) doesn't emit clicked, so the method calls itself to rebuild Proxy
        // without the option. The second pass finds the box off and skips this block, so the
        // recursion ends there.
        cbxProxyClick();
    }
}

void TMontarEnvioNfeV2::lblCertificadoClick()
{
    EscolherCertificado(edtCertificado);
}

// Collects what a service call needs: service, environment, certificate, version and proxy. The
// version is looked up by method name, so the name passed must be that of the call about to be
// made. It raises EErro when the environment is unusable, and it also opens the branch's
// certificate, so it is more than a plain reader.
ContextoDoServico TMontarEnvioNfeV2::Contexto(const QString &servico, const QString &metodo)
{
    ContextoDoServico c;
    c.Servico = servico;
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    // Stays false when there is no branch, and toInt sets it to false for blank or non-numeric
    // text. Both cases end in the same error, while " 2 " is trimmed and gives 2.
    bool ok = false;
    c.Ambiente = temFilial ? CampoDaLinha(qryFilial, "AmbienteNFe20").trimmed().toInt(&ok) : 0;
    if (!ok)
        throw EErro(QStringLiteral("O ambiente da NF-e 2.00 da filial %1 não está definido").arg(edtFilial->text().trimmed()));
    c.Certificado = edtCertificado->text();
    c.Versao = VersaoDoMetodoV2(metodo);
    c.Proxy = Proxy;
    AbrirCertificadoDaFilial();
    return c;
}

// An environment of exactly "2" shows the homologation label and paints the four generation and
// sending buttons red. Other values, and a missing branch, hide the label and paint them blue. It
// reads qryFilial, so it must follow a reopening of the branch.
void TMontarEnvioNfeV2::IndicarAmbiente()
{
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    const bool homologacao = temFilial && CampoDaLinha(qryFilial, "AmbienteNFe20").trimmed() == u"2";
    lblHomologacao->setVisible(homologacao);
    for (QPushButton *b : {btnGerar, btnContigencia, btnEnviar, btnBuscaResultado})
        b->setStyleSheet(homologacao ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
}

// Order matters: the branch is reopened first because IndicarAmbiente reads its row, and the list
// is searched last, without a filter, for the new branch.
void TMontarEnvioNfeV2::edtFilialExit()
{
    TAmpulheta ampulheta;
    ReabrirFilial();
    IndicarAmbiente();
    Pesquisar(QString());
}

// Copies the current row into a plain record, so the values outlive a later reload of the list.
// Without a row it returns the record's defaults, which is why callers test for a row first.
LinhaDaLista TMontarEnvioNfeV2::LinhaSelecionada() const
{
    LinhaDaLista l;
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return l;
    l.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
    l.NUMDOC = InteiroDaLinha(qryPesquisa, "NUMDOC");
    l.SERDOC = CampoDaLinha(qryPesquisa, "SERDOC");
    l.Tabela = CampoDaLinha(qryPesquisa, "Tabela");
    l.Tipo = CampoDaLinha(qryPesquisa, "TIPO");
    l.StatusInterno = qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value();
    l.Contigencia = CampoDaLinha(qryPesquisa, "Contigência");
    return l;
}

// Enables or disables the controls for the current row. RegraDosBotoesV2 decides from the status,
// contingency mark, numbers, correction count and the numbering option.
void TMontarEnvioNfeV2::AtualizarControles()
{
    const bool ha = qryPesquisa.isActive() && !qryPesquisa.isEmpty();
    LinhaDoBalcao linha;
    if (ha) {
        linha.StatusInterno = qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value();
        linha.Contigencia = CampoDaLinha(qryPesquisa, "Contigência");
        linha.NUMDOC = InteiroDaLinha(qryPesquisa, "NUMDOC");
        linha.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
        linha.CCeNumeroCorrecao = int(InteiroDaLinha(qryPesquisa, "CCeNumeroCorreção"));
    }
    const EstadoDosControles estado = RegraDosBotoesV2(linha, cbxRegistro->isChecked());
    // The receipt link appears only for a note with internal status 5 and SEFAZ status "100" whose
    // receipt is blank. As soon as one of the three no longer holds, the link goes away.
    lblAjusteDuplicidade->setVisible(ha && StatusComoInteiro(linha.StatusInterno) == 5 && CampoDaLinha(qryPesquisa, "StatusSEFAZ").trimmed() == u"100" &&
                                     CampoDaLinha(qryPesquisa, "Recibo").trimmed().isEmpty());
    // The name at position i belongs to the answer at position i, so both lists must keep the same
    // order. Names without a widget on this form are skipped. With no row the rule's answer is
    // ignored and only cbxRegistro stays enabled.
    for (qsizetype i = 0; i < ControlesDaRegra().size(); ++i)
        if (QWidget *w = findChild<QWidget *>(ControlesDaRegra().at(i)))
            w->setEnabled(ha ? estado.Habilitado.at(i) : (ControlesDaRegra().at(i) == u"cbxRegistro"));
}

// Both arguments enter the statement as SQL text: the condition should come from CondicaoDoFiltro
// and the order from OrdemDaLista.
QString TMontarEnvioNfeV2::SqlDaLista(const QString &condicao, const QString &ordem) const
{
    return SqlComFiltroEOrdemV2(condicao, ordem);
}

// A click on the SERDOC title, for example, yields an order by SERDOC and then NUMINT, so rows of
// equal series keep a stable sequence.
QString TMontarEnvioNfeV2::OrdemDaLista(const QString &coluna) const
{
    return ClausulaDeOrdemV2(coluna);
}

QString TMontarEnvioNfeV2::TituloDaListagem() const
{
    return QString::fromUtf8("Listagem de NFe a enviar: Prévia");
}

QString TMontarEnvioNfeV2::CondicaoDoFiltro(const QString &filtro)
{
    // the filter names the list's own columns; its values reach the text as quoted literals
    return MontarFiltroSQL(filtro, CamposDoFiltroV2());
}

// Sets the emission type back to "1" on each normal generation, because balcao is shared and still
// holds the type of an earlier contingency run.
void TMontarEnvioNfeV2::btnGerarClick()
{
    balcao.TipoEmissao = QStringLiteral("1");
    Gerar(false);
}

// Generates the selected note from what balcao holds, for normal and contingency emission alike.
// The caller must already have set the emission type, plus the justification and entry time for
// contingency. It returns true only if GerarNota finished without an exception.
bool TMontarEnvioNfeV2::Gerar(bool contingencia)
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    // The row is reloaded before the permission test, so the decision rests on the stored status
    // and not on what the list showed earlier.
    Reatualizar();
    balcao.NumerarNotas = cbxRegistro->isChecked();
    balcao.Filial = edtFilial->text().trimmed();
    const LinhaDaLista linha = LinhaSelecionada();
    if (!GeracaoPermitida(linha, balcao.NumerarNotas, contingencia)) {
        MensagemErro(QString::fromUtf8(kGeracaoNaoPermitida));
        return false;
    }
    TAmpulheta ampulheta;
    Resultado({});
    try {
        // linha is a copy taken before the call, so the reloads that follow don't affect it.
        // balcao goes in as the shared record, and its counter is shown again once the branch has
        // been reopened.
        const ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, balcao, linha, contingencia, Chamadas);
        ReabrirFilial();
        Reatualizar();
        edtPriNota->setValue(int(balcao.ContadorDaFilial));
        Resultado(r.Painel);
        return true;
    } catch (const EAbort &) {
        // Catch clauses are tried in order, so this one must stand first: an abort passes on to
        // the handler's wrapper without an error message here.
        throw;
    } catch (const std::exception &e) {
        // A failed generation reloads the branch and the list too, so the desk shows what is
        // stored and not what was there before the attempt.
        ReabrirFilial();
        Reatualizar();
        MensagemErro(QString::fromUtf8(e.what()));
    }
    return false;
}

// Prepares a contingency emission and hands it to Gerar. The steps are a status check, the mark
// already stored, a confirmation the first time, the dialog for type and justification, and a
// status query where the type has a service. A refusal or a cancelled dialog returns false before
// balcao is touched.
bool TMontarEnvioNfeV2::btnContigenciaClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    Reatualizar();
    const LinhaDaLista linha = LinhaSelecionada();
    const int status = StatusComoInteiro(linha.StatusInterno);
    // Status must be below 4 or equal to 9, and the note needs a number or the option that assigns
    // one. Status 2 with NUMDOC 0 passes only while cbxRegistro is checked; status 5 is refused
    // either way.
    if (!((status < 4 || status == 9) && (cbxRegistro->isChecked() || linha.NUMDOC != 0))) {
        MensagemErro(QString::fromUtf8(kContingenciaNaoPermitida));
        return false;
    }
    QString marca, justificativa;
    {
        // The inner block closes this query before the question and the dialog, which may stay
        // open for long. If no record exists, both texts stay empty and the mark counts as type 1.
        db::Dataset lote(QStringLiteral("Lote"));
        lote.setConnection(&ModuloDados->Empresa);
        lote.setLockType(db::LockType::ReadOnly);
        lote.setSql(QString::fromUtf8("select [Contigência], JustificativaContigencia from LoteEnvioNFE where ID_DadosNFE = :ID"));
        lote.paramByName(QStringLiteral("ID")).setValue(InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"));
        lote.open();
        if (!lote.eof()) {
            marca = lote.field(0).asString().trimmed();
            justificativa = lote.field(1).asString().trimmed();
        }
    }
    const int tipo = CodigoDeContingenciaV2(marca);
    // Asked only when the note is not in contingency yet. A stored mark such as "6", or one that
    // is not recognised, goes straight to the dialog.
    if (tipo == 1) {
        const QString pergunta = QString::fromUtf8("Após ser gerado em contingência uma NFe não poderá mais ser gerada de forma normal.\r\n"
                                                   "Tem certeza que deseja gerar a NFe em contigência?");
        if (MensagemPergunta(pergunta, 4 | 0x100) != 6)
            return false;
    }
    TJustificativaContigenciaNfe dialogo(this, justificativa, tipo);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return false;
    justificativa = dialogo.edtJustificativa->text().trimmed();
    // The lookup can give null for an index without a type; stopping here prevents a null
    // dereference below.
    const TipoDeContingencia *escolhido = TipoDoIndice(dialogo.IndiceDoTipo());
    if (!escolhido)
        return false;
    // Tests whether the service name is non-empty by looking at its first character, so the
    // pointer itself must never be null. Types with an empty name need no status query and go on
    // to generation.
    if (*escolhido->Servico) {
        TAmpulheta ampulheta;
        // The context names the contingency service chosen, not the branch's usual one, while the
        // state asked about is still the branch's.
        const Resposta r = ObjetoNFeUtil2G()->ConsultaStatus2G(Contexto(QString::fromLatin1(escolhido->Servico), QStringLiteral("ConsultaStatus2G")),
                                                              CampoDaLinha(qryFilial, "ESTADO"));
        // the 2.00 services answer 107 only while in operation
        if (r.Codigo != 107) {
            Resultado({r.Mensagem, r.Retorno});
            MensagemErro(QString::fromUtf8(kSvcInativo));
            return false;
        }
    }
    // the justification and the entry time go with the document's own record, written by the
    // generation, never to a record of their own
    balcao.TipoEmissao = QString::fromLatin1(escolhido->TipoEmissao);
    balcao.JustificativaContingencia = justificativa;
    // The entry time is taken from the server, so it doesn't depend on this station's clock.
    balcao.DataHoraContingencia = ModuloDados->ObterDataHoraServidor();
    return Gerar(true);
}

bool TMontarEnvioNfeV2::btnEnviarClick()
{
    return PassoDeEnvio(false);
}

bool TMontarEnvioNfeV2::btnBuscaResultadoClick()
{
    return PassoDeEnvio(true);
}

// Serves both sending and fetching the result, which differ in the status rule, the method named
// in the context and the function called. True means the step ran, not that the note was
// authorised: a reply that carries Erro still returns true.
bool TMontarEnvioNfeV2::PassoDeEnvio(bool busca)
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    Reatualizar();
    const int status = StatusComoInteiro(LinhaSelecionada().StatusInterno);
    // Sending needs status 1 or 3; fetching needs a status below 6. Status 3 therefore allows
    // both, status 5 only fetching, and status 6 neither.
    if (busca ? status >= 6 : (status != 1 && status != 3)) {
        MensagemErro(QString::fromUtf8(busca ? kBuscaNaoPermitidaV2 : kEnvioNaoPermitidoV2));
        return false;
    }
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoEnvioV2 p;
    p.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    p.SiglaDaFilial = CampoDaLinha(qryFilial, "siglaWS");
    p.Contexto = Contexto(p.SiglaDaFilial, busca ? QStringLiteral("BuscaNFe2G") : QStringLiteral("EnviaNFe2G"));
    p.PastaDasAssinadas = CampoDaLinha(qryFilial, "DiretórioAssinadas20");
    p.PastaDasAutorizadas = CampoDaLinha(qryFilial, "DiretórioAutorizadas20");
    const ResultadoDoEnvioV2 r = busca ? BuscarResultadoV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), p)
                                       : EnviarNfeV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), p);
    // the list first: selecting its row clears the panes
    Reatualizar();
    // A refusal ends the step here, leaving the panes without a result. Aviso and Erro, in
    // contrast, accompany a result, so the panel is written before their messages.
    if (!r.Recusa.isEmpty()) {
        MensagemErro(r.Recusa);
        return false;
    }
    Resultado(r.Painel);
    if (!r.Aviso.isEmpty())
        MensagemAdvertencia(r.Aviso);
    if (!r.Erro.isEmpty())
        MensagemErro(r.Erro);
    return true;
}

// Cancels the selected note, which must have internal status 5. Checks that can fail without
// contacting the service come before the dialog, so the operator isn't asked for a justification
// that can't be used.
void TMontarEnvioNfeV2::btnCancelarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    if (StatusComoInteiro(LinhaSelecionada().StatusInterno) != 5) {
        MensagemErro(QString::fromUtf8(kCancelamentoNaoPermitidoV2));
        return;
    }
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoEvento pedido;
    pedido.Passo.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    pedido.Passo.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
    pedido.Passo.Tabela = CampoDaLinha(qryPesquisa, "Tabela");
    LeiauteDoEvento leiaute;
    // The shared check is told to skip its test of rights and to word its refusal as this desk
    // does.
    leiaute.VerificarDireito = false;
    leiaute.Recusa = kCancelamentoNaoPermitidoV2;
    try {
        VerificarCancelamento(ModuloDados->Empresa, pedido.Passo, leiaute);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // The cancellation is not started without a folder for its file, so an empty answer stops
    // here.
    pedido.Passo.PastaDasAutorizadas = PastaDosEventos();
    if (pedido.Passo.PastaDasAutorizadas.isEmpty()) {
        MensagemErro(QString::fromUtf8(kSemPastaDasAutorizadasV2));
        return;
    }
    TJustificativaCancelamentoNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    pedido.Texto = dialogo.edtJustificativa->text();
    pedido.Passo.SiglaDaFilial = CampoDaLinha(qryFilial, "siglaWS");
    pedido.Passo.Contexto = Contexto(pedido.Passo.SiglaDaFilial, QStringLiteral("CancelaNF2G"));
    // Time from the server and offset from balcao travel together in the request; the correction
    // letter fills the same pair.
    pedido.Agora = ModuloDados->ObterDataHoraServidor();
    pedido.Fuso = balcao.Fuso;
    ResultadoDoPasso r;
    try {
        r = CancelarNfeV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), pedido);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // the list first: selecting its row clears the panes
    Reatualizar();
    Resultado(r.Painel);
    for (const QString &aviso : r.Avisos)
        MensagemAdvertencia(aviso);
}

// Voids a range of numbers typed in the dialog. It works on the branch and not on a document, so
// it neither needs a selected row nor reloads the list.
void TMontarEnvioNfeV2::btnInutizacaoClick()
{
    TAmpulheta ampulheta;
    Resultado({});
    TInutilizacaoNumeroNfe dialogo(this);
    dialogo.CarregarDocumentos();
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    PedidoDaInutilizacao p;
    p.Filial = edtFilial->text().trimmed();
    // Without a branch these fields stay empty. The request still goes no further, because
    // Contexto then raises its error about the environment.
    if (qryFilial.isActive() && !qryFilial.isEmpty()) {
        p.Local = CampoDaLinha(qryFilial, "Local");
        p.SiglaDaFilial = CampoDaLinha(qryFilial, "siglaWS");
        p.CodigoUF = CampoDaLinha(qryFilial, "cUF");
        p.CNPJ = CampoDaLinha(qryFilial, "CNPJ");
    }
    const FaixaDeInutilizacao f = dialogo.Faixa();
    p.NumeroInicial = f.NumeroInicial;
    p.NumeroFinal = f.NumeroFinal;
    p.Documento = f.Documento;
    p.Serie = f.Serie;
    p.Justificativa = f.Justificativa;
    p.Data = dialogo.edtData->date();
    ResultadoDaInutilizacao r;
    try {
        // Built inside the try, so an undefined environment is shown as a plain message like the
        // other refusals.
        p.Contexto = Contexto(p.SiglaDaFilial, QStringLiteral("InutilizaNroNF2G"));
        r = InutilizarNumerosV2(ModuloDados->Empresa, ModuloDados->Geral, *ObjetoNFeUtil2G(), p);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // The panel is written first, so the answer can still be read behind the error window.
    Resultado(r.Painel);
    if (!r.Erro.isEmpty())
        MostrarException(this, EErro(r.Erro), QStringLiteral("TMontarEnvioNfeV2::btnInutizacaoClick"));
}

// Uses the same folder rule as the sending step by filling only the two folder fields of a sending
// request. An empty result means no folder is available, and the cancellation and correction
// commands stop on it.
QString TMontarEnvioNfeV2::PastaDosEventos() const
{
    PedidoDoEnvioV2 p;
    p.PastaDasAutorizadas = CampoDaLinha(qryFilial, "DiretórioAutorizadas20");
    p.PastaDasAssinadas = CampoDaLinha(qryFilial, "DiretórioAssinadas20");
    return PastaDoProcNFeV2(p);
}

void TMontarEnvioNfeV2::btnGerarCCeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoEvento pedido;
    pedido.Passo.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    pedido.Passo.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
    pedido.Passo.Tabela = CampoDaLinha(qryPesquisa, "Tabela");
    pedido.Passo.PastaDasAutorizadas = PastaDosEventos();
    if (pedido.Passo.PastaDasAutorizadas.isEmpty()) {
        MensagemErro(QString::fromUtf8(kSemPastaDasAutorizadasV2));
        return;
    }
    // Supplies the next sequence number and a text to start from. The number shown in the dialog
    // is the very one sent afterwards, so it must not be computed again in between.
    const ProximaCarta proxima = ProximaCartaDeCorrecao(ModuloDados->Empresa, pedido.Passo.IdDadosNfe);
    TTextoCCeNfe dialogo(this, proxima.Texto, QString::number(proxima.Sequencia));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    pedido.Texto = dialogo.edtTextoCorrecao->toPlainText();
    pedido.Passo.SiglaDaFilial = CampoDaLinha(qryFilial, "siglaWS");
    pedido.Passo.Contexto = Contexto(pedido.Passo.SiglaDaFilial, QStringLiteral("EnviaCCe2G"));
    pedido.Agora = ModuloDados->ObterDataHoraServidor();
    pedido.Fuso = balcao.Fuso;
    ResultadoDoPasso r;
    try {
        r = EnviarCartaDeCorrecaoV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), pedido, proxima.Sequencia);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // The reload precedes the panel here too, and it brings the row's correction count up to date
    // for the button rule.
    Reatualizar();
    Resultado(r.Painel);
    for (const QString &aviso : r.Avisos)
        MensagemAdvertencia(aviso);
}

void TMontarEnvioNfeV2::btnConsultarNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    // Emptied before the query, so an earlier answer doesn't stay on screen as if it belonged to
    // this note when Contexto or the service raises an error.
    Resultado({});
    const QString sigla = CampoDaLinha(qryFilial, "siglaWS");
    Resultado(ConsultarNfeV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"), sigla,
                             Contexto(sigla, QStringLiteral("ConsultaNF2G"))));
}

// Needs no selected document, only the branch. Both links build the context with the branch's own
// service code; the flag tells StatusDoServicoV2 which service to ask.
void TMontarEnvioNfeV2::lblConsultaStatusClick(bool svcAn)
{
    TAmpulheta ampulheta;
    Resultado({});
    const QString sigla = CampoDaLinha(qryFilial, "siglaWS");
    Resultado(StatusDoServicoV2(*ObjetoNFeUtil2G(), Contexto(sigla, QStringLiteral("ConsultaStatus2G")), svcAn, sigla, CampoDaLinha(qryFilial, "ESTADO")));
}

// Rebuilds the procNFe file from the note's stored data. No service context is made, so neither
// the environment nor the certificate has to be in order.
void TMontarEnvioNfeV2::lblMontarProcNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    PedidoDoProcNFe p;
    p.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    if (qryFilial.isActive() && !qryFilial.isEmpty()) {
        p.PastaDasAutorizadas = CampoDaLinha(qryFilial, "DiretórioAutorizadas20");
        // a blank folder is none, as for the sending's file
        p.TemPastaDasAutorizadasNFe = !p.PastaDasAutorizadas.trimmed().isEmpty();
        p.PastaDasAssinadas = CampoDaLinha(qryFilial, "DiretórioAssinadas20");
    }
    try {
        Resultado(RefazerProcNFe(ModuloDados->Empresa, p).Painel);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

// Records a receipt typed by the operator for the selected note. Cancelling the dialog leaves a
// line in the panes instead of ending silently.
void TMontarEnvioNfeV2::lblAjusteDuplicidadeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    TAjusteDuplicidadeNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted) {
        Resultado({QString::fromUtf8("Operação abandonada pelo usuário")});
        return;
    }
    try {
        const ResultadoDoPasso r = AjustarRecibo(ModuloDados->Empresa, InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"), dialogo.edtRecibo->text());
        // Once the reloaded row has a receipt, AtualizarControles hides the link that led here.
        Reatualizar();
        Resultado(r.Painel);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

void TMontarEnvioNfeV2::btnDanfeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    ImprimirDanfeV2(InteiroDaLinha(qryPesquisa, "NUMINT"), CampoDaLinha(qryPesquisa, "Tabela").trimmed(), CampoDaLinha(qryPesquisa, "Contigência").trimmed(),
                    CampoDaLinha(qryPesquisa, "TIPO"));
}

// Identifies the document by NUMINT and table, not by ID_DADOSNFE20 as the sending steps do. The
// branch comes from the edit box and not from qryFilial.
void TMontarEnvioNfeV2::lblConferirDANFEClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    PedidoDaConferenciaV2 p;
    p.Numint = InteiroDaLinha(qryPesquisa, "NUMINT");
    p.Tabela = CampoDaLinha(qryPesquisa, "Tabela").trimmed();
    p.Tipo = CampoDaLinha(qryPesquisa, "TIPO");
    p.Serie = CampoDaLinha(qryPesquisa, "SERDOC");
    p.Filial = edtFilial->text().trimmed();
    ConferirDanfeV2(p);
}

// Composes a message for the note's client, lets the operator change it and sends it. The panes
// are appended to in two steps, so the final text shows the start line followed by the outcome.
void TMontarEnvioNfeV2::lblEmailXMLClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    EmailDaNotaV2 email;
    {
        // The braces end the wait object before the dialog opens; a second one is created for the
        // sending itself.
        TAmpulheta ampulheta;
        try {
            email = MontarEmailV2(ModuloDados->Empresa, edtFilial->text().trimmed(), InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"),
                                  InteiroDaLinha(qryPesquisa, "CLIENTE"));
        } catch (const EErro &e) {
            MensagemErro(e.Mensagem());
            return;
        }
    }
    // the attachment is shown, never typed: only the note's own file goes
    TDadosEnvioNfeNfe dialogo(this, email.Anexo, email.Mensagem, email.Assunto, email.Cco, email.Para);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    // Recipients, subject and text are taken back from the dialog, while Anexo keeps the path
    // MontarEmailV2 supplied.
    email.Para = dialogo.edtPara->text().trimmed();
    email.Cco = dialogo.edtCC->text().trimmed();
    email.Assunto = dialogo.edtAssunto->text();
    email.Mensagem = dialogo.edtMensagem->toPlainText();
    TAmpulheta ampulheta;
    edtResultado->append(QStringLiteral("Enviando E-mail..."));
    const QString resultado = EnviarEmailV2(ModuloDados->Empresa, email, OpcoesDoEmail);
    edtResultado->append(resultado);
    edtResultadoLog->appendPlainText(resultado);
}

void TMontarEnvioNfeV2::btnAssinarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    TAmpulheta ampulheta;
    Resultado({});
    PedidoDoEnvioV2 p;
    p.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    p.SiglaDaFilial = CampoDaLinha(qryFilial, "siglaWS");
    // Only the certificate is filled in, without going through Contexto, so signing works even if
    // the branch's environment is undefined. For that reason the certificate has to be opened
    // explicitly below.
    p.Contexto.Certificado = edtCertificado->text();
    p.PastaDasAssinadas = CampoDaLinha(qryFilial, "DiretórioAssinadas20");
    AbrirCertificadoDaFilial();
    const ResultadoDoEnvioV2 r = AssinarNfeV2(ModuloDados->Empresa, *ObjetoNFeUtil2G(), p);
    Reatualizar();
    if (!r.Recusa.isEmpty()) {
        MensagemErro(r.Recusa);
        return;
    }
    Resultado(r.Painel);
    if (!r.Erro.isEmpty())
        MensagemErro(r.Erro);
}

void TMontarEnvioNfeV2::btnValidarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    const ResultadoDoEnvioV2 r = ValidarNfeV2(ModuloDados->Empresa, InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"));
    Reatualizar();
    // The findings are joined with line breaks into a single entry, so two findings "a" and "b"
    // reach the panes as one text of two lines.
    Resultado({r.Painel.join(u'\n')});
}

// Opens a new desk under the main window. The constructor raises an error if there is no database
// connection or the service component can't be created, and then no form is shown. Closing the
// form deletes it, so no pointer is kept here.
void AbrirMontarEnvioNfeV2()
{
    MostrarForm(new TMontarEnvioNfeV2(ui::mainWindow()));
}

} // namespace nfe::v2
