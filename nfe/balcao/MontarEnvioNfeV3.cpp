/*
 * Builds the desk window where an operator lists one branch's documents and takes the selected one
 * through generation, sending, cancellation and the related services, as NF-e or, when
 * `balcao.NFCe` is set, as NFC-e. Opening the branch dataset fills `balcao` with counters and
 * folders, and the selected row then decides which controls are enabled. Generation works from
 * `balcao` and a copy of the row, so the emission type has to be set there first. The steps that
 * call the service build one request from the row, the branch, the certificate and the proxy, then
 * refresh the list before showing their outcome. Sending regenerates the note first and goes on
 * only if that succeeded.
 */
#include "nfe/balcao/MontarEnvioNfeV3.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "nfe/impressao/ConferenciaDoDanfe.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/impressao/EmailDaNota.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "nfe/balcao/ListaDeDocumentos.h"
#include "nfe/geracao/ValidacaoDaNota.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/EnvioDaNota.h"
#include "nfe/servico/EventosDaNota.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "nfe/servico/StatusEContingencia.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "nfe/DialogosNfe.h"
#include "platform/ui/Modal.h"
#include "nfe/servico/ServicoNFe.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "platform/settings/IniFile.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "tributos/Tabelas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace nfe {

namespace {

// The states are one comma-separated text without spaces, because both readers split it at the
// comma and use the pieces as they come; a space after a comma would stop that state from
// matching.
struct ServicoDoEstado {
    const char *Estados;
    const char *Sigla; // empty: the state's own code
};
// Read by the branch's SQL and by `SiglaDoServico`, so a change here reaches both. Both take the
// first row that matches, so a state belongs in one row. A state found in none gives null in the
// SQL and an empty text in the function.
const ServicoDoEstado kServicos[] = {
    {"CE,ES,MA,PA,PI,RN", "SVAN"},
    {"AC,AL,AP,DF,MS,PB,RJ,RO,RR,SC,SE,TO", "SVRS"},
    {"AM,GO,MG,MT,PE,RS", ""},
    {"BA", "BA3"},
    {"SP", "SP3"},
    {"PR", "PR3"},
};

// The branch's own columns plus those derived for the service: the CNPJ, the state's numeric code,
// the service acronym, one LOCAL and the Simples Nacional flag. The two long `case` expressions
// are generated from the tables, so SQL and C++ share one source. The branch itself goes in as the
// parameter `:Filial`.
QString SqlDaFilial()
{
    // Gives one `when` for each state, such as `when 'SP' then 35`. There is no `else`, so a state
    // that is not in the table leaves `cUF` null.
    QString uf = QStringLiteral("case upper(f.ESTADO)");
    for (const tributos::UnidadeFederativa &u : tributos::UnidadesFederativas)
        uf += QStringLiteral(" when '%1' then %2").arg(QString::fromLatin1(u.Sigla)).arg(u.CodigoIBGE);
    uf += QStringLiteral(" end");
    QString sigla = QStringLiteral("case");
    for (const ServicoDoEstado &s : kServicos) {
        QStringList estados;
        for (const QString &e : QString::fromLatin1(s.Estados).split(u','))
            estados << u'\'' + e + u'\'';
        // The row of SP becomes `when upper(f.ESTADO) in ('SP') then 'SP3'`. A row with an empty
        // acronym, such as that of MG, returns `upper(f.ESTADO)` instead, which is 'MG'. Both
        // arguments go in with a single call, so text already inserted is not searched for markers
        // again.
        sigla += QStringLiteral(" when upper(f.ESTADO) in (%1) then %2")
                     .arg(estados.join(u','), *s.Sigla ? u'\'' + QString::fromLatin1(s.Sigla) + u'\'' : QStringLiteral("upper(f.ESTADO)"));
    }
    sigla += QStringLiteral(" end");
    // A null CNPJ root is taken from the first eight characters of the company's CGC, and the
    // establishment part is appended to it. `min(LOCAL)` keeps the join at one row per branch;
    // being an inner join, it also returns nothing for a branch without a LOCAL, and the callers
    // then treat the branch as not found.
    return QStringLiteral("select f.*, coalesce(f.RaizCNPJ, (select max(substring(p.CGC, 1, 8)) from PEMPRESA p)) + coalesce(f.ESTAB, '') as CNPJ, ")
           + uf + QStringLiteral(" as cUF, ") + sigla
           + QStringLiteral(" as siglaWS, lo.LOCAL as local, case when f.TipoSimplesNacional in ('2', '3') then 'S' else 'N' end as eSimplesNacional "
                            "from FILIAL f inner join (select FILIAL, min(LOCAL) as LOCAL from LOCAL group by FILIAL) lo on lo.FILIAL = f.FILIAL "
                            "where f.FILIAL = :Filial");
}


// A column the dataset does not have gives an empty text instead of an error, so a caller cannot
// tell a missing column from an empty one. The name is read as UTF-8 because many of the column
// names carry accents.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString() : QString();
}

} // namespace

// The C++ counterpart of the `siglaWS` column, with the spaces trimmed as well: " mg " gives "MG",
// the state's own code, and "sp" gives "SP3". An unknown or empty state gives an empty text.
QString SiglaDoServico(const QString &uf)
{
    const QString e = uf.trimmed().toUpper();
    for (const ServicoDoEstado &s : kServicos)
        if (QString::fromLatin1(s.Estados).split(u',').contains(e))
            return *s.Sigla ? QString::fromLatin1(s.Sigla) : e;
    return {};
}

