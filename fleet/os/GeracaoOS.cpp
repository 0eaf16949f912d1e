#include "fleet/os/GeracaoOS.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The text is escaped because the label is rich text. The anchor's target is a bare "#": what
// matters is the linkActivated signal, which the callers connect to their handler.
QLabel *LinkDaGeracao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

// An EErro keeps its text as a QString and is read directly; any other exception offers only
// what(), which is decoded as UTF-8.
QString MensagemDaFalha(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const EErro *>(&e))
        return erro->Mensagem();
    return QString::fromUtf8(e.what());
}

}

TGeracaoOSEvolucao::TGeracaoOSEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("GeracaoOSEvolucao"));
    setWindowTitle(QStringLiteral("Geração de OS"));
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);
    auto *topo = new QHBoxLayout;
    lblErros = new QLabel(QStringLiteral("Erros:"), corpo);
    lblErros->setObjectName(QStringLiteral("lblErros"));
    lblImprimirErros = LinkDaGeracao(corpo, "lblImprimirErros", QStringLiteral("Imprimir as informações listadas abaixo"));
    // Hidden while there is nothing to print; AdicionarLinha shows it.
    lblImprimirErros->setVisible(false);
    topo->addWidget(lblErros);
    topo->addStretch(1);
    topo->addWidget(lblImprimirErros);
    l->addLayout(topo);
    lstErros = new QTreeWidget(corpo);
    lstErros->setObjectName(QStringLiteral("lstErros"));
    lstErros->setRootIsDecorated(false);
    lstErros->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Equipamento")});
    lstErros->header()->resizeSection(0, 380);
    l->addWidget(lstErros, 1);
    AdicionarAoCorpo(corpo);
    resize(640, 420);
    connect(lblImprimirErros, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TGeracaoOSEvolucao::lblImprimirErrosClick"), [this] { lblImprimirErrosClick(); }));
}

void TGeracaoOSEvolucao::AdicionarLinha(const QString &descricao, const QString &equipamento)
{
    // The item inserts itself at the end of the tree given as its parent, and the tree owns it, so
    // the pointer isn't kept.
    new QTreeWidgetItem(lstErros, {descricao, equipamento});
    lblImprimirErros->setVisible(true);
}

void TGeracaoOSEvolucao::lblImprimirErrosClick() { ImprimirListaDaEvolucao(windowTitle() + QStringLiteral(": Listagem"), *lstErros); }

// The select is wrapped as the derived table t so that the condition and the order can use the
// column titles, such as [Nome da filial], which a where clause at the inner level couldn't see.
// Equipment without a vehicle or model drops out through the inner joins, while one without a
// place or branch stays with nulls. The positions are fixed: a line added before the blanks must
// take one of them away, or 15 and 16 no longer hit their places.
QStringList TGeracaoOS::LinhasDaConsulta()
{
    return {
        QStringLiteral("select * from ("),
        QStringLiteral("  select EQUIPSM.PREFIXO as Prefixo, Veículo.Descrição as [Descrição], Veículo.MODELO as Modelo,"),
        QStringLiteral("    MODELOSM.DESCRICAO as [Descrição do modelo], LOCAL.FILIAL as Filial, FILIAL.DESCFIL as [Nome da filial],"),
        QStringLiteral("    Veículo.Local as Local, LOCAL.DESCLOC as [Descrição do local]"),
        QStringLiteral("  from EQUIPSM"),
        QStringLiteral("  inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo"),
        QStringLiteral("  inner join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO"),
        QStringLiteral("  left join LOCAL on LOCAL.LOCAL = Veículo.Local"),
        QStringLiteral("  left join FILIAL on FILIAL.FILIAL = LOCAL.FILIAL"),
        QStringLiteral("  where Veículo.Situação = 'Ativo'"),
        QStringLiteral(") t"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),  // 15: the condition
        QString(),  // 16: the order
    };
}

