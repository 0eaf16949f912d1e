#include "fleet/execucao/EdicaoOS.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/Tabulacao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/ImpressoesDaOS.h"
#include "fleet/execucao/ItensDaOS.h"
#include "fleet/execucao/OrdemDeTabulacao_p.h"
#include "fleet/os/OrdemDeServico.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString textoDoCabecalho(const db::Dataset &d, const QString &campo)
{
    return d.isActive() && !d.isEmpty() ? d.fieldByName(campo).asString() : QString();
}

QStringList listaDoDicionario(const QString &campo)
{
    const TInfoCampoDicionario *info = DicionarioIniciado() ? ObterInfoCampo(campo, QStringLiteral("OSINTERNASM")) : nullptr;
    if (!info)
        return {};
    return ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList());
}

QString loginNormalizado(const QString &login)
{
    return login.trimmed().toUpper();
}

}

TModoDaEdicaoOS ModoDaEdicaoOS(bool manutencao, int tipoDeOS, int subtipoCorretiva)
{
    (void)manutencao;
    TModoDaEdicaoOS m;
    if (tipoDeOS != 2) {
        m.legenda = QString::fromUtf8("Ordem de serviço: Edição");
        return m;
    }
    switch (subtipoCorretiva) {
    case 2:
        m.legenda = QString::fromUtf8("Ordem de serviço corretiva em compartimento: Edição");
        m.condicaoDosItens = QStringLiteral("i.COMPARTIMENTO is not null");
        m.subtipos = {QStringLiteral("Regular"), QStringLiteral("Preditiva")};
        m.aplicacoes = {QStringLiteral("em compartimento")};
        break;
    case 3:
        m.legenda = QString::fromUtf8("Ordem de serviço corretiva em subconjunto: Edição");
        m.condicaoDosItens = QStringLiteral("(i.SUBCONJUNTO is not null or i.Pneu is not null or i.NovoSubconjunto is not null)");
        m.subtipoVisivel = false;
        m.aplicacoes = {QStringLiteral("em subconjunto"), QStringLiteral("em pneu")};
        m.aplicacaoVisivel = true;
        break;
    default:
        m.legenda = QString::fromUtf8("Ordem de serviço corretiva: Edição");
        m.condicaoDosItens = QStringLiteral("i.COMPARTIMENTO is null and i.SUBCONJUNTO is null and i.Pneu is null and i.NovoSubconjunto is null");
        m.subtipos = {QStringLiteral("Regular"), QString::fromUtf8("Pré-uso")};
        m.aplicacoes = {QString::fromUtf8("genérica")};
        break;
    }
    return m;
}

TBuscaDaOS InterpretarBuscaDaOS(const QString &texto)
{
    TBuscaDaOS b;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return b;
    if (t == u"*") {
        b.tipo = TBuscaDaOS::Todas;
        return b;
    }
    bool numero = false;
    const int n = t.toInt(&numero);
    if (numero && n >= 1 && !t.startsWith(u'+')) {
        b.tipo = TBuscaDaOS::Numero;
        b.numero = n;
        return b;
    }
    b.tipo = TBuscaDaOS::Texto;
    b.texto = t;
    const QDate data = QLocale(QLocale::Portuguese, QLocale::Brazil).toDate(t, QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        b.data = data;
    return b;
}

bool PodeGerenciarOS(const QString &gerenciarDeTerceiros, const QString &loginDaOS, const QString &operador)
{
    return gerenciarDeTerceiros.trimmed().toUpper() != u"N" || loginDaOS.trimmed().isEmpty()
           || loginNormalizado(loginDaOS) == loginNormalizado(operador);
}

QString DireitoDeFechamento(int subtipoCorretiva, const QString &tipoDoServico)
{
    if (subtipoCorretiva == 3)
        return QStringLiteral("PodeFecharOSdeSubconjunto");
    if (tipoDoServico == QString::fromUtf8("Análise de óleo"))
        return QStringLiteral("PodeFecharOSdeAnalise");
    return QStringLiteral("PodeFecharOS");
}

namespace {

QString direitoDoOperador(db::Connection &conexao, const QString &coluna)
{
    db::Dataset op;
    op.setLockType(db::LockType::ReadOnly);
    op.setConnection(&conexao);
    // the one right asked: a column of the program's own names, never a typed text
    op.setSql(QStringLiteral("select %1 from Operador where Nome = :Nome").arg(coluna));
    op.paramByName(QStringLiteral("Nome")).setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : conexao.login());
    op.open();
    // the program's own administrator has every right
    if (op.isEmpty())
        return QStringLiteral("S");
    return op.field(0).asString().trimmed().toUpper();
}

}

void ExcluirOS(db::Connection &conexao, int numos, int tipoDeOS, int subtipoCorretiva, const QString &tipoDoServico)
{
    db::Dataset os;
    os.setLockType(db::LockType::ReadOnly);
    os.setConnection(&conexao);
    os.setSql(QStringLiteral("select CODOS, Login from OSINTERNASM where NUMOS = :NUMOS"));
    os.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    os.open();
    if (os.isEmpty())
        return;
    const QString operador = ModuloDados ? ModuloDados->ObterNomeOperador() : conexao.login();
    bool permitido = direitoDoOperador(conexao, QStringLiteral("GerenciarOSdeTerceiros")) != u"N"
                     || (!os.field(1).asString().trimmed().isEmpty() && loginNormalizado(os.field(1).asString()) == loginNormalizado(operador));
    if (tipoDeOS == 2 && direitoDoOperador(conexao, DireitoDeFechamento(subtipoCorretiva, tipoDoServico)) != u"S")
        permitido = false;
    if (!permitido)
        throw EErro(QString::fromUtf8("Você não tem permissão para deletar essa OS."));
    db::TransactionGuard t(conexao);
    db::Dataset exc(QStringLiteral("excOS"));
    exc.setConnection(&conexao);
    exc.setSql(QStringLiteral("exec ExcluirOSdoMT @NUMOS = :NUMOS, @SoTabelasVinculadas = :SoTabelasVinculadas"));
    exc.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    exc.paramByName(QStringLiteral("SoTabelasVinculadas")).setValue(QStringLiteral("N"));
    exc.execSQL();
    db::Dataset log(QStringLiteral("qryRegistroDaExclusaoDaOS"));
    log.setConnection(&conexao);
    log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    log.paramByName(QStringLiteral("Operador")).setValue(operador);
    log.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Exclusão de OS"));
    log.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("OSINTERNASM"));
    log.paramByName(QStringLiteral("Complemento")).setValue(QStringLiteral("NUMOS=%1\nCODOS=%2").arg(numos).arg(os.field(0).asString()));
    log.execSQL();
    t.commit();
}