// The order here matters: the connection and the component are checked before a widget is made,
// the datasets are set up before the branches are loaded, and the state of the controls is worked
// out at the end, when the widgets, handlers and remembered options are in place. An exception on
// the way leaves no window behind.
TMontarEnvioNfeV3::TMontarEnvioNfeV3(QWidget *dono, bool nfce, std::unique_ptr<TSolicitante> solicitante)
    : TBalcaoDoLote(dono, false, std::move(solicitante))
{
    // The datasets set up below take their connections from `ModuloDados` by address, so it has to
    // exist before them.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioNfeV3"));
    // Closing the window deletes it, so whoever opens it must not keep the pointer for later use
    // or delete it after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before anything reads it: the loading of the branch, the list's parameters, the captions
    // and the service requests choose between the two models by this flag. Nothing in the window
    // changes it afterwards.
    balcao.NFCe = nfce;
    // the component first: without it the desk does not open
    ServicoNFe &servico = CriarObjetoNFeUtil2G();
    setWindowTitle((nfce ? QString::fromUtf8("Geração de Nota Fiscal a Consumidor Eletrônica V4.00 - DLL Versão ")
                         : QString::fromUtf8("Geração de Nota Fiscal Eletrônica V4.00 - DLL Versão "))
                   + servico.Versao());

    auto *coluna = new QVBoxLayout(this);
    const CabecalhoDoBalcao cabecalho = MontarCabecalho(coluna, 4, 3);
    QGridLayout *esquerda = cabecalho.Esquerda;
    cbxFilial = cabecalho.Filiais;
    btnPesquisar = cabecalho.Pesquisar;
    btnFiltrar = cabecalho.Filtrar;
    cbxHorarioDeVerao = new QCheckBox(QString::fromUtf8("Horário de verão"), this);
    cbxHorarioDeVerao->setObjectName(QStringLiteral("cbxHorarioDeVerao"));
    esquerda->addWidget(cbxHorarioDeVerao, 0, 3);
    setTabOrder(edtAte, cbxHorarioDeVerao);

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
    // A note's number has at most nine digits. `setValue` clamps to this range, so the box may
    // show something other than the counter, while `balcao` keeps the counter as it was read.
    edtPriNota->setRange(0, 999999999);
    edtPriNota->setEnabled(false);
    auto *rotuloPriNota = new QLabel(QStringLiteral("Primeira nota:"), this);
    rotuloPriNota->setBuddy(edtPriNota);
    // a click lands on the box's caption, not on an empty stretch of the cell
    for (QCheckBox *c : {cbxHorarioDeVerao, cbxProxy, cbxRegistro})
        c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    esquerda->addWidget(cbxProxy, 3, 0);
    esquerda->addWidget(cbxRegistro, 3, 1);
    esquerda->addWidget(rotuloPriNota, 3, 2);
    esquerda->addWidget(edtPriNota, 3, 3);
    // the header's commands after the desk's own rows in the tab order, as the window was designed
    for (const auto &[a, b] : {std::pair<QWidget *, QWidget *>{edtPriNota, btnPesquisar}, {btnPesquisar, btnFiltrar}, {btnFiltrar, memFiltro}})
        setTabOrder(a, b);

    QHBoxLayout *linhaResultado = MontarListaEResultado(coluna, ColunasDaGrade());
    lblHomologacao = new QLabel(QString::fromUtf8("GERAÇÃO EM AMBIENTE DE HOMOLOGAÇÃO"), this);
    lblHomologacao->setObjectName(QStringLiteral("lblHomologacao"));
    lblHomologacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Stays hidden until `IndicarAmbiente` finds the branch in the test environment.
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
    btnGerarCCe = botao("btnGerarCCe", QString::fromUtf8("Carta de Correção"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar NFe"));
    btnInutizacao = botao("btnInutizacao", QString::fromUtf8("Inutilização"));
    btnListarGrid = botao("btnListarGrid", QStringLiteral("Listar..."));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    btnAssinar = botao("btnAssinar", QStringLiteral("Assinar"));
    btnValidar = botao("btnValidar", QStringLiteral("Validar"));
    // Hidden but still created: the connections below refer to the three of them, and
    // `IndicarAmbiente` colours the search button along with its neighbours.
    for (QPushButton *b : {btnBuscaResultado, btnAssinar, btnValidar})
        b->hide();
    auto *comandos = new QHBoxLayout;
    for (QPushButton *b : {btnGerar, btnContigencia, btnEnviar, btnBuscaResultado, btnConsultarNFe, btnDanfe, btnGerarCCe, btnCancelar,
                           btnInutizacao, btnAssinar, btnValidar, btnListarGrid})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnFechar);
    coluna->addLayout(comandos);

    lblConsultaStatus = LigacaoDoBalcao(this, "lblConsultaStatus", QString::fromUtf8("Status Serviço UF"));
    lblStatusSCAN = LigacaoDoBalcao(this, "lblStatusSCAN", QString::fromUtf8("Status Serviço SVC-AN"));
    lblConferirDANFE = LigacaoDoBalcao(this, "lblConferirDANFE", QString::fromUtf8("Pré-visualizar DANFE"));
    lblConferirDANFENFCe = LigacaoDoBalcao(this, "lblConferirDANFENFCe", QString::fromUtf8("Pré-visualizar DANFE"));
    lblEmailXML = LigacaoDoBalcao(this, "lblEmailXML", QStringLiteral("Enviar E-mail NF-e"));
    lblMontarProcNFe = LigacaoDoBalcao(this, "lblMontarProcNFe", QStringLiteral("Gerar procNFe"));
    lblAjusteDuplicidade = LigacaoDoBalcao(this, "lblAjusteDuplicidade", QStringLiteral("Ajuste do Recibo"));
    lblImprimirCCe = LigacaoDoBalcao(this, "lblImprimirCCe", QString::fromUtf8("Imprimir Carta de Correção"));
    lblAjusteDuplicidade->hide();
    auto *ligacoes = new QHBoxLayout;
    for (QLabel *l : {lblConsultaStatus, lblStatusSCAN, lblConferirDANFE, lblConferirDANFENFCe, lblEmailXML, lblMontarProcNFe, lblAjusteDuplicidade,
                      lblImprimirCCe})
        ligacoes->addWidget(l);
    ligacoes->addStretch();
    coluna->addLayout(ligacoes);
    // The NFC-e window goes without the correction letter, its printing, the e-mail and the SVC-AN
    // status. The two preview links carry the same caption, so exactly one of them is left
    // visible; they differ in the model handed to the preview.
    if (nfce)
        for (QWidget *w : std::initializer_list<QWidget *>{lblImprimirCCe, btnGerarCCe, lblEmailXML, lblStatusSCAN, lblConferirDANFE})
            w->hide();
    else
        lblConferirDANFENFCe->hide();

    // The datasets of the branch and of the series counters.
    qryFilial.setConnection(&ModuloDados->EmpresaAdm);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setCommandTimeout(0);
    // The text is built once; later openings change only the value of `:Filial`. A change to the
    // derived columns must keep the names `siglaWS`, `cUF`, `CNPJ` and `local`, which the requests
    // below read by name.
    qryFilial.setSql(SqlDaFilial());
    // Reopening the branch is enough to renew `balcao`: the handlers call `ReabrirFilial` and rely
    // on this hook to reload the counters, folders and proxy.
    qryFilial.afterOpen.set([this](db::Dataset &) { CarregarFilial(); });
    qryNumSerie.setConnection(&ModuloDados->EmpresaAdm);
    qryNumSerie.setLockType(db::LockType::ReadOnly);
    // The next number kept for one branch and one series. It stays closed here;
    // `AtualizarControles` sets both parameters and opens it for the selected row.
    qryNumSerie.setSql(QString::fromUtf8("select [PrxNúmeroNFE] from [NumeraçãoPorSérie] where FILIAL = :Filial and [Série] = :Serie"));

    CarregarFiliaisEPeriodo(cbxFilial);

    // The name goes in as plain text and does not follow a renamed method, so the two have to be
    // changed together.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // `activated` comes from the operator's choice and not from changes made in code. Setting the
    // text of the branch field does not emit `editingFinished`, which is why its handler is called
    // outright here.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TMontarEnvioNfeV3::cbxFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                edtFilialExit();
            }));
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TMontarEnvioNfeV3::edtFilialExit", [this] { edtFilialExit(); }));
    // `clicked` is used and not `toggled`, so `setChecked` in code does not run these handlers.
    // `cbxProxyClick` depends on this: it unchecks its own box and would otherwise be entered
    // again.
    connect(cbxProxy, &QCheckBox::clicked, this, protegido("TMontarEnvioNfeV3::cbxProxyClick", [this] { cbxProxyClick(); }));
    connect(cbxRegistro, &QCheckBox::clicked, this, protegido("TMontarEnvioNfeV3::cbxRegistroClick", [this] { cbxRegistroClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnGerarClick", [this] { btnGerarClick(); }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // A title without a field arrives as null and leaves the list in its present order.
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this, protegido("TMontarEnvioNfeV3::grdDocumentosTitleButtonClick", [this](db::Field *f) {
                if (f)
                    grdDocumentosTitleClick(f->fieldName());
            }));
    connect(btnEnviar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnEnviarClick", [this] { btnEnviarClick(); }));
    connect(btnBuscaResultado, &QPushButton::clicked, this,
            protegido("TMontarEnvioNfeV3::btnBuscaResultadoClick", [this] { btnBuscaResultadoClick(); }));
    connect(btnConsultarNFe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnConsultarNFeClick", [this] { btnConsultarNFeClick(); }));
    connect(btnAssinar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnAssinarClick", [this] { btnAssinarClick(); }));
    connect(btnValidar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnValidarClick", [this] { btnValidarClick(); }));
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV3::lblCertificadoClick", [this] { lblCertificadoClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnCancelarClick", [this] { btnCancelarClick(); }));
    connect(btnGerarCCe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnGerarCCeClick", [this] { btnGerarCCeClick(); }));
    connect(btnInutizacao, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnInutizacaoClick", [this] { btnInutizacaoClick(); }));
    connect(btnContigencia, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnContigenciaClick", [this] { btnContigenciaClick(); }));
    // This link and the next share one handler; the flag chooses the state's own service or
    // SVC-AN.
    connect(lblConsultaStatus, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV3::lblConsultaStatusClick", [this] { lblConsultaStatusClick(false); }));
    connect(lblStatusSCAN, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV3::lblConsultaStatusClick", [this] { lblConsultaStatusClick(true); }));
    connect(lblMontarProcNFe, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV3::lblMontarProcNFeClick", [this] { lblMontarProcNFeClick(); }));
    connect(lblAjusteDuplicidade, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV3::lblAjusteDuplicidadeClick", [this] { lblAjusteDuplicidadeClick(); }));
    // The DANFE of the selected note, its window preset for it.
    connect(btnDanfe, &QPushButton::clicked, this, protegido("TMontarEnvioNfeV3::btnDanfeClick", [this] {
                // Without a row there is nothing to print. The two printing functions take the
                // same four arguments, so the model selects just the function.
                if (qryPesquisa.isEmpty())
                    return;
                (NFCe() ? nfe::ImprimirDanfeNFCe : nfe::ImprimirDanfeV3)(qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asLargeInt(),
                                     qryPesquisa.fieldByName(QStringLiteral("Tabela")).asString().trimmed(),
                                     qryPesquisa.fieldByName(QString::fromUtf8("Contigência")).asString().trimmed(),
                                     qryPesquisa.fieldByName(QStringLiteral("TIPO")).asString());
            }));
    // The correction letter of the selected note.
    connect(lblImprimirCCe, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV3::lblImprimirCCeClick", [this] {
                if (qryPesquisa.isEmpty())
                    return;
                nfe::ImprimirDanfeCC(qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asLargeInt(),
                                     qryPesquisa.fieldByName(QStringLiteral("Tabela")).asString().trimmed(),
                                     qryPesquisa.fieldByName(QString::fromUtf8("Contigência")).asString().trimmed(),
                                     qryPesquisa.fieldByName(QStringLiteral("TIPO")).asString());
            }));
    // The DANFE of the selected note before it is sent, on the proof model.
    const auto conferir = [this](bool nfce) {
        // The model is an argument here and not taken from `balcao`, so each of the two links
        // fixes its own. The lambda is copied into both handlers and needs nothing but `this`.
        if (qryPesquisa.isEmpty())
            return;
        nfe::ConferirDanfe(qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asLargeInt(),
                           qryPesquisa.fieldByName(QStringLiteral("Tabela")).asString().trimmed(),
                           qryPesquisa.fieldByName(QStringLiteral("TIPO")).asString(), nfce);
    };
    connect(lblConferirDANFE, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV3::lblConferirDANFEClick", [conferir] { conferir(false); }));
    connect(lblConferirDANFENFCe, &QLabel::linkActivated, this,
            protegido("TMontarEnvioNfeV3::lblConferirDANFENFCeClick", [conferir] { conferir(true); }));
    // The authorised XML and the DANFE in PDF mailed to the note's recipient.
    connect(lblEmailXML, &QLabel::linkActivated, this, protegido("TMontarEnvioNfeV3::lblEmailXMLClick", [this] {
                if (qryPesquisa.isEmpty())
                    return;
                TAmpulheta ampulheta;
                Resultado({});
                const QString filial = edtFilial->text().trimmed();
                // The draft is composed first and then offered for editing; `InteiroDaLinha`
                // supplies the note's record and the client from the selected row.
                nfe::TEmailDaNota email = nfe::MontarEmailDaNota(ModuloDados->Empresa, filial, InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20"),
                                                                 InteiroDaLinha(qryPesquisa, "CLIENTE"));
                // The attachments are shown as the XML's path and the PDF's name with a semicolon
                // between them. The PDF is named from the note's key at this point; drawing it is
                // left to the callback given to the sending.
                TDadosEnvioNfeNfe dialogo(this, email.ArquivoXml + u';' + nfe::NomeDoPdfDaNota(email.Chave), email.Mensagem,
                                          email.Assunto, email.Cco, email.Para);
                if (ui::runModal(&dialogo) != QDialog::Accepted)
                    return;
                // The recipient, the copy, the subject and the text come back from the dialog as
                // edited. The attachments are not read back, so they stay as the draft had them.
                email.Para = dialogo.edtPara->text().trimmed();
                email.Cco = dialogo.edtCC->text().trimmed();
                email.Assunto = dialogo.edtAssunto->text();
                email.Mensagem = dialogo.edtMensagem->toPlainText();
                Resultado({QStringLiteral("Enviando E-mail...")});
                // The row's keys are copied before the sending, because the callback that draws
                // the PDF uses them by reference while the call runs.
                const qint64 numint = qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
                const QString tabela = qryPesquisa.fieldByName(QStringLiteral("Tabela")).asString().trimmed();
                const QString tipo = qryPesquisa.fieldByName(QStringLiteral("TIPO")).asString();
                try {
                    nfe::EnviarEmailDaNota(ModuloDados->Empresa, email, [&](const QString &pdf) { nfe::GerarPdfDoDanfe(numint, tabela, tipo, pdf); },
                                           OpcoesDoEmail);
                } catch (const EErro &e) {
                    // The message replaces the "sending" text on the panel, and the exception then
                    // goes on to the wrapper around the handler, so the failure is not swallowed
                    // here.
                    Resultado({e.Mensagem()});
                    throw;
                }
                Resultado({QStringLiteral("E-mail enviado para ") + email.Para});
            }));

    // The validating builder is made anew at each call, so it works with the branch typed at the
    // moment of generation and not with the one present when the window opened.
    Chamadas.Montar = [this](const PedidoDeXmlNfe &p) {
        return MontadorComValidacao({balcao.NFCe, edtFilial->text().trimmed(), {}})(p);
    };
    Chamadas.Preparar = [](const QString &xml) { return ObjetoNFeUtil2G()->PrepararXML(xml); };
    // Writes the value that `CarregarFilial` reads when numbering is kept per station, so both
    // must use the same name. The narrowing to `int` holds for a nine-digit number: 999999999 is
    // below 2147483647.
    Chamadas.GravarPrimeiraNFE = [](qint64 n) {
        TRegistro r;
        r.Abrir();
        r.GravarInteiro(QStringLiteral("PrimeiraNFE"), int(n));
    };

    LigarListaEMemorias({edtFilial, edtCertificado});
    // The key comes from the object's name, for example "cbxProxy.Checked", so renaming the widget
    // also loses the option stored under the old name. The lambdas copy the pointer `c`, since the
    // loop variable is gone by the time they run.
    for (QCheckBox *c : {cbxRegistro, cbxProxy, cbxHorarioDeVerao})
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool b) { c->setChecked(b); });
    LerOpcoesDoOperador();
    // Called outright because a box checked in code emits no `clicked`, so nothing else would
    // bring the controls in line with it.
    AtualizarControles();
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

// The list is disconnected in this body, while this class's members still exist. By the time the
// base's destructor runs they are gone, and calls to virtual methods no longer reach this class.
TMontarEnvioNfeV3::~TMontarEnvioNfeV3()
{
    DesligarLista();
}

// Runs after each opening of the branch and renews `balcao`. The first number comes from one of
// three places: the branch's NFC-e counter, the branch's NF-e counter with the company's parameter
// behind it, or the station's registry. Each path also has an answer for a branch that was not
// found.
void TMontarEnvioNfeV3::CarregarFilial()
{
    balcao.Filial = edtFilial->text().trimmed();
    // Off unless the company's parameters have the column. Once it is there, any text other than
    // exactly "N" turns it on, an empty one included.
    balcao.NumeracaoPorEstacao = false;
    if (ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GravarNumeracaoNFPorEstacao")))
            balcao.NumeracaoPorEstacao = f->asString() != u"N";
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    qint64 primeira = 0;
    // NFC-e takes the branch's counter even when numbering is per station, and starts at 1 if it
    // is null. NF-e falls back from the branch to the company's parameters, and stays at 0 if
    // neither is open. Only an NF-e desk numbering per station reads the registry.
    if (!balcao.NumeracaoPorEstacao || balcao.NFCe) {
        if (balcao.NFCe)
            primeira = temFilial && !qryFilial.fieldByName(QStringLiteral("NumeroNFCe")).isNull() ? InteiroDaLinha(qryFilial, "NumeroNFCe") : 1;
        else if (temFilial && !qryFilial.fieldByName(QStringLiteral("NumeroNFE")).isNull())
            primeira = InteiroDaLinha(qryFilial, "NumeroNFE");
        else if (ModuloDados->ParametrosEmpresa.isActive())
            primeira = InteiroDaLinha(ModuloDados->ParametrosEmpresa, "NumeroNFE");
    } else {
        TRegistro r;
        r.Abrir();
        primeira = r.LerInteiro(QStringLiteral("PrimeiraNFE"));
    }
    edtPriNota->setValue(int(primeira));
    // Kept apart from the box, because `AtualizarControles` may put a series' number there and
    // needs this one to return to when the next row's series has no counter.
    balcao.ContadorDaFilial = primeira;
    balcao.ContadorSCAN = temFilial ? InteiroDaLinha(qryFilial, "NumeroNFESCAN") : 0;
    balcao.SerieSCAN = temFilial ? Texto(qryFilial, "SerieNFESCAN") : QString();
    balcao.PastaDaGeracao = temFilial ? Texto(qryFilial, balcao.NFCe ? "DiretórioNãoAssinadosNFCe" : "DiretórioNãoAssinadas20") : QString();
    // The three fields are cleared together, so that nothing from an earlier branch or an earlier
    // use of the proxy goes into later requests.
    if (!cbxProxy->isChecked() || !temFilial) {
        ProxyEndereco.clear();
        ProxyUsuario.clear();
        ProxySenha.clear();
    } else {
        // Address and port travel as one text: the server "proxy" and the port 3128 give
        // "proxy:3128".
        ProxyEndereco = Texto(qryFilial, "ServidorProxy") + u':' + Texto(qryFilial, "PortaProxy");
        ProxyUsuario = Texto(qryFilial, "UsuárioProxy");
        // kept enciphered in the branch: read only as the transmission needs it
        ProxySenha = LerSegredoDaFilial(ModuloDados->Empresa, balcao.Filial, QStringLiteral("SenhaProxy"));
    }
}

// Makes the environment visible: red and a label for homologation, blue for the rest. It reads the
// open branch dataset and does not open it, so it has to follow `ReabrirFilial`.
void TMontarEnvioNfeV3::IndicarAmbiente()
{
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    // Without a branch row this yields false and the window shows blue, unlike the service
    // request, which then falls back to homologation.
    const bool homologacao = temFilial && Texto(qryFilial, balcao.NFCe ? "AmbienteNFCe" : "AmbienteNFe20").trimmed() == u"2";
    lblHomologacao->setVisible(homologacao);
    const QString cor = homologacao ? QStringLiteral("color: red") : QStringLiteral("color: blue");
    for (QPushButton *b : {btnGerar, btnContigencia, btnEnviar, btnBuscaResultado})
        b->setStyleSheet(cor);
}

// The branch comes first: its opening renews `balcao`, and both the environment and the search
// depend on the branch now typed. An empty column name asks for the list's default order.
void TMontarEnvioNfeV3::edtFilialExit()
{
    TAmpulheta ampulheta;
    ReabrirFilial();
    IndicarAmbiente();
    Pesquisar(QString());
}

// Reopening the branch makes `CarregarFilial` read the box's new state and fill or clear the proxy
// fields. If the server or the port is null, the box is cleared and the branch opened a second
// time, so the half-filled address is dropped as well. Without a branch row there is nothing to
// check and the box keeps its state.
void TMontarEnvioNfeV3::cbxProxyClick()
{
    ReabrirFilial();
    if (cbxProxy->isChecked() && qryFilial.isActive() && !qryFilial.isEmpty()
        && (qryFilial.fieldByName(QStringLiteral("ServidorProxy")).isNull() || qryFilial.fieldByName(QStringLiteral("PortaProxy")).isNull())) {
        MensagemErro(QStringLiteral("Os campos Servidor e Porta do Proxy devem estar preenchidos na tabela Filial"));
        cbxProxy->setChecked(false);
        ReabrirFilial();
    }
}

// Whether notes are to be numbered is one of the inputs of the enabling rule, so the controls are
// worked out again.
void TMontarEnvioNfeV3::cbxRegistroClick()
{
    AtualizarControles();
}

// The rule knows its controls by object name, so the names given in the constructor are keys: a
// renamed widget gives null here, and the rule then passes over it without a message.
QWidget *TMontarEnvioNfeV3::ControleDaRegra(const QString &nome) const
{
    return findChild<QWidget *>(nome);
}

// A copy of the current row, which stays as it was when the list is refreshed or moved. Callers
// that decide on the state call `Reatualizar` first and take the copy afterwards. Without a row
// the result keeps its default values.
LinhaDaLista TMontarEnvioNfeV3::LinhaSelecionada() const
{
    LinhaDaLista l;
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return l;
    l.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
    l.NUMDOC = InteiroDaLinha(qryPesquisa, "NUMDOC");
    l.SERDOC = Texto(qryPesquisa, "SERDOC");
    l.Tabela = Texto(qryPesquisa, "Tabela");
    l.Tipo = Texto(qryPesquisa, "TIPO");
    l.ComplementoRetornoDeVenda = Texto(qryPesquisa, "ComplementoRetornoDeVenda") == u"S";
    l.StatusInterno = qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value();
    l.Contigencia = Texto(qryPesquisa, "Contigência");
    return l;
}

// Gathers the row's state, settles which counter the box shows and applies the enabling rule. It
// changes `balcao` as well as the widgets, so the series counter used by a generation belongs to
// the row for which this last ran.
void TMontarEnvioNfeV3::AtualizarControles()
{
    const bool ha = qryPesquisa.isActive() && !qryPesquisa.isEmpty();
    LinhaDoBalcao linha;
    if (ha) {
        linha.StatusInterno = qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value();
        linha.Contigencia = Texto(qryPesquisa, "Contigência");
        linha.NUMDOC = InteiroDaLinha(qryPesquisa, "NUMDOC");
        linha.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
        linha.CCeNumeroCorrecao = int(InteiroDaLinha(qryPesquisa, "CCeNumeroCorreção"));
    }
    // the series' own counter, shown as the first note when there is one
    balcao.ContadorDaSerie = 0;
    // If series 2 has its own counter at 150, the box and `ContadorDaSerie` both become 150. If
    // the series has no record, `ContadorDaSerie` stays 0 and the box returns to the branch's
    // counter. NFC-e skips this and keeps the branch's number.
    if (ha && !balcao.NFCe && !qryPesquisa.fieldByName(QStringLiteral("SERDOC")).isNull()) {
        // Closed before the parameters change, so that the opening below runs the query again for
        // the new series.
        qryNumSerie.close();
        qryNumSerie.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
        qryNumSerie.paramByName(QStringLiteral("Serie")).setValue(Texto(qryPesquisa, "SERDOC").trimmed());
        qryNumSerie.open();
        if (!qryNumSerie.isEmpty()) {
            balcao.ContadorDaSerie = InteiroDaLinha(qryNumSerie, "PrxNúmeroNFE");
            edtPriNota->setValue(int(balcao.ContadorDaSerie));
        } else {
            edtPriNota->setValue(int(balcao.ContadorDaFilial));
        }
    }
    const EstadoDosControles estado = RegraDeHabilitacao(linha, cbxRegistro->isChecked(), balcao.NFCe);
    // `Habilitado` runs parallel to `ControlesDaRegra`: the same index means the same control, so
    // both lists must keep one order. With no row the rule's answer is set aside and the numbering
    // box alone is enabled, since it applies to the notes to come and not to a row.
    for (qsizetype i = 0; i < ControlesDaRegra().size(); ++i)
        if (QWidget *w = ControleDaRegra(ControlesDaRegra().at(i)))
            w->setEnabled(ha ? estado.Habilitado.at(i) : (ControlesDaRegra().at(i) == u"cbxRegistro"));
}

// The field's name passes from here to the order clause, where it is checked against the list's
// columns.
void TMontarEnvioNfeV3::grdDocumentosTitleClick(const QString &campo)
{
    Pesquisar(campo);
}

// Inside this class the name hides the namespace's function `SqlDaLista()`, so a call without
// arguments would need `nfe::` in front of it.
QString TMontarEnvioNfeV3::SqlDaLista(const QString &condicao, const QString &ordem) const
{
    return SqlComFiltroEOrdem(condicao, ordem);
}

// A column's name cannot be a statement parameter and goes in as text, which is why the clause is
// built by the function that refuses unknown names.
QString TMontarEnvioNfeV3::OrdemDaLista(const QString &coluna) const
{
    return ClausulaDeOrdem(coluna);
}

// The base sets the parameters the desks share, and this adds the fiscal model: 65 for NFC-e and
// 55 for NF-e. With `vazia` the model is "00", which is neither of the two.
void TMontarEnvioNfeV3::ParametrosDaLista(db::Dataset &lista, bool vazia)
{
    TBalcaoDoLote::ParametrosDaLista(lista, vazia);
    lista.paramByName(QStringLiteral("ModFiscal")).setValue(vazia ? QStringLiteral("00") : balcao.NFCe ? QStringLiteral("65") : QStringLiteral("55"));
}

QString TMontarEnvioNfeV3::TituloDaListagem() const
{
    return QString::fromUtf8("Listagem de NFe a enviar: Prévia");
}

QString TMontarEnvioNfeV3::CondicaoDoFiltro(const QString &filtro)
{
    // the filter names the list's own columns; its values reach the text as quoted literals
    return MontarFiltroSQL(filtro, CamposDoFiltro());
}

void TMontarEnvioNfeV3::btnGerarClick()
{
    // Has to be set at each normal generation: `balcao` outlives the action, and an earlier
    // contingency may have left its own type there.
    balcao.TipoEmissao = QStringLiteral("1");
    Gerar(false);
}

// Generates the selected note and returns true only when `GerarNota` came back without an
// exception; the sending relies on that to stop. The caller sets `balcao.TipoEmissao` beforehand
// and, for contingency, the justification and the time too. Failures are reported here, so a
// caller that gets false has nothing to add.
bool TMontarEnvioNfeV3::Gerar(bool contingencia)
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    // Another desk may have moved the note since the list was read, so the row is refreshed before
    // it is copied and judged.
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
        const ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, balcao, linha, contingencia, Chamadas);
        // The branch is opened again because numbering may have moved its counter, and its opening
        // puts the new value in `balcao` for the next note.
        ReabrirFilial();
        Reatualizar();
        Resultado(r.Painel);
        return true;
    } catch (const ERecusaDaPreparacao &e) {
        // A refusal brings two texts: the details go to the panel and the summary to the message
        // box, which comes last so that the details are already in place behind it.
        Resultado(e.Painel);
        ReabrirFilial();
        Reatualizar();
        MensagemErro(e.Mensagem);
    } catch (const EAbort &) {
        // Passed on as it is, before the general branch below can turn it into an error message.
        throw;
    } catch (const std::exception &e) {
        // A failure also rereads the branch and the list, so the operator sees the stored counters
        // and state and not those from before the attempt.
        ReabrirFilial();
        Reatualizar();
        MensagemErro(QString::fromUtf8(e.what()));
    }
    return false;
}

// Collects what a service call needs from the row, the branch, the certificate field and the
// proxy. It is more than a reader: it also opens the branch's certificate and may throw over
// missing configuration, so it is best called inside the `try` that reports the step. Calls that
// need no QR code pass false, and an unconfigured NFC-e portal does not stop them.
PedidoDoPasso TMontarEnvioNfeV3::PedidoDoPassoSelecionado(bool comQrCode)
{
    PedidoDoPasso p;
    // the disablement works on the branch alone, with or without a row
    if (qryPesquisa.isActive() && !qryPesquisa.isEmpty()) {
        p.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
        p.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
        p.Tabela = Texto(qryPesquisa, "Tabela");
    }
    p.NFCe = balcao.NFCe;
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    p.SiglaDaFilial = temFilial ? Texto(qryFilial, "siglaWS") : QString();
    // With no branch row the environment falls back to 2, homologation, so a request without a
    // known branch does not point to production.
    p.Contexto.Ambiente = temFilial ? int(InteiroDaLinha(qryFilial, balcao.NFCe ? "AmbienteNFCe" : "AmbienteNFe20")) : 2;
    p.Contexto.Certificado = edtCertificado->text();
    p.Contexto.Proxy = {ProxyEndereco, ProxyUsuario, ProxySenha};
    p.PastaDasAutorizadas = temFilial ? Texto(qryFilial, balcao.NFCe ? "DiretórioAutorizadosNFCe" : "DiretórioAutorizadas20") : QString();
    if (balcao.NFCe && temFilial && comQrCode) {
        // the QR code's: the CSC enciphered in the branch, the state portal's hosts in the installation
        p.IdCSC = Texto(qryFilial, "TokenCSC");
        p.CSC = LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QStringLiteral("CSC"));
        const QString uf = Texto(qryFilial, "ESTADO").toUpper();
        // The hosts are looked up by state in the section "NFCe": for SP the keys are
        // "SP.Producao" and "SP.Homologacao".
        const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
        p.PortalNFCeProducao = ini.value(QStringLiteral("NFCe"), uf + QStringLiteral(".Producao")).trimmed();
        p.PortalNFCeHomologacao = ini.value(QStringLiteral("NFCe"), uf + QStringLiteral(".Homologacao")).trimmed();
        // Both hosts are required whichever environment is in use. The single `arg` fills the
        // three places of `%1` in the message.
        if (p.PortalNFCeProducao.isEmpty() || p.PortalNFCeHomologacao.isEmpty())
            throw EErro(QStringLiteral("Os endereços do portal da NFC-e de %1 não estão configurados na instalação ([NFCe] %1.Producao e %1.Homologacao).").arg(uf));
    }
    // Comes last, so a request refused for its configuration does not get as far as opening the
    // certificate.
    AbrirCertificadoDaFilial();
    return p;
}

// Both panels are replaced, not appended to. The warnings follow, so the full text is already set
// when the first message box appears.
void TMontarEnvioNfeV3::MostrarPasso(const ResultadoDoPasso &r)
{
    edtResultado->setPlainText(r.Painel.join(u'\n'));
    edtResultadoLog->setPlainText(r.Log.join(u'\n'));
    for (const QString &aviso : r.Avisos)
        MensagemAdvertencia(aviso);
}

// The step comes in as a function so that its request is built inside this `try`: a missing portal
// or a certificate that fails with `EErro` is reported just like a refusal by the step itself. The
// result is held while the list is refreshed and shown afterwards. Other exceptions pass through
// to the handler's wrapper.
template <typename Passo>
void TMontarEnvioNfeV3::ExecutarPasso(Passo &&passo)
{
    try {
        const ResultadoDoPasso r = passo();
        Reatualizar();
        MostrarPasso(r);
    } catch (const EErro &e) {
        // another desk moved the note: the list shows where it is now
        Reatualizar();
        MensagemErro(e.Mensagem());
    }
}

// Sends the selected note in three stages: the state is checked on a refreshed row, the note is
// generated again, and the transmission runs only if that generation returned true.
void TMontarEnvioNfeV3::btnEnviarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    const LinhaDaLista linha = LinhaSelecionada();
    const int status = StatusComoInteiro(linha.StatusInterno);
    // Only the internal states 1 and 3 may be sent. The list was refreshed just before, so a note
    // that another desk has already moved on is refused here.
    if (status != 1 && status != 3) {
        MensagemErro(QString::fromUtf8(kEnvioNaoPermitido));
        return;
    }
    TAmpulheta ampulheta;
    // Every send first rebuilds the note from the current data; a refused rebuild stops here,
    // so an older text is never sent; a note generated in contingency is rebuilt in it again.
    if (!GeradaEmContingencia(linha.Contigencia)) {
        balcao.TipoEmissao = QStringLiteral("1");
        if (!Gerar(false))
            return;
    } else if (!Contingencia()) {
        return;
    }
    Resultado({});
    // The request is built when the step runs, after the generation has refreshed the list, so it
    // carries the row as that generation left it and not the copy taken above.
    ExecutarPasso([this] { return EnviarNota(ModuloDados->Empresa, *ObjetoNFeUtil2G(), PedidoDoPassoSelecionado()); });
}

void TMontarEnvioNfeV3::btnBuscaResultadoClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    // States from 6 upwards are refused; 5, the one state that may be cancelled, can still be
    // searched.
    if (StatusComoInteiro(qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value()) >= 6) {
        MensagemErro(QString::fromUtf8(kBuscaNaoPermitida));
        return;
    }
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return BuscarResultado(ModuloDados->Empresa, *ObjetoNFeUtil2G(), PedidoDoPassoSelecionado()); });
}

void TMontarEnvioNfeV3::btnAssinarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    // The folder for signed files depends on the model. It goes beside the request, which is
    // filled with the folder for authorised files and not with this one. Without a branch row it
    // is empty.
    const QString pasta = temFilial ? Texto(qryFilial, balcao.NFCe ? "DiretórioAssinadosNFCe" : "DiretórioAssinadas20") : QString();
    ExecutarPasso([this, pasta] { return AssinarNota(ModuloDados->Empresa, *ObjetoNFeUtil2G(), PedidoDoPassoSelecionado(), pasta); });
}