// The order of the steps matters: the controls exist before the memories that write to them are
// registered, the memories are registered before they are restored, and the list is opened last,
// with the restored condition and order. Without ModuloDados the query has no connection and isn't
// opened.
TGeracaoOS::TGeracaoOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("GeracaoOS"));
    setWindowTitle(QStringLiteral("Geração de OS"));
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryEquipamento.setConnection(&ModuloDados->Empresa);
    qryEquipamento.setSql(LinhasDaConsulta().join(u'\n'));

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lblCondicao = LinkDaGeracao(this, "lblCondicao", QStringLiteral("Condição"));
    topo->addWidget(lblCondicao, 0, Qt::AlignTop);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(70);
    memFiltro->setPlainText(SemFiltro());
    topo->addWidget(memFiltro, 1);
    raiz->addLayout(topo);
    grdEquipamento = new ui::DatasetGrid(this);
    grdEquipamento->setObjectName(QStringLiteral("grdEquipamento"));
    grdEquipamento->setSelected({QStringLiteral("Prefixo\t10\tPrefixo"), QStringLiteral("Descrição\t30\tDescrição"),
                                 QStringLiteral("Modelo\t10\tModelo"), QStringLiteral("Descrição do modelo\t25\tDescrição do modelo"),
                                 QStringLiteral("Filial\t5\tFilial"), QStringLiteral("Nome da filial\t20\tNome da filial"),
                                 QStringLiteral("Local\t5\tLocal"), QStringLiteral("Descrição do local\t20\tDescrição do local")});
    grdEquipamento->setTitleButtons(true);
    grdEquipamento->setMultiSelect(true);
    grdEquipamento->setDataSource(&dtsEquipamento);
    raiz->addWidget(grdEquipamento, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnGerarParaTodos = new QPushButton(QStringLiteral("Gerar OS para todos os equipamentos listados"), this);
    btnGerarParaTodos->setObjectName(QStringLiteral("btnGerarParaTodos"));
    Button3 = new QPushButton(QStringLiteral("Fechar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    baixo->addWidget(btnGerarParaTodos);
    baixo->addWidget(Button3);
    raiz->addLayout(baixo);
    resize(900, 520);

    connect(lblCondicao, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TGeracaoOS::lblCondicaoClick"), [this] { lblCondicaoClick(); }));
    connect(btnGerarParaTodos, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TGeracaoOS::btnGerarParaTodosClick"), [this] { btnGerarParaTodosClick(); }));
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(grdEquipamento, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        ExecutarProtegido(this, QStringLiteral("TGeracaoOS::grdEquipamentoTitleButtonClick"), [this, f] {
            if (f)
                AplicarFiltroEOrdem(f->fieldName());
        });
    });
    // A blank stored text is replaced by the no-filter sentence, which the rest of the window
    // recognises by its beginning.
    Memoria.addText(QStringLiteral("memFiltro.Lines"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &s) { memFiltro->setPlainText(s.trimmed().isEmpty() ? SemFiltro() : s); });
    // The order is restored as plain text; AplicarFiltroEOrdem then checks it against the list's
    // columns.
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return Ordem; }, [this](const QString &s) { Ordem = s; });
    // the generator of the installation; the sequence option without its generator refuses here
    gerador_ = CriarGeradorDeOS(this);
    InicializarCustomizacao();
    RestaurarMemorias();
    if (ModuloDados)
        AplicarFiltroEOrdem(Ordem);
}

TGeracaoOS::~TGeracaoOS()
{
    // The progress window may already be gone, since the operator can close it; the QPointer is
    // null in that case.
    if (Evolucao)
        delete Evolucao.data();
    // The grid is a child widget and is destroyed by the base class, after the members
    // dtsEquipamento and qryEquipamento. Detaching it here keeps it from reaching a data source
    // that no longer exists.
    grdEquipamento->setDataSource(nullptr);
}

TGeradorDeOS &TGeracaoOS::Gerador() { return *gerador_; }

// The new condition is worked out before the dataset is closed, so if an open list is given a
// condition that can't be built, the exception leaves its rows and Ordem as they were.
void TGeracaoOS::AplicarFiltroEOrdem(const QString &ordem)
{
    TAmpulheta ampulheta;
    QStringList linhas = LinhasDaConsulta();
    const QString texto = memFiltro->toPlainText();
    QString condicao;
    // The no-filter sentence is display text, not a condition, so it is recognised by its
    // beginning and left out.
    if (!texto.trimmed().isEmpty() && !texto.startsWith(SemFiltro())) {
        // the condition is built over the list's own fields, its values quoted
        if (!qryEquipamento.isActive()) {
            // Building the condition needs the list's fields, which exist only once the query is
            // open. The impossible "1 = 0" opens it with its columns and no rows.
            qryEquipamento.setSql(linhas.join(u'\n') + QStringLiteral("\nwhere 1 = 0"));
            qryEquipamento.open();
        }
        condicao = MontarFiltroSQL(texto, qryEquipamento);
    }
    // only the places the operator may see
    TListaRestricao locais;
    // The operator's restriction is merged with the condition even when the latter is empty, so a
    // list without a filter is still limited to the operator's places.
    const TRestricaoSQL restricao = MontarRestricaoOperador(locais, condicao, QStringLiteral("Local"), troLocal);
    if (!restricao.Condicao.trimmed().isEmpty())
        linhas[15] = QStringLiteral("WHERE ") + restricao.Condicao;
    // the order is one of the list's columns, never text pasted from the registry
    QString coluna;
    if (!ordem.trimmed().isEmpty()) {
        // The match ignores case but keeps the spelling of the list: "modelo" gives "Modelo" and
        // then "order by [Modelo]". A name that matches none leaves coluna empty and the list
        // unordered.
        for (const QString &c : {QStringLiteral("Prefixo"), QStringLiteral("Descrição"), QStringLiteral("Modelo"), QStringLiteral("Descrição do modelo"),
                                 QStringLiteral("Filial"), QStringLiteral("Nome da filial"), QStringLiteral("Local"), QStringLiteral("Descrição do local")})
            if (c.compare(ordem.trimmed(), Qt::CaseInsensitive) == 0)
                coluna = c;
    }
    if (!coluna.isEmpty())
        linhas[16] = QStringLiteral("order by [%1]").arg(coluna);
    // Ordem receives the checked name, so an unknown one is dropped here and isn't stored again.
    Ordem = coluna;
    qryEquipamento.close();
    qryEquipamento.setSql(linhas.join(u'\n'));
    // The values go in after setSql because the parameters belong to the new statement's text, and
    // before open, which needs them.
    PassarParametrosDaRestricao(qryEquipamento, restricao);
    qryEquipamento.open();
}

// The editor starts empty when the memo holds the no-filter sentence, so that sentence isn't
// edited as if it were a condition. A false return leaves the memo and the list untouched.
void TGeracaoOS::lblCondicaoClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText().startsWith(SemFiltro()) ? QString() : memFiltro->toPlainText();
    if (!EditarFiltro(filtro, qryEquipamento))
        return;
    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? SemFiltro() : filtro);
    AplicarFiltroEOrdem(Ordem);
}