TEdicaoOS::TEdicaoOS(QWidget *dono, bool manutencao, int tipoDeOS, int subtipoCorretiva)
    : TJanela(dono, false), manutencao_(manutencao), tipoDeOS_(tipoDeOS == 2 ? 2 : 1), subtipoCorretiva_(tipoDeOS == 2 ? subtipoCorretiva : 1)
{
    setObjectName(QStringLiteral("EdicaoOS"));
    modo_ = ModoDaEdicaoOS(manutencao_, tipoDeOS_, subtipoCorretiva_);
    setWindowTitle(modo_.legenda);
    for (db::Dataset *d : {&qryOS, &qryOSINTERNASM})
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    qryOS.setLockType(db::LockType::ReadOnly);
    qryOSINTERNASM.setSql(QStringLiteral("select * from OSINTERNASM where NUMOS=:NUMOS"));

    auto *topo = new QWidget(this);
    auto *lt = new QGridLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new QLabel(QStringLiteral("Mostrar apenas as OS contendo:"), topo), 0, 0);
    edtBuscarOS = new QLineEdit(topo);
    edtBuscarOS->setObjectName(QStringLiteral("edtBuscarOS"));
    lt->addWidget(edtBuscarOS, 0, 1);
    cbxAbertas = new QCheckBox(QStringLiteral("Apenas OS Abertas"), topo);
    cbxAbertas->setObjectName(QStringLiteral("cbxAbertas"));
    lt->addWidget(cbxAbertas, 0, 2);
    cbxPreventivas = new QCheckBox(QStringLiteral("Apenas Preventivas"), topo);
    cbxPreventivas->setObjectName(QStringLiteral("cbxPreventivas"));
    lt->addWidget(cbxPreventivas, 0, 3);
    // corrective orders keep their kind
    if (tipoDeOS_ == 2)
        cbxPreventivas->hide();
    lblCopiarOCodigoDaOS = new QLabel(QStringLiteral("<a href=\"#\">Copiar o código da OS</a>"), topo);
    lblCopiarOCodigoDaOS->setObjectName(QStringLiteral("lblCopiarOCodigoDaOS"));
    lt->addWidget(lblCopiarOCodigoDaOS, 0, 4);
    // the list's grid comes at the first show (GradeDaLista)
    lt->setRowMinimumHeight(1, 120);
    lt->setRowStretch(1, 1);
    layoutDaLista_ = lt;

    pgcOS = new QTabWidget(this);
    pgcOS->setObjectName(QStringLiteral("pgcOS"));
    tbsOS = new QWidget(pgcOS);
    tbsOS->setObjectName(QStringLiteral("tbsOS"));
    // the header's boxes come at the first show (Cabecalho)
    auto *lo = new QVBoxLayout(tbsOS);
    if (tipoDeOS_ == 2 && PersonalizacaoCliente12()) {
        // one header and its one service on a single page
        pnlCorretivo = new TPainelCorretivo(tbsOS, &qryOSINTERNASM, &dtsOSINTERNASM, subtipoCorretiva_);
        pnlCorretivo->DefinirDireitoDeFechar([this](const QString &tipoDoServico) {
            return ModuloDados ? ValorDoOperador(DireitoDeFechamento(subtipoCorretiva_, tipoDoServico)) : QStringLiteral("S");
        });
        lo->addWidget(pnlCorretivo, 1);
        painelDoItem_ = pnlCorretivo;
    }
    lo->addStretch(1);
    pgcOS->addTab(tbsOS, QStringLiteral("OS nova"));
    tbsItens = new QWidget(pgcOS);
    tbsItens->setObjectName(QStringLiteral("tbsItens"));
    auto *li = new QVBoxLayout(tbsItens);
    itensDaOS = new TItensDaOS(tbsItens);
    itensDaOS->tipoDeOS = tipoDeOS_;
    itensDaOS->manutencao = manutencao_;
    li->addWidget(itensDaOS);
    pgcOS->addTab(tbsItens, QStringLiteral("Itens"));
    pgcOS->setTabVisible(1, !pnlCorretivo);

    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->hide();
    btnNova = new QPushButton(QStringLiteral("Nova OS"), this);
    btnNova->setObjectName(QStringLiteral("btnNova"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QString::fromUtf8("Imprimir orçamento..."));
    btnImprimir->hide();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnImprimir);
    rodape->addStretch(1);
    rodape->addWidget(btnAplicar);
    rodape->addWidget(btnNova);
    rodape->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(topo, 1);
    raiz->addWidget(pgcOS, 2);
    raiz->addLayout(rodape);
    resize(900, 620);

    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOS::btnAplicarClick"), [this] { GravarOS(); }));
    connect(btnNova, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOS::btnNovaClick"), [this] { btnNovaClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    qApp->installEventFilter(this);
    connect(btnImprimir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOS::btnImprimirClick"), [this] { btnImprimirClick(); }));
    connect(edtBuscarOS, &QLineEdit::returnPressed, this, Protegido(this, QStringLiteral("TEdicaoOS::edtBuscarOSKeyPress"), [this] { BuscarOS(); }));
    connect(edtBuscarOS, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoOS::edtBuscarOSExit"), [this] { BuscarOS(); }));
    for (QCheckBox *c : {cbxAbertas, cbxPreventivas})
        connect(c, &QCheckBox::toggled, this, Protegido(this, QStringLiteral("TEdicaoOS::cbxAbertasClick"), [this] {
                    AbrirLista();
                    qryOSAfterScroll();
                }));
    connect(lblCopiarOCodigoDaOS, &QLabel::linkActivated, this, [this] {
        if (qryOS.isActive() && !qryOS.isEmpty())
            QApplication::clipboard()->setText(qryOS.fieldByName(QStringLiteral("CODOS")).asString());
    });
    connect(pgcOS, &QTabWidget::currentChanged, this, Protegido(this, QStringLiteral("TEdicaoOS::pgcOSChange"), [this](int pagina) {
                // leaving the order's page with an order saves it
                if (pagina == 1 && !EhOSNova() && !GravarOS())
                    return;
                CarregarItensDaOS();
            }));
    qryOS.afterScroll.set([this](db::Dataset &) {
        if (!carregando_)
            ExecutarProtegido(this, QStringLiteral("TEdicaoOS::qryOSAfterScroll"), [this] { qryOSAfterScroll(); });
    });
    qryOSINTERNASM.afterEdit.set([this](db::Dataset &) {
        btnNova->hide();
        btnAplicar->show();
    });
    dtsOSINTERNASM.onStateChange.set([this](db::DataSource &) { AtualizarEstadoDaTela(); });
    dtsOSINTERNASM.onDataChange.set([this](db::DataSource &, db::Field *campo) {
        if (campo && !carregando_)
            ExecutarProtegido(this, QStringLiteral("TEdicaoOS::qryOSINTERNASMDATASOLICChange"), [this, campo] { CampoDoCabecalhoMudou(campo); });
    });
    if (ModuloDados) {
        AbrirLista();
        NovaOS();
    }
    InicializarCustomizacao();
    edtBuscarOS->setFocus();
}

QWidget *TEdicaoOS::Cabecalho()
{
    if (pnlPadrao)
        return pnlPadrao;
    pnlPadrao = new QWidget(tbsOS);
    pnlPadrao->setObjectName(QStringLiteral("pnlPadrao"));
    auto *f = new QGridLayout(pnlPadrao);
    db::DataSource *fonte = &dtsOSINTERNASM;
    const auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *r = new QLabel(texto, pnlPadrao);
        r->setBuddy(campo);
        return r;
    };
    edtData = new TDBDataHora(pnlPadrao);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(fonte);
    edtData->DefinirDataField(QStringLiteral("DATASOLIC"));
    f->addWidget(rotulo(QStringLiteral("Data"), edtData), 0, 0);
    f->addWidget(edtData, 0, 1);
    if (pnlCorretivo) {
        edtData->OnEnter.chain([this](QObject *) { ExecutarProtegido(this, QStringLiteral("TEdicaoOS::edtDataEnter"), [this] { edtDataEnter(); }); });
        edtData->OnExit.chain([this](QObject *) { ExecutarProtegido(this, QStringLiteral("TEdicaoOS::edtDataExit"), [this] { edtDataExit(); }); });
    }
    cbxTipoSV = new TwwDBComboBox(pnlPadrao);
    cbxTipoSV->setObjectName(QStringLiteral("cbxTipoSV"));
    cbxTipoSV->DefinirItens({QStringLiteral("Preventiva\tP"), QStringLiteral("Corretiva\tC")});
    cbxTipoSV->DefinirDataSource(fonte);
    cbxTipoSV->DefinirDataField(QStringLiteral("TIPOSV"));
    auto *lblTipoSV = rotulo(QStringLiteral("Tipo"), cbxTipoSV);
    f->addWidget(lblTipoSV, 0, 2);
    f->addWidget(cbxTipoSV, 0, 3);
    cbxSubtipo = new TwwDBComboBox(pnlPadrao);
    cbxSubtipo->setObjectName(QStringLiteral("cbxSubtipo"));
    cbxSubtipo->setEditable(true);
    cbxSubtipo->DefinirItens(modo_.subtipos.isEmpty() ? listaDoDicionario(QStringLiteral("SUBTIPO")) : modo_.subtipos);
    cbxSubtipo->DefinirDataSource(fonte);
    cbxSubtipo->DefinirDataField(QStringLiteral("SUBTIPO"));
    auto *lblSubtipo = rotulo(QStringLiteral("Subtipo"), cbxSubtipo);
    f->addWidget(lblSubtipo, 0, 4);
    f->addWidget(cbxSubtipo, 0, 5);
    cbxClassificacao = new TwwDBComboBox(pnlPadrao);
    cbxClassificacao->setObjectName(QStringLiteral("cbxClassificacao"));
    cbxClassificacao->setEditable(true);
    cbxClassificacao->DefinirItens(listaDoDicionario(QStringLiteral("CLASSIFICACAO")));
    cbxClassificacao->DefinirDataSource(fonte);
    cbxClassificacao->DefinirDataField(QStringLiteral("CLASSIFICACAO"));
    f->addWidget(rotulo(QString::fromUtf8("Classificação"), cbxClassificacao), 1, 4);
    f->addWidget(cbxClassificacao, 1, 5);
    edtEquipamento = new TDBEdicao(pnlPadrao, QStringLiteral("edtEquipamento"), fonte, QStringLiteral("EQUIPAMENTO"));
    f->addWidget(rotulo(QStringLiteral("Equipamento"), edtEquipamento), 1, 0);
    f->addWidget(edtEquipamento, 1, 1);
    lblDescricaoEquipamento = new QLabel(pnlPadrao);
    lblDescricaoEquipamento->setObjectName(QStringLiteral("lblDescricaoEquipamento"));
    f->addWidget(lblDescricaoEquipamento, 1, 2, 1, 2);
    edtMarcSolic = new TDBEdicao(pnlPadrao, QStringLiteral("edtMarcSolic"), fonte, QStringLiteral("MARCSOLIC"));
    // the single-item layout names the request's mark and the workshop note its own way
    const bool umItem = pnlCorretivo != nullptr;
    f->addWidget(rotulo(umItem ? QString::fromUtf8("Marcação") : QStringLiteral("Acumulado"), edtMarcSolic), 2, 0);
    f->addWidget(edtMarcSolic, 2, 1);
    edtPrevisao = new TDBDataHora(pnlPadrao);
    edtPrevisao->setObjectName(QStringLiteral("edtPrevisao"));
    edtPrevisao->DefinirDataSource(fonte);
    edtPrevisao->DefinirDataField(QString::fromUtf8("Previsão"));
    f->addWidget(rotulo(QString::fromUtf8("Previsão de entrada"), edtPrevisao), 2, 2);
    f->addWidget(edtPrevisao, 2, 3);
    edtEntrada = new TDBDataHora(pnlPadrao);
    edtEntrada->setObjectName(QStringLiteral("edtEntrada"));
    edtEntrada->DefinirDataSource(fonte);
    edtEntrada->DefinirDataField(QStringLiteral("Entrada"));
    f->addWidget(rotulo(QStringLiteral("Data de entrada"), edtEntrada), 2, 4);
    f->addWidget(edtEntrada, 2, 5);
    chbLiberada = new TDBCheckBox(pnlPadrao);
    chbLiberada->setObjectName(QStringLiteral("chbLiberada"));
    chbLiberada->setText(QStringLiteral("Liberada"));
    chbLiberada->DefinirDataSource(fonte);
    chbLiberada->DefinirDataField(QStringLiteral("Liberada"));
    f->addWidget(chbLiberada, 3, 0);
    edtLogin = new TDBEdicao(pnlPadrao, QStringLiteral("edtLogin"), fonte, QStringLiteral("Login"));
    edtLogin->DefinirSomenteLeitura(true);
    f->addWidget(rotulo(QString::fromUtf8("Usuário responsável pela inclusão da OS"), edtLogin), 3, 2, 1, 2);
    f->addWidget(edtLogin, 3, 4, 1, 2);
    memObservacoes = new TDBMemo(pnlPadrao);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->DefinirDataSource(fonte);
    memObservacoes->DefinirDataField(QString::fromUtf8("Observações"));
    lblObservacoes = rotulo(QString::fromUtf8("Observações"), memObservacoes);
    f->addWidget(lblObservacoes, 4, 0);
    f->addWidget(memObservacoes, 4, 1, 1, 5);
    memOBS = new TDBMemo(pnlPadrao);
    memOBS->setObjectName(QStringLiteral("memOBS"));
    memOBS->DefinirDataSource(fonte);
    memOBS->DefinirDataField(QStringLiteral("OBS"));
    f->addWidget(rotulo(QString::fromUtf8(umItem ? "Encaminhamento para oficina" : "Encaminhamento à oficina"), memOBS), 5, 0);
    f->addWidget(memOBS, 5, 1, 1, 5);
    // the exit date is set by closing the order, never typed here
    edtSaida = new TDBDataHora(pnlPadrao);
    edtSaida->setObjectName(QStringLiteral("edtSaida"));
    edtSaida->DefinirDataSource(fonte);
    edtSaida->DefinirDataField(QString::fromUtf8("Saída"));
    edtSaida->setReadOnly(true);
    auto *lblSaida = rotulo(QString::fromUtf8("Data de saída"), edtSaida);
    lblSaida->hide();
    edtSaida->hide();
    f->addWidget(lblSaida, 6, 0);
    f->addWidget(edtSaida, 6, 1);
    lblTransferida = new QLabel(QStringLiteral("Transferida"), pnlPadrao);
    lblTransferida->setObjectName(QStringLiteral("lblTransferida"));
    QFont negrito = lblTransferida->font();
    negrito.setBold(true);
    lblTransferida->setFont(negrito);
    lblTransferida->hide();
    f->addWidget(lblTransferida, 3, 1);
    if (tipoDeOS_ == 2) {
        // corrective orders keep their kind; the sub-kind takes its place
        chbLiberada->hide();
        lblTipoSV->hide();
        cbxTipoSV->hide();
    }
    lblSubtipo->setVisible(modo_.subtipoVisivel);
    cbxSubtipo->setVisible(modo_.subtipoVisivel);
    if (pnlCorretivo) {
        // the panel's service takes the description's place
        lblObservacoes->hide();
        memObservacoes->hide();
    }
    static_cast<QVBoxLayout *>(tbsOS->layout())->insertWidget(0, pnlPadrao);
    ColocarNaTabulacaoApos(pgcOS->tabBar(), pnlPadrao->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    MostrarNoCabecalho();
    // a page already shown shows it now, not at the next turn of the event loop
    if (tbsOS->isVisible())
        pnlPadrao->show();
    return pnlPadrao;
}

// What the state of the order makes of the header's boxes, once they are built.
void TEdicaoOS::MostrarNoCabecalho()
{
    if (!pnlPadrao)
        return;
    pnlPadrao->setEnabled(cabecalhoHabilitado_);
    edtMarcSolic->setEnabled(acumuladoHabilitado_);
    lblDescricaoEquipamento->setText(descricaoDoEquipamento_);
    lblObservacoes->setText(observacoesDeCorretiva_ ? QString::fromUtf8("Descrição do serviço a ser executado") : QString::fromUtf8("Observações"));
    if (!qryOSINTERNASM.isActive())
        return;
    const bool nova = EhOSNova();
    for (QWidget *w : {static_cast<QWidget *>(cbxTipoSV), static_cast<QWidget *>(cbxSubtipo)})
        w->setEnabled(nova);
    lblTransferida->setVisible(textoDoCabecalho(qryOSINTERNASM, QStringLiteral("Transferida")) == u"S");
}

void TEdicaoOS::ConstruirControlesAdiados()
{
    GradeDaLista();
    Cabecalho();
}

void TEdicaoOS::RegistrarEventosDeScript()
{
    ConstruirControlesAdiados();
    TJanela::RegistrarEventosDeScript();
}

ui::DatasetGrid *TEdicaoOS::GradeDaLista()
{
    if (grdModelo)
        return grdModelo;
    grdModelo = new ui::DatasetGrid(layoutDaLista_->parentWidget());
    grdModelo->setObjectName(QStringLiteral("grdModelo"));
    QStringList colunas{QString::fromUtf8("NUMOS\t8\tNúmero"), QString::fromUtf8("CODOS\t14\tCódigo"), QString::fromUtf8("DATASOLIC\t10\tSolicitação")};
    if (tipoDeOS_ != 2)
        colunas << QStringLiteral("Tipo\t10\tTipo");
    colunas << QStringLiteral("Subtipo\t10\tSubtipo") << QStringLiteral("EQUIPAMENTO\t10\tEquipamento") << QStringLiteral("Modelo\t10\tModelo")
            << QString::fromUtf8("CODOSCAMPO\t12\tCódigo de campo") << QString::fromUtf8("Descrição\t30\tDescrição do equipamento");
    if (tipoDeOS_ != 2)
        colunas << QStringLiteral("Modo\t10\tModo");
    grdModelo->setSelected(colunas);
    grdModelo->setDataSource(&dtsOS);
    grdModelo->setMinimumHeight(120);
    layoutDaLista_->addWidget(grdModelo, 1, 0, 1, 5);
    ColocarNaTabulacaoApos(cbxPreventivas, {grdModelo});
    if (layoutDaLista_->parentWidget()->isVisible())
        grdModelo->show();
    connect(grdModelo, &ui::DatasetGrid::recordActivated, this, Protegido(this, QStringLiteral("TEdicaoOS::grdModeloDblClick"), [this] { qryOSAfterScroll(); }));
    grdModelo->installEventFilter(this);
    return grdModelo;
}

void TEdicaoOS::showEvent(QShowEvent *evento)
{
    ConstruirControlesAdiados();
    TJanela::showEvent(evento);
}

TEdicaoOS::~TEdicaoOS()
{
    qryOS.afterScroll.clear();
    dtsOSINTERNASM.onStateChange.clear();
    dtsOSINTERNASM.onDataChange.clear();
    // the box loses the focus as the window goes, after its datasets
    if (edtData) {
        edtData->OnEnter.clear();
        edtData->OnExit.clear();
    }
}

void TEdicaoOS::AbrirLista()
{
    QString fonte = QStringLiteral("OSINTERNASM");
    if (!modo_.condicaoDosItens.isEmpty())
        fonte = QStringLiteral("(select o.* from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS where o.TIPOSV = 'C' and %1)")
                    .arg(modo_.condicaoDosItens);
    QStringList filtros;
    QVariantMap valores;
    const TBuscaDaOS busca = InterpretarBuscaDaOS(edtBuscarOS->text());
    switch (busca.tipo) {
    case TBuscaDaOS::Nada:
        filtros << QStringLiteral("NUMOS is null");
        break;
    case TBuscaDaOS::Todas:
        break;
    case TBuscaDaOS::Numero:
        filtros << QStringLiteral("NUMOS = :BuscaNumero");
        valores.insert(QStringLiteral("BuscaNumero"), busca.numero);
        break;
    case TBuscaDaOS::Texto: {
        // the text is matched as data, never as part of the statement
        QStringList colunas;
        for (const char *c : {"CODOS", "CODOSCAMPO", "Modelo", "Descrição", "EQUIPAMENTO", "Modo", "Tipo"})
            colunas << QString::fromUtf8(c) + QStringLiteral(" like :BuscaTexto");
        QString condicao = colunas.join(QStringLiteral(" or "));
        valores.insert(QStringLiteral("BuscaTexto"), u'%' + busca.texto + u'%');
        if (busca.data.isValid()) {
            condicao += QStringLiteral(" or DATASOLIC = :BuscaData");
            valores.insert(QStringLiteral("BuscaData"), QDateTime(busca.data, QTime(0, 0)));
        }
        filtros << u'(' + condicao + u')';
        break;
    }
    }
    TListaRestricao locais;
    const TRestricaoSQL restricao = MontarRestricaoOperador(locais, QString(), QStringLiteral("Local"), troLocal);
    if (!restricao.Condicao.trimmed().isEmpty())
        filtros << restricao.Condicao;
    if (cbxAbertas->isChecked())
        filtros << QStringLiteral("Status = 'S'");
    if (cbxPreventivas->isChecked() && tipoDeOS_ != 2)
        filtros << QStringLiteral("Tipo = 'Preventiva'");
    QStringList sql{
        QString::fromUtf8("select * from (select OS.NUMOS, OS.CODOS, OS.DATASOLIC, OS.CODOSCAMPO, OS.EQUIPAMENTO, OS.Local, "
                          "dbo.VerificaSeOSEstaAberta(OS.NUMOS) as Status, V.Descrição, V.MODELO as Modelo, "
                          "case when OS.TIPOOS = 'A' then 'Automática' else 'Manual' end as Modo, "
                          "case when OS.TIPOSV = 'C' then 'Corretiva' else 'Preventiva' end as Tipo, OS.SUBTIPO as Subtipo "
                          "from %1 OS inner join EQUIPSM E on E.PREFIXO = OS.EQUIPAMENTO inner join Veículo V on V.Veículo = E.Veículo) t")
            .arg(fonte),
        filtros.isEmpty() ? QString() : QStringLiteral("where ") + filtros.join(QStringLiteral(" and ")),
        QStringLiteral("order by DATASOLIC desc, NUMOS desc")};
    const bool antes = carregando_;
    carregando_ = true;
    qryOS.close();
    qryOS.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        qryOS.paramByName(it.key()).setValue(it.value());
    PassarParametrosDaRestricao(qryOS, restricao);
    qryOS.open();
    carregando_ = antes;
}

void TEdicaoOS::BuscarOS()
{
    if (edtBuscarOS->text() == ultimaBusca_)
        return;
    TAmpulheta ampulheta;
    ultimaBusca_ = edtBuscarOS->text();
    AbrirLista();
    qryOSAfterScroll();
}

void TEdicaoOS::qryOSAfterScroll()
{
    CarregarOS(qryOS.isActive() && !qryOS.isEmpty() ? qryOS.fieldByName(QStringLiteral("NUMOS")).asInteger() : 0);
}

QString TEdicaoOS::ValorDoOperador(const QString &coluna)
{
    return direitoDoOperador(ModuloDados->Empresa, coluna);
}

bool TEdicaoOS::OperadorGerenciaAOS()
{
    return PodeGerenciarOS(ValorDoOperador(QStringLiteral("GerenciarOSdeTerceiros")), textoDoCabecalho(qryOSINTERNASM, QStringLiteral("Login")),
                           ModuloDados->ObterNomeOperador());
}

void TEdicaoOS::CarregarOS(int numos)
{
    TAmpulheta ampulheta;
    // the header, its equipment, the operator's right and the items shown with them as one version
    std::optional<db::ReadTransaction> umaVersao;
    if (qryOSINTERNASM.connection() && qryOSINTERNASM.connection()->isConnected())
        umaVersao.emplace(*qryOSINTERNASM.connection());
    const bool antes = carregando_;
    carregando_ = true;
    qryOSINTERNASM.close();
    qryOSINTERNASM.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    qryOSINTERNASM.open();
    carregando_ = antes;
    qryOSINTERNASMAfterOpen();
    painelDoItem_->CarregarItem();
    if (pnlCorretivo)
        pnlCorretivo->edtTipoOSChange();
    const bool existe = !qryOSINTERNASM.isEmpty();
    const bool gerencia = !existe || OperadorGerenciaAOS();
    cabecalhoHabilitado_ = existe ? gerencia : !manutencao_;
    btnNova->setEnabled(!existe ? !manutencao_ : gerencia);
    observacoesDeCorretiva_ = textoDoCabecalho(qryOSINTERNASM, QStringLiteral("TIPOSV")) == u"C";
    statusAnterior_ = QStringLiteral("P");
    AtualizarEstadoDaTela();
    if (existe && !gerencia)
        btnAplicar->hide();
    // an order is printed by whoever may manage it, and only once it exists
    btnImprimir->setVisible(existe && gerencia);
    CarregarItensDaOS();
}

void TEdicaoOS::btnImprimirClick()
{
    if (!qryOSINTERNASM.isActive() || qryOSINTERNASM.isEmpty())
        return;
    TAmpulheta ampulheta;
    const QString codigo = qryOSINTERNASM.fieldByName(QStringLiteral("CODOS")).asString().trimmed();
    if (qryOSINTERNASM.fieldByName(QStringLiteral("TIPOSV")).asString() == u"P")
        ImpressoesDaOS().AbrirImpressaoOS(codigo);
    else
        ImpressoesDaOS().AbrirImpressaoOSCorretiva(codigo);
}

void TEdicaoOS::qryOSINTERNASMAfterOpen()
{
    const QString equipamento = textoDoCabecalho(qryOSINTERNASM, QStringLiteral("EQUIPAMENTO"));
    descricaoDoEquipamento_.clear();
    if (equipamento.isEmpty())
        return;
    CriarModuloVeiculo();
    Veiculo->SelecionarEquipamento(equipamento);
    equipamentoSelecionado_ = true;
    if (Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty())
        descricaoDoEquipamento_ = Veiculo->qryInfoVeiculo.fieldByName(QString::fromUtf8("Descrição")).asString();
}

void TEdicaoOS::CampoDoCabecalhoMudou(db::Field *campo)
{
    const QString nome = campo->fieldName().toUpper();
    const QString equipamento = qryOSINTERNASM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString().trimmed();
    if (pnlCorretivo && nome == u"SUBTIPO")
        pnlCorretivo->edtTipoOSChange();
    // the people of the order's place
    if (pnlCorretivo && nome == u"LOCAL" && !carregando_)
        pnlCorretivo->ReabrirCadastros();
    if (!equipamento.isEmpty() && !equipamentoSelecionado_) {
        CriarModuloVeiculo();
        Veiculo->SelecionarEquipamento(equipamento);
        equipamentoSelecionado_ = true;
    }
    if (!qryOSINTERNASM.isEditing() || (nome != u"DATASOLIC" && nome != u"EQUIPAMENTO")) {
        AtualizarEstadoDaTela();
        return;
    }
    CriarModuloVeiculo();
    const QDateTime data = qryOSINTERNASM.fieldByName(QStringLiteral("DATASOLIC")).asDateTime();
    if (nome == u"EQUIPAMENTO" && !equipamento.isEmpty()) {
        Veiculo->SelecionarEquipamento(equipamento);
        equipamentoSelecionado_ = true;
        const bool dias = Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                          && Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString() == u"D";
        descricaoDoEquipamento_ = Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                                      ? Veiculo->qryInfoVeiculo.fieldByName(QString::fromUtf8("Descrição")).asString()
                                      : QString();
        MarcacaoSolicitada(dias, data);
        // the places offered are the new machine's before one of them is filled in
        if (pnlCorretivo)
            pnlCorretivo->ReabrirLocais();
        // the place the order is done in follows the machine until one is given, when offered
        if (qryOSINTERNASM.fieldByName(QStringLiteral("Local")).asString().trimmed().isEmpty()) {
            const QString tipoSV = tipoDeOS_ == 2 ? QStringLiteral("C") : qryOSINTERNASM.fieldByName(QStringLiteral("TIPOSV")).asString();
            const QString local = ObterLocalDaOS(ModuloDados->Empresa, equipamento, tipoSV.isEmpty() ? QStringLiteral("P") : tipoSV);
            if (!local.isEmpty() && (!pnlCorretivo || pnlCorretivo->LocalOferecido(local)))
                qryOSINTERNASM.fieldByName(QStringLiteral("Local")).setValue(local);
        }
        if (pnlCorretivo)
            pnlCorretivo->AbrirListas();
    } else if (nome == u"DATASOLIC" && data.isValid() && !equipamento.isEmpty()) {
        Veiculo->SelecionarEquipamento(equipamento);
        qryOSINTERNASM.fieldByName(QStringLiteral("MARCSOLIC")).setValue(Veiculo->ObterAcumuladoNaData(data));
    }
    AtualizarEstadoDaTela();
}

void TEdicaoOS::MarcacaoSolicitada(bool dias, const QDateTime &data)
{
    // a day count is not typed: it is the days since the machine was bought
    acumuladoHabilitado_ = !dias;
    if (dias) {
        const db::Field *aquisicao = Veiculo->qryInfoVeiculo.findField(QString::fromUtf8("DataDeAquisição"));
        const QDate desde = aquisicao ? aquisicao->asDateTime().date() : QDate();
        if (desde.isValid() && data.isValid())
            qryOSINTERNASM.fieldByName(QStringLiteral("MARCSOLIC")).setValue(double(desde.daysTo(data.date())));
    } else if (data.isValid()) {
        qryOSINTERNASM.fieldByName(QStringLiteral("MARCSOLIC")).setValue(Veiculo->ObterAcumuladoNaData(data));
    }
}

void TEdicaoOS::edtDataEnter()
{
    if (!qryOSINTERNASM.isActive())
        return;
    db::Field &data = qryOSINTERNASM.fieldByName(QStringLiteral("DATASOLIC"));
    dataAoEntrar_ = data.asDateTime();
    if (data.isNull() || !data.asDateTime().isValid()) {
        // an empty date starts the order, dated today by the server's clock
        if (!qryOSINTERNASM.isEditing())
            qryOSINTERNASM.edit();
        data.setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    }
}

void TEdicaoOS::edtDataExit()
{
    if (!qryOSINTERNASM.isActive())
        return;
    const QString equipamento = qryOSINTERNASM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString().trimmed();
    const QDateTime data = qryOSINTERNASM.fieldByName(QStringLiteral("DATASOLIC")).asDateTime();
    // only a date changed here moves the mark: passing through keeps a mark typed or stored
    if (equipamento.isEmpty() || !data.isValid() || data == dataAoEntrar_)
        return;
    if (!qryOSINTERNASM.isEditing())
        qryOSINTERNASM.edit();
    CriarModuloVeiculo();
    Veiculo->SelecionarEquipamento(equipamento);
    equipamentoSelecionado_ = true;
    const bool dias = Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                      && Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString() == u"D";
    MarcacaoSolicitada(dias, data);
    dataAoEntrar_ = data;
    AtualizarEstadoDaTela();
}

bool TEdicaoOS::EhOSNova() const
{
    return !qryOSINTERNASM.isActive() || qryOSINTERNASM.isEmpty() || qryOSINTERNASM.state() == db::DatasetState::Insert
           || qryOSINTERNASM.fieldByName(QStringLiteral("CODOS")).isNull();
}

bool TEdicaoOS::PodeIncluirOS() const
{
    return qryOSINTERNASM.state() == db::DatasetState::Insert && !qryOSINTERNASM.fieldByName(QStringLiteral("DATASOLIC")).isNull()
           && !qryOSINTERNASM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString().trimmed().isEmpty();
}

void TEdicaoOS::AtualizarEstadoDaTela()
{
    if (!qryOSINTERNASM.isActive())
        return;
    const bool nova = EhOSNova();
    pgcOS->setTabEnabled(1, !nova);
    if (nova) {
        pgcOS->setTabText(0, QStringLiteral("OS nova"));
        btnNova->setText(QStringLiteral("Incluir OS"));
        btnNova->setEnabled(PodeIncluirOS());
    } else {
        pgcOS->setTabText(0, QString::fromUtf8("OS %1 (nº %2)")
                                 .arg(qryOSINTERNASM.fieldByName(QStringLiteral("CODOS")).asString(), qryOSINTERNASM.fieldByName(QStringLiteral("NUMOS")).asString()));
        btnNova->setText(QStringLiteral("Nova OS"));
    }
    const bool editando = qryOSINTERNASM.isEditing();
    // a new order is included by its own button
    btnNova->setVisible((!editando || nova) && !manutencao_);
    btnAplicar->setVisible(editando && !nova);
    MostrarNoCabecalho();
}

void TEdicaoOS::CarregarItensDaOS()
{
    if (pgcOS->currentIndex() != 1 || !qryOSINTERNASM.isActive() || qryOSINTERNASM.isEmpty() || EhOSNova())
        return;
    itensDaOS->Abrir(qryOSINTERNASM.fieldByName(QStringLiteral("NUMOS")).asInteger(), qryOSINTERNASM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString());
}

void TEdicaoOS::NovaOS()
{
    TAmpulheta ampulheta;
    CarregarOS(0);
    pgcOS->setCurrentIndex(0);
    painelDoItem_->IniciarItem();
    if (edtData)
        edtData->setFocus();
}

void TEdicaoOS::btnNovaClick()
{
    if (!EhOSNova()) {
        NovaOS();
        return;
    }
    if (!PodeIncluirOS())
        throw EErro(QString::fromUtf8("OS não pode ser incluída sem data e equipamento definidos"));
    GravarOS();
}

void TEdicaoOS::NumerarOS(db::Dataset &os)
{
    if (!os.fieldByName(QStringLiteral("CODOS")).isNull())
        return;
    const QString tipo = os.fieldByName(QStringLiteral("TIPOSV")).asString().isEmpty() ? QStringLiteral("P") : os.fieldByName(QStringLiteral("TIPOSV")).asString();
    os.fieldByName(QStringLiteral("CODOS"))
        .setValue(GerarCodigoOS(*os.connection(), os.fieldByName(QStringLiteral("EQUIPAMENTO")).asString(), os.fieldByName(QStringLiteral("DATASOLIC")).asDateTime(), tipo,
                                os.fieldByName(QStringLiteral("Local")).asString()));
}

bool TEdicaoOS::GravarOS()
{
    if (!qryOSINTERNASM.isEditing())
        return true;
    // what is still in a box is part of the save
    dtsOSINTERNASM.notifyUpdateData();
    db::Dataset &os = qryOSINTERNASM;
    if (os.fieldByName(QStringLiteral("DATASOLIC")).isNull())
        throw EErro(QString::fromUtf8("É preciso informar a data de solicitação da OS."));
    if (os.fieldByName(QStringLiteral("Local")).asString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o local onde a OS será executada."));
    // only the single-item layout has a buffer: the standard layout's items come later
    painelDoItem_->VerificarItem();
    const bool nova = os.state() == db::DatasetState::Insert;
    // the right is the service's, not only the hidden button's
    if (!nova && !OperadorGerenciaAOS())
        throw EErro(QString::fromUtf8("Você não tem permissão para alterar essa OS."));
    // a failure after the header is posted leaves it as it was typed, a new order still new
    const auto digitado = os.snapshot();
    try {
        TAmpulheta ampulheta;
        db::TransactionGuard t(*os.connection());
        if (nova) {
            if (tipoDeOS_ == 2)
                os.fieldByName(QStringLiteral("TIPOSV")).setValue(QStringLiteral("C"));
            else if (os.fieldByName(QStringLiteral("TIPOSV")).asString().isEmpty())
                os.fieldByName(QStringLiteral("TIPOSV")).setValue(QStringLiteral("P"));
            if (os.fieldByName(QStringLiteral("TIPOOS")).asString().isEmpty())
                os.fieldByName(QStringLiteral("TIPOOS")).setValue(QStringLiteral("M"));
            if (os.fieldByName(QStringLiteral("Login")).asString().isEmpty())
                os.fieldByName(QStringLiteral("Login")).setValue(ModuloDados->ObterNomeOperador());
        }
        painelDoItem_->PrepararCabecalho(os, nova);
        NumerarOS(os);
        if (!nova && !pnlCorretivo) {
            // they read the order as stored: before the header is written
            const int numos = os.fieldByName(QStringLiteral("NUMOS")).asInteger();
            // made for the first save that needs it: an opening only reads
            if (!moduloOS_)
                moduloOS_ = new TOS(this);
            moduloOS_->GerarServicosPreditivosDosPendentes(numos);
            moduloOS_->TransferirPendentesParaCorretiva(numos);
        }
        if (FalhaAposPendentes)
            FalhaAposPendentes();
        os.post();
        painelDoItem_->GravarItem(os);
        if (FalhaAntesDoCommit)
            FalhaAntesDoCommit();
        t.commit();
    } catch (const std::exception &e) {
        // the transaction is gone; what was typed stays on the screen to be applied again
        if (os.isActive())
            os.restore(*digitado);
        MostrarException(this, this, e, QStringLiteral("TEdicaoOS::GravarOS"), 0);
        return false;
    }
    int numos = os.fieldByName(QStringLiteral("NUMOS")).asInteger();
    if (numos < 1)
        numos = os.lastIdentity().toInt();
    statusAnterior_ = QStringLiteral("P");
    const bool antes = carregando_;
    carregando_ = true;
    AbrirLista();
    if (qryOS.isActive())
        qryOS.locate(QStringLiteral("NUMOS"), numos);
    carregando_ = antes;
    CarregarOS(numos);
    return true;
}

void TEdicaoOS::ExcluirOSAtual()
{
    if (!qryOS.isActive() || qryOS.isEmpty())
        return;
    const int numos = qryOS.fieldByName(QStringLiteral("NUMOS")).asInteger();
    if (Perguntar(QString::fromUtf8("Você confirma a exclusão da OS %1 ?").arg(qryOS.fieldByName(QStringLiteral("CODOS")).asString()), 260) != 6)
        return;
    {
        TAmpulheta ampulheta;
        ExcluirOS(*qryOS.connection(), numos, tipoDeOS_, subtipoCorretiva_, pnlCorretivo ? pnlCorretivo->TipoDoServico() : QString());
    }
    AbrirLista();
    qryOSAfterScroll();
}

bool TEdicaoOS::eventFilter(QObject *objeto, QEvent *evento)
{
    // the window previews Enter: only its first delivery, to the focused control
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && objeto == focusWidget()
        && static_cast<QWidget *>(objeto)->window() == this) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FormKeyPress())
            return true;
    }
    if (objeto == grdModelo && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        // deleting from the list is for the maintenance of existing orders and the single-item layout
        if (manutencao_ || pnlCorretivo)
            ExecutarProtegido(this, QStringLiteral("TEdicaoOS::qryOSBeforeDelete"), [this] { ExcluirOSAtual(); });
        return true;
    }
    return TJanela::eventFilter(objeto, evento);
}