void TMontarEnvioNfeV3::btnValidarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // No state is tested in this handler; the step works on the row as selected, and the list is
    // refreshed once it ends.
    ExecutarPasso([this] { return ValidarNota(ModuloDados->Empresa, *ObjetoNFeUtil2G(), PedidoDoPassoSelecionado()); });
}

// The choice ends up in the text field, and that text is what later requests carry as their
// certificate.
void TMontarEnvioNfeV3::lblCertificadoClick()
{
    EscolherCertificado(edtCertificado);
}

// Runs for a row in whatever state it is, since it tests none here. A state changed by the
// consultation shows when `ExecutarPasso` refreshes the list.
void TMontarEnvioNfeV3::btnConsultarNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    ExecutarPasso([this] { return ConsultarNota(ModuloDados->Empresa, *ObjetoNFeUtil2G(), PedidoDoPassoSelecionado()); });
}

// The checks come before the dialog and the costly request after it: the operator is not asked for
// a justification that would be refused, and the certificate is not opened for a dialog that may
// be abandoned.
void TMontarEnvioNfeV3::btnCancelarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Reatualizar();
    // State 5 is the only one that may be cancelled, and it is tested on the row just refreshed.
    if (StatusComoInteiro(qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).value()) != 5) {
        MensagemErro(QString::fromUtf8(kCancelamentoNaoPermitido));
        return;
    }
    TAmpulheta ampulheta;
    Resultado({});
    // This first request holds no more than the note's keys and the model, enough for the check
    // below. The complete one replaces it once the justification is given.
    PedidoDoEvento pedido;
    pedido.Passo.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    pedido.Passo.NUMINT = InteiroDaLinha(qryPesquisa, "NUMINT");
    pedido.Passo.Tabela = Texto(qryPesquisa, "Tabela");
    pedido.Passo.NFCe = balcao.NFCe;
    try {
        VerificarCancelamento(ModuloDados->Empresa, pedido.Passo);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    TJustificativaCancelamentoNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    pedido.Texto = dialogo.edtJustificativa->text();
    // `pedido` is taken by reference, which holds because `ExecutarPasso` runs the step before it
    // returns. The time comes from the server and not from the station's clock, together with the
    // desk's time zone.
    ExecutarPasso([this, &pedido] {
        pedido.Passo = PedidoDoPassoSelecionado(false);
        pedido.Agora = ModuloDados->ObterDataHoraServidor();
        pedido.Fuso = balcao.Fuso;
        return CancelarNota(ModuloDados->Empresa, *ObjetoNFeUtil2G(), pedido);
    });
}