// Looking through the whole list is allowed, but generating orders for all of it isn't: without a
// condition the run is refused before a progress window is made.
void TGeracaoOS::btnGerarParaTodosClick()
{
    const QString texto = memFiltro->toPlainText();
    if (texto.trimmed().isEmpty() || texto.startsWith(SemFiltro()))
        throw EErro(QStringLiteral("É preciso informar um filtro."));
    ExecutarGeracao();
}

// Walks the open list from the first row to the last and counts in quantidade the orders of
// machines and subassemblies together. Errors of a single order are handled in
// GerarParaEquipamento; what arrives here ends the run.
void TGeracaoOS::ExecutarGeracao()
{
    // Only one progress window is kept: that of the previous run, if still open, is removed before
    // the new one takes its place.
    if (Evolucao)
        delete Evolucao.data();
    auto *evolucao = new TGeracaoOSEvolucao(this);
    Evolucao = evolucao;
    // The grid shares this dataset and would follow each step of the loop. Both ways out of the
    // method must enable it again.
    qryEquipamento.disableControls();
    try {
        evolucao->Iniciar();
        // The walk moves the cursor, so the operator's row is remembered here and taken up again
        // after the loop, provided the bookmark is still valid.
        const db::Bookmark aqui = qryEquipamento.bookmark();
        const int maximo = qryEquipamento.recordCount();
        // At least 1, because a QProgressBar with the range 0 to 0 shows an endless busy
        // indicator, which an empty list would cause.
        evolucao->pgbEvolucao->setRange(0, std::max(1, maximo));
        evolucao->pgbEvolucao->setValue(0);
        int quantidade = 0;
        for (qryEquipamento.first(); !qryEquipamento.eof(); qryEquipamento.next()) {
            if (!GerarParaEquipamento(qryEquipamento.fieldByName(QStringLiteral("Prefixo")).asString().trimmed(),
                                      qryEquipamento.fieldByName(QStringLiteral("Descrição")).asString().trimmed(), quantidade))
                break;
        }
        if (qryEquipamento.bookmarkValid(aqui))
            qryEquipamento.gotoBookmark(aqui);
        evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        // The count is added to either beginning: a run cancelled after two orders ends as
        // "Geração cancelada, foram geradas 2 OS's".
        QString fase = evolucao->PedidoDeCancelamento ? QStringLiteral("Geração cancelada") : QStringLiteral("Geração concluída");
        if (quantidade == 0)
            fase += QStringLiteral(", não foi gerada nenhuma OS");
        else if (quantidade == 1)
            fase += QStringLiteral(", foi gerada uma OS");
        else
            fase += QStringLiteral(", foram geradas %1 OS's").arg(quantidade);
        evolucao->DefinirFase(fase);
        evolucao->Terminar(true);
    } catch (const EAbort &) {
        // EAbort ends the run without a message; its handler has to come before the general one.
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        // The controls are enabled before the message is shown, so the grid is live again while
        // the operator reads it.
        qryEquipamento.enableControls();
        MostrarExcecaoPadrao(e);
        return;
    }
    qryEquipamento.enableControls();
}