bool TEdicaoOS::FormKeyPress()
{
    QWidget *ativo = focusWidget();
    // the search box searches; a focused button is pressed
    if (!ativo || ativo == edtBuscarOS || qobject_cast<QAbstractButton *>(ativo))
        return false;
    if (QAbstractItemView *grade = GradeDoControle(ativo)) {
        const QModelIndex atual = grade->currentIndex();
        if (!atual.isValid() || atual.column() != 1 || !PrimeiroCampoNulo(grade))
            return false;
        grade->setCurrentIndex(grade->model()->index(atual.row(), 0, atual.parent()));
        focusNextChild();
        return true;
    }
    if (ProximoControle(ativo, this) == btnNova && pgcOS->isAncestorOf(ativo)) {
        for (int i = pgcOS->currentIndex() + 1; i < pgcOS->count(); ++i) {
            if (!pgcOS->isTabVisible(i) || !pgcOS->isTabEnabled(i))
                continue;
            pgcOS->setCurrentIndex(i);
            for (QScrollArea *rolagem : pgcOS->widget(i)->findChildren<QScrollArea *>())
                rolagem->verticalScrollBar()->setValue(0);
            if (QWidget *primeiro = PrimeiroControleDaPagina(pgcOS->widget(i), this))
                primeiro->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    focusNextChild();
    return true;
}

void TEdicaoOS::FormCloseQuery(bool &podeFechar)
{
    if (!qryOSINTERNASM.isActive() || !qryOSINTERNASM.isEditing()) {
        TJanela::FormCloseQuery(podeFechar);
        return;
    }
    if (qryOSINTERNASM.state() == db::DatasetState::Insert) {
        if (!PodeIncluirOS()) {
            qryOSINTERNASM.cancel();
            return;
        }
        const int resposta = Perguntar(QStringLiteral("Incluir esta nova OS antes de fechar a tela ?"), 3 + 512);
        if (resposta == 7) {
            qryOSINTERNASM.cancel();
            return;
        }
        if (resposta != 6) {
            podeFechar = false;
            return;
        }
    }
    try {
        podeFechar = GravarOS();
    } catch (const std::exception &e) {
        MostrarException(this, this, e, QStringLiteral("TEdicaoOS::FormCloseQuery"), 0);
        podeFechar = false;
    }
}

void AbrirEdicaoOS(bool manutencao, int tipoDeOS, int subtipoCorretiva)
{
    TEdicaoOS *janela = nullptr;
    {
        TAmpulheta ampulheta;
        janela = new TEdicaoOS(ui::mainWindow(), manutencao, tipoDeOS, subtipoCorretiva);
    }
    MostrarForm(janela);
}

void AbrirEdicaoOSPorNumero(int numero, int tipoDeOS, int subtipoCorretiva)
{
    TEdicaoOS *janela = nullptr;
    {
        TAmpulheta ampulheta;
        janela = new TEdicaoOS(ui::mainWindow(), false, tipoDeOS, subtipoCorretiva);
        janela->edtBuscarOS->parentWidget()->hide();
        janela->edtBuscarOS->setText(QString::number(numero));
        janela->BuscarOS();
        janela->btnNova->hide();
    }
    MostrarForm(janela);
}