void TMontarEnvioNfeV3::btnGerarCCeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    const qint64 id = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    // The next sequence number and the text to start from are read before the dialog. An error
    // here is outside `ExecutarPasso` and goes to the handler's wrapper.
    const ProximaCarta proxima = ProximaCartaDeCorrecao(ModuloDados->Empresa, id);
    TTextoCCeNfe dialogo(this, proxima.Texto, QString::number(proxima.Sequencia));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    PedidoDoEvento pedido;
    pedido.Texto = dialogo.edtTextoCorrecao->toPlainText();
    // The sequence sent is the one shown in the dialog; `proxima` is copied in and not looked up
    // again, so the operator's text goes out under the number that was displayed.
    ExecutarPasso([this, &pedido, proxima] {
        pedido.Passo = PedidoDoPassoSelecionado(false);
        pedido.Agora = ModuloDados->ObterDataHoraServidor();
        pedido.Fuso = balcao.Fuso;
        return EnviarCartaDeCorrecao(ModuloDados->Empresa, *ObjetoNFeUtil2G(), pedido, proxima.Sequencia);
    });
}

// Works on the branch and a range of numbers, so it needs no selected row. The dialog supplies the
// range, document, series, justification and date; the branch supplies the identification.
void TMontarEnvioNfeV3::btnInutizacaoClick()
{
    TAmpulheta ampulheta;
    Resultado({});
    TInutilizacaoNumeroNfe dialogo(this);
    dialogo.CarregarDocumentos();
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    PedidoDaInutilizacao p;
    p.NFCe = balcao.NFCe;
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    p.Filial = edtFilial->text().trimmed();
    // Without a branch row the branch's fields keep their default values, and the request still
    // goes on with the range from the dialog.
    if (temFilial) {
        p.Local = Texto(qryFilial, "local");
        p.SiglaDaFilial = Texto(qryFilial, "siglaWS");
        p.CodigoUF = Texto(qryFilial, "cUF");
        p.CNPJ = Texto(qryFilial, "CNPJ");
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
        // Built just for its context of environment, certificate and proxy, and for opening the
        // certificate. It stands inside the `try` so that an error in the configuration gets the
        // same message as a refusal.
        const PedidoDoPasso passo = PedidoDoPassoSelecionado(false);
        p.Contexto = passo.Contexto;
        r = InutilizarNumeros(ModuloDados->Empresa, ModuloDados->Geral, *ObjetoNFeUtil2G(), p);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    // There are two kinds of failure. One that is thrown ends above with a message. One reported
    // in `r.Erro` still has a panel worth reading, so that is shown before the error.
    Resultado(r.Painel);
    if (!r.Erro.isEmpty())
        MostrarException(this, EErro(r.Erro), QStringLiteral("TMontarEnvioNfeV3::btnInutizacaoClick"));
}

// The outcome is not needed here, since `Contingencia` reports its own refusals; the sending is
// the caller that uses it.
void TMontarEnvioNfeV3::btnContigenciaClick()
{
    Contingencia();
}

// Settles the kind of contingency and its justification, then generates the note with them. It
// returns true only if that generation succeeded, which lets the sending use it as its own first
// stage. A cancelled dialog or a refused question returns false without a further message.
bool TMontarEnvioNfeV3::Contingencia()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return false;
    Reatualizar();
    const LinhaDaLista linha = LinhaSelecionada();
    if (!ContingenciaPermitida(StatusComoInteiro(linha.StatusInterno), linha.NUMDOC, cbxRegistro->isChecked(), linha.Contigencia)) {
        MensagemErro(QString::fromUtf8(kContingenciaNaoPermitida));
        return false;
    }
    QString marca, justificativa;
    {
        // Read from the record because the copied row has no justification. The block ends the
        // dataset before the questions below wait for the operator. If there is no record, both
        // texts stay empty.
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
    // Type 1 means the note is not yet in contingency. An NFC-e then goes from 1 to 9 and is asked
    // about; a note whose mark already gives another type skips the question, since the one-way
    // step was taken earlier.
    int tipo = TipoDeEmissaoDaMarca(marca);
    const bool normal = tipo == 1;
    if (normal) {
        if (balcao.NFCe)
            tipo = 9;
        const QString pergunta = QString::fromUtf8(balcao.NFCe ? "Após ser gerado em contingência uma NFCe não poderá mais ser gerada de forma normal."
                                                                : "Após ser gerado em contingência uma NFe não poderá mais ser gerada de forma normal.") +
                                 QStringLiteral("\r\n") + QString::fromUtf8("Tem certeza que deseja gerar a NFe em contigência?");
        // The answer 6 alone goes on. At this point nothing has been written to `balcao`, so
        // stopping leaves it unchanged.
        if (MensagemPergunta(pergunta, 4 | 0x100) != 6)
            return false;
    }
    // A note already marked with a stored justification keeps the index of its mark and sees no
    // dialog. If the justification is empty the dialog opens, and the index is then taken from
    // there.
    int indice = IndiceDaMarca(marca);
    // A normal row's kind comes from the dialog, with the justification it may hold already.
    if (normal || justificativa.isEmpty()) {
        TJustificativaContigenciaNfe dialogo(this, justificativa, tipo);
        if (ui::runModal(&dialogo) != QDialog::Accepted)
            return false;
        justificativa = dialogo.edtJustificativa->text().trimmed();
        indice = balcao.NFCe ? 9 : dialogo.IndiceDoTipo();
    }
    // Repeated outside the dialog's branch so that an NFC-e which skipped the dialog also ends
    // with 9, whatever its mark gave.
    if (balcao.NFCe)
        indice = 9;
    // An index without an entry in the table gives null, and the attempt ends without generating.
    const TipoDeContingencia *escolhido = TipoDoIndice(indice);
    if (!escolhido)
        return false;
    // A kind that names a service of its own is tried only while that service answers as
    // operating; otherwise its reply goes to the panel and nothing is generated. Kinds with an
    // empty service skip the query.
    if (*escolhido->Servico) {
        TAmpulheta ampulheta;
        PedidoDoPasso p = PedidoDoPassoSelecionado(false);
        ContextoDoServico ctx = p.Contexto;
        ctx.Servico = QString::fromLatin1(escolhido->Servico);
        ctx.Versao = QStringLiteral("4.00");
        const Resposta r = ObjetoNFeUtil2G()->ConsultaStatus2G(ctx, Texto(qryFilial, "ESTADO"));
        if (!ServicoEmOperacao(r.Codigo)) {
            Resultado({r.Mensagem, r.Retorno});
            MensagemErro(QString::fromUtf8(kSvcInativo));
            return false;
        }
    }
    // Written only after the last check has passed, so an abandoned attempt does not leave a
    // contingency type for a later action. `Gerar` takes these three values from `balcao`, and the
    // time is the server's.
    balcao.TipoEmissao = QString::fromLatin1(escolhido->TipoEmissao);
    balcao.JustificativaContingencia = justificativa;
    balcao.DataHoraContingencia = ModuloDados->ObterDataHoraServidor();
    return Gerar(true);
}

// Asks whether a service is running. It depends on the branch and the certificate and not on a
// selected row, so it also works with an empty list.
void TMontarEnvioNfeV3::lblConsultaStatusClick(bool svcan)
{
    TAmpulheta ampulheta;
    Resultado({});
    const PedidoDoPasso p = PedidoDoPassoSelecionado(false);
    ContextoDoServico ctx = p.Contexto;
    // For NFC-e the service's name goes in lower case, so "SVRS" becomes "svrs"; for NF-e it stays
    // as the branch query gave it.
    ctx.Servico = svcan ? QStringLiteral("SVC-AN") : p.SiglaDaFilial;
    if (balcao.NFCe)
        ctx.Servico = ctx.Servico.toLower();
    ctx.Versao = QStringLiteral("4.00");
    const bool temFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    try {
        const Resposta r = ObjetoNFeUtil2G()->ConsultaStatus2G(ctx, temFilial ? Texto(qryFilial, "ESTADO") : QString());
        Resultado({r.Mensagem, r.Retorno});
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

// Puts the file together again from the record and the branch's folders. The request has no
// certificate or proxy and does not use the component, so it is shown directly and not run through
// `ExecutarPasso`; the list is not refreshed afterwards.
void TMontarEnvioNfeV3::lblMontarProcNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    PedidoDoProcNFe p;
    p.IdDadosNfe = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    p.NFCe = balcao.NFCe;
    if (qryFilial.isActive() && !qryFilial.isEmpty()) {
        // The flag looks at the NF-e folder for either model, while the two paths below follow the
        // model of the desk.
        p.TemPastaDasAutorizadasNFe = !qryFilial.fieldByName(QString::fromUtf8("DiretórioAutorizadas20")).isNull();
        p.PastaDasAutorizadas = Texto(qryFilial, balcao.NFCe ? "DiretórioAutorizadosNFCe" : "DiretórioAutorizadas20");
        p.PastaDasAssinadas = Texto(qryFilial, balcao.NFCe ? "DiretórioAssinadosNFCe" : "DiretórioAssinadas20");
    }
    try {
        MostrarPasso(RefazerProcNFe(ModuloDados->Empresa, p));
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    }
}

// Attaches the receipt typed by the operator to the selected note's record. An abandoned dialog
// leaves a line on the panel.
void TMontarEnvioNfeV3::lblAjusteDuplicidadeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    Resultado({});
    TAjusteDuplicidadeNfe dialogo(this);
    if (ui::runModal(&dialogo) != QDialog::Accepted) {
        Resultado({QString::fromUtf8("Operação abandonada pelo usuário")});
        return;
    }
    const qint64 id = InteiroDaLinha(qryPesquisa, "ID_DADOSNFE20");
    // The dialog is taken by reference and its text read when the step runs; it is still alive
    // then, because the step ends before this method does.
    ExecutarPasso([this, id, &dialogo] { return AjustarRecibo(ModuloDados->Empresa, id, dialogo.edtRecibo->text()); });
}

// The window belongs to the main window and deletes itself on closing, so no pointer is returned.
// If the constructor throws, for instance without a connection, nothing is shown and the exception
// reaches the caller.
void AbrirMontarEnvioNfeV3Janela(bool nfce, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioNfeV3(ui::mainWindow(), nfce, std::move(solicitante)));
}

} // namespace nfe