// The machine's own order and that of each subassembly are separate transactions, so a failure in
// one doesn't undo the others. quantidade grows only after a commit. A false return tells the
// caller to stop the walk.
bool TGeracaoOS::GerarParaEquipamento(const QString &prefixo, const QString &descricao, int &quantidade)
{
    TGeracaoOSEvolucao &evolucao = *Evolucao;
    evolucao.DefinirFase(QStringLiteral("Gerando OS para o equipamento %1...").arg(prefixo));
    if (evolucao.Cancelado())
        return false;
    const QString equipamento = prefixo + u' ' + descricao;
    db::Connection &c = ModuloDados->Empresa;
    TGeradorDeOS &gerador = Gerador();
    try {
        c.beginTransaction();
        const int n = gerador.GerarOS(prefixo);
        // A number below 1 means no order. With a reason, the exception takes it to the handler
        // below, which rolls back and lists it; without one, the machine simply had nothing due
        // and leaves no row of its own.
        if (n < 1) {
            if (!gerador.Motivo().isEmpty())
                throw EErro(gerador.Motivo());
            if (c.inTransaction())
                c.rollback();
        } else {
            // The commit comes before the row and the count, so an order whose commit fails is
            // listed as an error and not as generated.
            c.commit();
            evolucao.AdicionarLinha(QStringLiteral("OS %1 (%2) gerada").arg(gerador.CodigoGerado()).arg(n), equipamento);
            if (!gerador.Advertencia().isEmpty())
                evolucao.AdicionarLinha(gerador.Advertencia(), equipamento);
            ++quantidade;
        }
        // The notices are read whether or not an order came out.
        for (const QString &aviso : gerador.Avisos())
            evolucao.AdicionarLinha(aviso, equipamento);
    } catch (const std::exception &e) {
        // The failure may come from beginTransaction itself or from a step after the commit, when
        // there is no transaction to roll back.
        if (c.inTransaction())
            c.rollback();
        evolucao.AdicionarLinha(MensagemDaFalha(e), equipamento);
    }
    // The subassemblies are looked up even if the machine's order failed or wasn't due. The lookup
    // is outside the try blocks, so an exception from it ends the whole run.
    for (const TGeradorDeOS::TSubconjunto &s : gerador.SubconjuntosDevidos(prefixo)) {
        evolucao.DefinirFase(QStringLiteral("Gerando OS para o subconunto %1...").arg(s.codigo));
        // A cancel at this point also stops the run, while the machine's order and the
        // subassemblies already committed remain.
        if (evolucao.Cancelado())
            return false;
        const QString doSubconjunto = prefixo + QStringLiteral(" - Subconjunto:") + s.codigo;
        try {
            c.beginTransaction();
            const int n = gerador.GerarOSSubconjunto(s.id);
            if (n < 1) {
                if (!gerador.Motivo().isEmpty())
                    throw EErro(gerador.Motivo());
                if (c.inTransaction())
                    c.rollback();
            } else {
                c.commit();
                evolucao.AdicionarLinha(QStringLiteral("OS %1 (%2) gerada").arg(gerador.CodigoGerado()).arg(n), doSubconjunto);
                ++quantidade;
            }
        } catch (const std::exception &e) {
            if (c.inTransaction())
                c.rollback();
            evolucao.AdicionarLinha(MensagemDaFalha(e), doSubconjunto);
        }
    }
    // The bar moves one step per machine, however many orders it had, and is held at its maximum.
    evolucao.pgbEvolucao->setValue(std::min(evolucao.pgbEvolucao->maximum(), evolucao.pgbEvolucao->value() + 1));
    return true;
}

void AbrirGeracaoOS()
{
    // The inner block limits the hourglass to the construction, which opens the list; it is gone
    // before the modal loop starts.
    std::unique_ptr<TGeracaoOS> janela;
    {
        TAmpulheta ampulheta;
        janela = std::make_unique<TGeracaoOS>(ui::mainWindow());
    }
    // The unique_ptr owns the window, so closing it must not free it as well.
    janela->LiberarAoFechar = false;
    ui::runModal(janela.get());
}
